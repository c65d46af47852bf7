#include "host/profile.h"

#include <gmock/gmock.h>

#include "host/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/profile.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

constexpr char kUserProfile[] = "C:\\WINDOWS\\TESSARY.INI";

TEST(UserProfile, IsTheUsersOwnAndTakesEachNewPackagesKeysWhereTheUserHasNotChangedThem) {
    const TestHost host;
    const std::string package = host.WriteFile(
        "package/TESSARY.INI",
        "; The package's.\n[Font Engines]\nTrueType=KFETTP2.DLL\nAdobe Type Manager=KFEATM2.DLL\n\n"
        "[Typefaces,KFESYM]\n%SymbolPath=C:\\OLD\\\nKT DEFAULT=DEFAULT.SYM\n");
    EXPECT_TRUE(IsSameFile(host::UpdateUserProfile(package), kUserProfile));
    EXPECT_EQ(ReadFile(kUserProfile), ReadFile(package));

    // What the libraries and the host remember, and what a person adds to, changes in and deletes from the
    // package's sections.
    WritePrivateProfileString("Options,KTODXF", "FormatASCII", "0", kUserProfile);
    WritePrivateProfileString("Options,KTODXF", "Layer", " spaced ", kUserProfile);
    WritePrivateProfileString("tessary", "DataFileType", "3", kUserProfile);
    WritePrivateProfileString("font engines", "Other", "OTHER.DLL", kUserProfile);
    WritePrivateProfileString("Font Engines", "Adobe Type Manager", std::nullopt, kUserProfile);
    WritePrivateProfileString("Typefaces,KFESYM", "Mine", "MINE.SYM", kUserProfile);
    WritePrivateProfileString("Typefaces,KFESYM", "KT DEFAULT", "MY.SYM", kUserProfile);

    const auto newer = [](const char* true_type) {
        return std::string("[Font Engines]\nTrueType=") + true_type +
               "\nAdobe Type Manager=KFEATM3.DLL\nVarnholt Symbol=KFESYM2.DLL\n"
               "[Typefaces,KFESYM]\nKT DEFAULT=DEFAULT2.SYM\n";
    };
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"Font Engines", "TrueType", "KFETTP3.DLL"}, {"Font Engines", "Varnholt Symbol", "KFESYM2.DLL"},
        {"Font Engines", "Adobe Type Manager", ""},  {"Font Engines", "Other", "OTHER.DLL"},
        {"Typefaces,KFESYM", "%SymbolPath", ""},     {"Typefaces,KFESYM", "KT DEFAULT", "MY.SYM"},
        {"Typefaces,KFESYM", "Mine", "MINE.SYM"},    {"Options,KTODXF", "FormatASCII", "0"},
        {"Options,KTODXF", "Layer", " spaced "},     {"TESSARY", "DataFileType", "3"}};
    host.WriteFile("package/TESSARY.INI", newer("KFETTP3.DLL"));
    ASSERT_TRUE(IsSameFile(host::UpdateUserProfile(package), kUserProfile));
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "", kUserProfile), c.value) << c.key;
    EXPECT_EQ(ReadFile(package), newer("KFETTP3.DLL"));
    EXPECT_THAT(ReadFile(kUserProfile), testing::StartsWith("[Font Engines]\nTrueType=KFETTP3.DLL\n"));

    // The package's profile as it was taken last is what tells the person's changes.
    const std::string unchanged = ReadFile(kUserProfile);
    host::UpdateUserProfile(package);
    EXPECT_EQ(ReadFile(kUserProfile), unchanged);
    host.WriteFile("package/TESSARY.INI", newer("KFETTP4.DLL"));
    host::UpdateUserProfile(package);
    EXPECT_EQ(GetPrivateProfileString("Font Engines", "TrueType", "", kUserProfile), "KFETTP4.DLL");
    EXPECT_EQ(GetPrivateProfileString("Typefaces,KFESYM", "Mine", "", kUserProfile), "MINE.SYM");

    // For a batch command the text is made, and nothing is written. A user without a profile of their own
    // gets the package's whole.
    DeleteFile(kUserProfile);
    EXPECT_EQ(host::UserProfileText(package), newer("KFETTP4.DLL"));
    EXPECT_FALSE(FileExists(kUserProfile));
    EXPECT_THROW(host::UserProfileText(host.Path("none/TESSARY.INI")), host::HostError);
}

}  // namespace
}  // namespace varnholt::test
