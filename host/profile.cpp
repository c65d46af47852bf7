#include "host/profile.h"

#include "host/client.h"
#include "host/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/text.h"
#include "runtime/locator.h"

namespace varnholt::host {
namespace {

constexpr char kProfileName[] = "TESSARY.INI";

std::string UserProfilePath() { return JoinPath(GetWindowsDirectory(), kProfileName); }

// Nothing when there is no such file.
std::optional<std::string> TextOf(const std::string& path) {
    const auto contents = FileContents::Read(path);
    if (contents) return std::string(contents->bytes());
    if (FileExists(path) || DirectoryExists(path)) throw HostError("cannot read " + path);
    return std::nullopt;
}

}  // namespace

std::string PackageProfilePath() {
    const std::string program = GetModuleFileName(GetProgramModule());
    const bool is_on_server = FileExists(JoinPath(DirectoryOf(program), "VLSETUP.IN_"));
    std::string installed = JoinPath(GetProfileString(kMakerSection, kApplicationName, ""), kProfileName);
    if (is_on_server && IsAbsolutePath(installed) && FileExists(installed)) return installed;
    return JoinPath(DirectoryOf(program), kProfileName);
}

std::string UserProfileText(const std::string& package_profile) {
    const std::optional<std::string> package_text = TextOf(package_profile);
    if (!package_text) throw HostError("cannot read " + package_profile);
    const IniDocument package(*package_text);
    const IniDocument own(TextOf(UserProfilePath()).value_or(""));
    const auto is_the_packages = [&](std::string_view section) {
        return std::ranges::any_of(package.Sections(),
                                   [&](const std::string& name) { return EqualsIgnoreCase(name, section); });
    };
    IniDocument profile = package;
    for (const std::string& section : own.Sections()) {
        if (is_the_packages(section)) continue;
        for (const std::string& key : own.Keys(section)) {
            // A line that cannot be written so that it reads back is left out.
            if (auto text = profile.Edited(section, key, own.Find(section, key)))
                profile = IniDocument(std::move(*text));
        }
    }
    return profile.text();
}

std::string UpdateUserProfile(const std::string& package_profile) {
    const std::string text = UserProfileText(package_profile);
    const std::string path = UserProfilePath();
    if (TextOf(path) != text && !(CreateDirectories(GetWindowsDirectory()) && ReplaceFile(path, text)))
        throw HostError("cannot write " + path);
    return path;
}

}  // namespace varnholt::host
