#include "platform/kernel/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/kernel/files.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string_view Environment(const char* name) { return TextOrEmpty(std::getenv(name)); }

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && (ToUpper(path[0]) == 'C' || ToUpper(path[0]) == 'Z');
}

bool Exists(const std::string& native) {
    struct stat status{};
    return lstat(native.c_str(), &status) == 0;
}

// Among several names that differ only in case, the choice does not depend on the directory's order. The
// directory is read by the system's calls: a failure to allocate the answer reaches the caller, where the
// standard iterator's would end the process.
std::string SpellingOnDisk(const std::string& directory, std::string_view name) {
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(directory.empty() ? "." : directory.c_str()),
                                                      closedir);
    std::string best;
    while (const dirent* entry = entries ? readdir(entries.get()) : nullptr) {
        const std::string_view candidate = entry->d_name;
        if (EqualsIgnoreCase(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    return best.empty() ? std::string(name) : best;
}

}  // namespace

std::string NativePath(std::string_view path) {
    if (std::string spelled(path); !HasDrive(path) && Exists(spelled)) return spelled;

    std::string native;
    if (HasDrive(path)) {
        native = ToUpper(path[0]) == 'C' ? GetHomeDirectory() : "/";
        path.remove_prefix(2);
    } else if (IsAbsolutePath(path)) {
        native = "/";
    }
    std::string rest(path);
    std::ranges::replace(rest, '\\', '/');
    for (const std::string_view name : Split(rest, '/')) {
        if (name.empty()) continue;
        std::string next = JoinPath(native, name);
        native = Exists(next) ? std::move(next) : JoinPath(native, SpellingOnDisk(native, name));
    }
    return native;
}

std::string FullPath(std::string_view path) {
    std::error_code error;
    return fs::absolute(NativePath(path), error).lexically_normal();
}

std::string GetHomeDirectory() {
    if (const auto home = Environment("VARNHOLT_HOME"); !home.empty()) {
        std::error_code error;
        return fs::absolute(home, error);
    }
    if (const auto data = Environment("XDG_DATA_HOME"); data.starts_with('/'))
        return JoinPath(data, "varnholt");
    return std::string(Environment("HOME")) + "/.local/share/varnholt";
}

std::string GetTemporaryDirectory() {
    const std::string_view named = Environment("TMPDIR");
    struct stat status{};
    if (!named.empty() && stat(std::string(named).c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return std::string(named);
    return "/tmp";
}

std::string GetWindowsDirectory() { return NativePath("C:\\WINDOWS"); }

std::string GetSystemDirectory() { return NativePath("C:\\WINDOWS\\SYSTEM"); }

std::optional<std::string> SearchPath(std::string_view name) {
    std::vector<std::string> directories = {GetWindowsDirectory(), GetSystemDirectory(),
                                            std::string(DirectoryOf(GetModuleFileName(GetProgramModule())))};
    for (const std::string_view directory : Split(Environment("PATH"), ':'))
        directories.emplace_back(directory);
    for (const std::string& directory : directories) {
        if (!directory.starts_with('/')) continue;
        if (auto found = FindFile(JoinPath(directory, name))) return found;
    }
    return std::nullopt;
}

bool IsAbsolutePath(std::string_view path) {
    return HasDrive(path) || (!path.empty() && IsPathSeparator(path[0]));
}

std::string_view DirectoryOf(std::string_view path) {
    const size_t separator = path.find_last_of("/\\");
    if (separator != std::string_view::npos) return path.substr(0, separator + 1);
    return path.substr(0, HasDrive(path) ? 2 : 0);
}

std::string_view FileNameOf(std::string_view path) { return path.substr(DirectoryOf(path).size()); }

std::string_view WithoutExtension(std::string_view path) {
    const size_t dot = path.rfind('.');
    return dot != std::string_view::npos && dot > DirectoryOf(path).size() ? path.substr(0, dot) : path;
}

std::string_view ExtensionOf(std::string_view path) {
    return path.substr(std::min(WithoutExtension(path).size() + 1, path.size()));
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && !IsPathSeparator(path.back())) path += '/';
    return path.append(name);
}

}  // namespace platform
