// Finds the package's files, and shortens file names for showing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "varnholt/base.h"

namespace varnholt {

// The maker's section of WIN.INI, and its key for the package's directory.
inline constexpr char kMakerSection[] = "Varnholt";
inline constexpr char kDirectoryKey[] = "KTDirectory";

// The path of a library or help file, spelled as on disk. It is looked for under its name in the maker's
// section, beside the module, in the package's directory and along the search path, never in the current
// directory.
std::optional<std::string> LocateFile(HINSTANCE module, std::string_view file_name);

// Opens one of the library's help files at its index. False when it is not found.
bool ShowHelp(HWND window, const char* help_file);

// What follows the last separator or drive; nothing for the parent directory.
std::string CopyFileNamePart(std::string_view path);

}  // namespace varnholt
