#include "host/profile.h"

#include <gmock/gmock.h>

#include "host/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/profile.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

constexpr char kUserProfile[] = "C:\\WINDOWS\\TESSARY.INI";

TEST(UserProfile, IsTheUsersOwnAndTakesEachNewPackagesRegistries) {
    const TestHost host;
    const std::string package =
        host.WriteFile("package/TESSARY.INI",
                       "; The package's.\n[Font Engines]\nTrueType=KFETTP2.DLL\n\n[Typefaces,KFESYM]\n"
                       "%SymbolPath=C:\\OLD\\\n");
    EXPECT_TRUE(IsSameFile(host::UpdateUserProfile(package), kUserProfile));
    EXPECT_EQ(ReadFile(kUserProfile), ReadFile(package));

    // What the libraries and the host remember, and an edit of the package's registry.
    WritePrivateProfileString("Options,KTODXF", "FormatASCII", "0", kUserProfile);
    WritePrivateProfileString("Options,KTODXF", "Layer", " spaced ", kUserProfile);
    WritePrivateProfileString("tessary", "DataFileType", "3", kUserProfile);
    WritePrivateProfileString("font engines", "Other", "OTHER.DLL", kUserProfile);

    const std::string newer =
        "[Font Engines]\nTrueType=KFETTP2.DLL\nVarnholt Symbol=KFESYM2.DLL\n"
        "[Typefaces,KFESYM]\nKT DEFAULT=DEFAULT.SYM\n";
    host.WriteFile("package/TESSARY.INI", newer);
    ASSERT_TRUE(IsSameFile(host::UpdateUserProfile(package), kUserProfile));
    const struct {
        const char *section, *key, *value;
    } cases[] = {{"Font Engines", "Varnholt Symbol", "KFESYM2.DLL"},
                 {"Font Engines", "Other", ""},
                 {"Typefaces,KFESYM", "%SymbolPath", ""},
                 {"Options,KTODXF", "FormatASCII", "0"},
                 {"Options,KTODXF", "Layer", " spaced "},
                 {"TESSARY", "DataFileType", "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "", kUserProfile), c.value) << c.key;
    EXPECT_EQ(ReadFile(package), newer);
    EXPECT_THAT(ReadFile(kUserProfile), testing::StartsWith(newer));

    // For a batch command the text is made, and nothing is written.
    DeleteFile(kUserProfile);
    EXPECT_EQ(host::UserProfileText(package), newer);
    EXPECT_FALSE(FileExists(kUserProfile));
    EXPECT_THROW(host::UserProfileText(host.Path("none/TESSARY.INI")), host::HostError);
}

}  // namespace
}  // namespace varnholt::test
