#include <dlfcn.h>

#include <gmock/gmock.h>

#include "tests/support/programs.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

TEST(Package, EveryLibraryLoadsHasItsHandshakeAndReallyUnloads) {
    const TestHost host;
    const std::pair<const char*, std::vector<std::string>> families[] = {
        {"WKSGETINFO", {"KTWKS3"}},
        {"VLI_INFO", {"VLIXLS3", "VLILOT3", "VLISLK3", "VLITXT3", "VLIDAT3"}},
        {"KTI_INFO",
         {"KTIDXF2", "KTIDLG2", "KTIPLT2", "KTIWMF2", "KTIBNA2", "KTIBIT2", "KTIKTB2", "KTIBLN2"}},
        {"KFE_INFO", {"KFETTP2", "KFEATM2", "KFESYM2"}},
        {"KTT_INFO", {"KTTYPE2"}},
        {"KTC_INFO", {"KTCACHE"}},
        {"KTO_INFO", {"KTOGDI2", "KTODXF2"}},
        {"IMAGETINFO", {"KTIMAGE3"}},
        {"MTX_INFO", {"KTMATH2"}}};
    for (const auto& [handshake, names] : families) {
        for (const std::string& name : names) {
            const std::string path = PackageFile(name + ".DLL");
            EXPECT_NE(Library(path).Find<void()>(handshake), nullptr) << name;
            EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << name;
        }
    }
}

TEST(Package, TheReadmeShowsTheExampleHostAndItRuns) {
    const TestHost host;
    EXPECT_THAT(ReadFile(SourceFile("README.md")),
                testing::HasSubstr(ReadFile(SourceFile("examples/column_mean.cpp"))));
    const ProgramResult result =
        RunProgram({EXAMPLE_HOST, PackageFile(""), host.WriteFile("a.dat", "\"x\",1\n\"y\",4\n")});
    EXPECT_EQ(result.out, "column 2: 2.5\n");
    EXPECT_EQ(result.exit_code, 0) << result.err;
}

}  // namespace
}  // namespace varnholt::test
