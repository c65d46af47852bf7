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

ProfileTexts MergedProfile(const std::string& package_profile) {
    const std::optional<std::string> package_text = TextOf(package_profile);
    if (!package_text) throw HostError("cannot read " + package_profile);
    const IniDocument package(*package_text);
    const std::optional<std::string> own_text = TextOf(UserProfilePath());
    const IniDocument own(own_text.value_or(""));
    // A user without a profile of their own takes the package's whole.
    const std::optional<std::string> taken_text = own_text ? TextOf(TakenProfilePath()) : std::nullopt;
    const std::optional<IniDocument> taken =
        taken_text ? std::optional<IniDocument>(*taken_text) : std::nullopt;

    // A key keeps the user's value, or absence, where it differs from the package's profile as last taken,
    // and otherwise takes the package's. Without that copy, the package's keys win and the user's others
    // stay.
    IniDocument profile = package;
    const auto merge = [&](const std::string& section, const std::string& key) {
        const auto offered = package.Find(section, key);
        const auto kept = own.Find(section, key);
        std::optional<std::string_view> value = offered ? offered : kept;
        if (taken) value = kept == taken->Find(section, key) ? offered : kept;
        if (value == offered) return;
        // A line that cannot be written so that it reads back is left out.
        if (auto text = profile.Edited(section, key, value)) profile = IniDocument(std::move(*text));
    };
    const auto merge_keys_of = [&](const IniDocument& document) {
        for (const std::string& section : document.Sections()) {
            for (const std::string& key : document.Keys(section)) merge(section, key);
        }
    };
    merge_keys_of(own);
    // Also those that the user has deleted.
    if (taken) merge_keys_of(*taken);
    return {*package_text, profile.text()};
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
