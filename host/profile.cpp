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
// The package's profile as the user's profile last took it.
constexpr char kTakenName[] = "TESSARY.PKG";

std::string UserProfilePath() { return JoinPath(GetWindowsDirectory(), kProfileName); }
std::string TakenProfilePath() { return JoinPath(GetWindowsDirectory(), kTakenName); }

// Nothing when there is no such file.
std::optional<std::string> TextOf(const std::string& path) {
    const auto contents = FileContents::Read(path);
    if (contents) return std::string(contents->bytes());
    if (FileExists(path) || DirectoryExists(path)) throw HostError("cannot read " + path);
    return std::nullopt;
}

struct ProfileTexts {
    std::string package;
    std::string user;
};

// The copy of the package's profile, unless it is empty or damaged: a package's profile has sections and
// is text.
std::optional<std::string> TakenProfile() {
    const auto contents = FileContents::Read(TakenProfilePath());
    if (!contents || contents->bytes().find('\0') != std::string_view::npos) return std::nullopt;
    std::string text(contents->bytes());
    if (IniDocument(text).Sections().empty()) return std::nullopt;
    return text;
}

ProfileTexts MergedProfile(const std::string& package_profile) {
    const std::optional<std::string> package = TextOf(package_profile);
    if (!package) throw HostError("cannot read " + package_profile);
    // A user without a profile of their own takes the package's whole.
    const std::optional<std::string> own = TextOf(UserProfilePath());
    if (!own) return {*package, *package};
    return {*package, MergedProfileText(TakenProfile(), *own, *package)};
}

void WriteProfile(const std::string& path, const std::string& text) {
    if (TextOf(path) != text && !(CreateDirectories(GetWindowsDirectory()) && ReplaceFile(path, text)))
        throw HostError("cannot write " + path);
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
    return MergedProfile(package_profile).user;
}

std::string UpdateUserProfile(const std::string& package_profile) {
    const ProfileTexts texts = MergedProfile(package_profile);
    // The copy goes last, once the user's profile holds what was taken from it.
    WriteProfile(UserProfilePath(), texts.user);
    WriteProfile(TakenProfilePath(), texts.package);
    return UserProfilePath();
}

}  // namespace varnholt::host
