#include "platform/toolkit/running_programs.h"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"

namespace platform::toolkit {
namespace {

namespace fs = std::filesystem;

// The kernel names a file that was replaced or deleted since it was mapped by its former path and this.
constexpr std::string_view kGone = " (deleted)";

std::string_view WithoutGone(std::string_view path) {
    if (path.ends_with(kGone)) path.remove_suffix(kGone.size());
    return path;
}

// A line of a process's maps: address, permissions, offset, device and inode, then the path, which may hold
// blanks.
std::string_view MappedPath(std::string_view line) {
    for (int field = 0; field < 5; ++field) {
        line = TrimLeft(line);
        line.remove_prefix(std::min(line.find(' '), line.size()));
    }
    line = TrimLeft(line);
    return line.starts_with('/') ? WithoutGone(line) : std::string_view();
}

bool RunsFrom(const fs::path& process, const std::unordered_set<std::string>& paths) {
    std::error_code error;
    const fs::path program = fs::read_symlink(process / "exe", error);
    if (!error && paths.contains(std::string(WithoutGone(program.native())))) return true;
    std::ifstream maps(process / "maps");
    for (std::string line; std::getline(maps, line);) {
        const std::string_view path = MappedPath(line);
        if (!path.empty() && paths.contains(std::string(path))) return true;
    }
    return false;
}

}  // namespace

std::vector<RunningProgram> ProgramsRunningFrom(const std::vector<std::string>& paths) {
    std::unordered_set<std::string> wanted;
    for (const std::string& path : paths) {
        // As the kernel names a file: with its links followed.
        std::error_code error;
        const fs::path native = NativePath(path);
        const fs::path real = fs::weakly_canonical(native, error);
        wanted.insert(error ? native.string() : real.string());
    }
    std::vector<RunningProgram> running;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        int id = 0;
        if (std::from_chars(name.data(), name.data() + name.size(), id).ptr != name.data() + name.size() ||
            id == getpid() || !RunsFrom(entry.path(), wanted))
            continue;
        std::string program;
        std::getline(std::ifstream(entry.path() / "comm"), program);
        running.push_back({id, program});
    }
    return running;
}

}  // namespace platform::toolkit
