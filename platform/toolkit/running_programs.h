// The programs that run from files that setup is about to replace. A running program keeps the files it has
// mapped even when they are replaced, so it would meet new libraries beside its old ones.
#pragma once

#include <string>
#include <vector>

namespace platform::toolkit {

struct RunningProgram {
    int id;
    std::string name;
};

// The other processes whose program or any mapped file is one of the paths, or was until it was replaced or
// deleted. Processes of other users are not seen, unless this one may read what they map.
std::vector<RunningProgram> ProgramsRunningFrom(const std::vector<std::string>& paths);

}  // namespace platform::toolkit
