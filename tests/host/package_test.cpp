/*
 * Tries the package from outside: its libraries through dlopen, and the example host as a separate
 * program whose output and exit code are compared. Input files are written through a TestHost. The
 * workbook for the last test is put together here from BIFF records.
 */
#include <dlfcn.h>

#include <gmock/gmock.h>

#include "tests/support/bytes.h"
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
            // The temporary Library is destroyed at the end of this statement. RTLD_NOLOAD then
            // gives a handle only if the library is still loaded, so null means that it has really
            // gone.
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
    // Column 2 holds 1 and 4, so its mean is 2.5; column 1 is text and gets no line.
    EXPECT_EQ(result.out, "column 2: 2.5\n");
    EXPECT_EQ(result.exit_code, 0) << result.err;
}

std::string BiffRecord(uint16_t id, const std::string& body) { return Words(id, body.size()) + body; }

std::string BiffSheet(uint16_t type, const std::string& records) {
    constexpr uint16_t kBof = 0x0809, kEof = 0x000A;
    return BiffRecord(kBof, Words(0x0500, type, 0, 0)) + records + BiffRecord(kEof, "");
}

// An Excel 5 workbook of two sheets, as nobody can pick one where there is no display.
TEST(Package, TheExampleHostReadsTheFirstSheetOfAWorkbookWithoutADisplay) {
    const TestHost host;
    unsetenv("DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    constexpr uint16_t kNumber = 0x0203, kBoundSheet = 0x0085, kGlobals = 5, kWorksheet = 0x10;
    const auto number = [](int row, int column, double value) {
        return BiffRecord(kNumber, Bytes(Words(row, column, 0), value));
    };
    // Column 1 of this sheet averages (1 + 3) / 2 = 2 and column 2 is 10. Reading the second sheet
    // instead would give 100.
    const std::string first = BiffSheet(kWorksheet, number(0, 0, 1) + number(1, 0, 3) + number(0, 1, 10));
    const std::string second = BiffSheet(kWorksheet, number(0, 0, 100));
    const auto bound = [](uint32_t position, std::string_view name) {
        return BiffRecord(kBoundSheet, Bytes(position, Words(0), static_cast<uint8_t>(name.size()), name));
    };
    // A bound-sheet record holds its sheet's position in the file, which depends on the size of
    // the globals before it. Positions have a fixed width, so a draft with zeros already has the
    // final size: the first sheet starts at globals_size, the second first.size() bytes later.
    const size_t globals_size = BiffSheet(kGlobals, bound(0, "One") + bound(0, "Two")).size();
    const std::string book =
        BiffSheet(kGlobals, bound(static_cast<uint32_t>(globals_size), "One") +
                                bound(static_cast<uint32_t>(globals_size + first.size()), "Two")) +
        first + second;
    // timeout ends a host that hangs, and its exit code is then not 0.
    const ProgramResult result =
        RunProgram({"timeout", "60", EXAMPLE_HOST, PackageFile(""), host.WriteFile("book.xls", book)});
    EXPECT_EQ(result.out, "column 1: 2\ncolumn 2: 10\n");
    EXPECT_EQ(result.exit_code, 0) << result.err;
}

}  // namespace
}  // namespace varnholt::test
