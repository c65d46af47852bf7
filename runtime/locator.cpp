#include "runtime/locator.h"

#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "platform/windowing/dialogs.h"
#include "runtime/module.h"

namespace varnholt {
namespace {

std::optional<std::string> FindUnlessRelative(std::string_view path) {
    return IsAbsolutePath(path) ? FindFile(path) : std::nullopt;
}

}  // namespace

std::optional<std::string> LocateFile(HINSTANCE module, std::string_view file_name) {
    if (auto named = FindUnlessRelative(GetProfileString(kMakerSection, file_name, ""))) return named;
    if (IsAbsolutePath(file_name)) return FindFile(file_name);
    if (auto beside = FindUnlessRelative(JoinPath(DirectoryOf(GetModuleFileName(module)), file_name)))
        return beside;
    if (auto packaged =
            FindUnlessRelative(JoinPath(GetProfileString(kMakerSection, kDirectoryKey, ""), file_name))) {
        return packaged;
    }
    return SearchPath(file_name);
}

bool ShowHelp(HWND window, const char* help_file) {
    const auto path = help_file ? LocateFile(LibraryInstance(), help_file) : std::nullopt;
    return path && WinHelp(window, *path, HELP_INDEX);
}

std::string CopyFileNamePart(std::string_view path) {
    // Any drive letter is dropped, also one that the file layer does not know.
    if (path.size() >= 2 && IsLetter(path[0]) && path[1] == ':') path.remove_prefix(2);
    // The parent directory names no file. Two dots within a name are kept: here they may be part of it.
    const std::string_view name = FileNameOf(path);
    return name == ".." ? std::string() : std::string(name);
}

}  // namespace varnholt
