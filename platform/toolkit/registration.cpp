#include "platform/toolkit/registration.h"

#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"

namespace platform::toolkit {
namespace {

// Whether a command, such as "C:\TESSARY\tessary" "%1", runs the program. The profile may have taken the
// quotes that enclose the whole command.
bool Runs(std::string_view command, std::string_view program) {
    if (command.starts_with('"')) command.remove_prefix(1);
    if (!command.starts_with(program)) return false;
    const std::string_view rest = command.substr(program.size());
    return rest.empty() || rest.starts_with('"') || rest.starts_with(' ');
}

}  // namespace

std::vector<std::string> ExtensionsOpenedWith(std::string_view program) {
    const std::string database = JoinPath(GetWindowsDirectory(), kRegistrationDatabase);
    const auto value_of = [&](std::string_view key) {
        return GetPrivateProfileString(kClassesRoot, key, "", database);
    };
    std::vector<std::string> extensions;
    for (const std::string& key : GetPrivateProfileKeys(kClassesRoot, database)) {
        if (key.size() > 1 && key.starts_with('.') &&
            Runs(value_of(value_of(key) + "\\shell\\open\\command"), program))
            extensions.push_back(key.substr(1));
    }
    return extensions;
}

}  // namespace platform::toolkit
