// The registration database: what REGEDIT has imported from REG files, kept as the INI file REG.DAT in the
// Windows directory, whose one section has a key for each registered key below HKEY_CLASSES_ROOT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::toolkit {

inline constexpr char kRegistrationDatabase[] = "REG.DAT";
inline constexpr std::string_view kClassesRoot = "HKEY_CLASSES_ROOT";

// The extensions, without their dot, of the files that the database opens with the program.
std::vector<std::string> ExtensionsOpenedWith(std::string_view program);

}  // namespace platform::toolkit
