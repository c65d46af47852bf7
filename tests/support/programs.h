// Runs other programs: the package's own, and independent readers of what it writes.
#pragma once

#include <string>
#include <vector>

namespace varnholt::test {

struct ProgramResult {
    int exit_code;  // -1 when the program did not start, crashed or did not end.
    std::string out;
    std::string err;
};

// The first word is the program, looked for along PATH.
ProgramResult RunProgram(const std::vector<std::string>& command, std::string_view input = {});

}  // namespace varnholt::test
