/*
 * Checks the small services that filters build on: option lookup, number parsing, text formatting,
 * reading from a source, file names and the search for files. Most tests run a table of inputs
 * against expected results, and name the failing input where they can. Those that touch a profile
 * or files create a TestHost first and work in its directory.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "platform/kernel/profile.h"
#include "runtime/format_text.h"
#include "runtime/locator.h"
#include "runtime/numbers.h"
#include "runtime/options.h"
#include "runtime/source.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

TEST(Options, TakeTheStringBeforeTheProfile) {
    const TestHost host;
    host.SetProfile("S", "Saved", "profile");
    // A key is matched as text that ends right before '=', so MaxColor=9 answers for Color, while
    // Pen10=a does not answer for Pen1. "Saved" without '=' falls through to the profile, but
    // "Saved=" counts as an empty value and ends the search. Case matters in the string.
    const struct {
        const char *string, *key, *value;
    } cases[] = {{"Scale=2.5,Color=1", "Color", "1"},
                 {"Pen10=a,Pen1=b", "Pen1", "b"},
                 {"MaxColor=9,X=1", "Color", "9"},
                 {"Saved", "Saved", "profile"},
                 {"Saved=", "Saved", ""},
                 {"saved=1", "Saved", "profile"},
                 {"", "Other", "default"}};
    for (const auto& c : cases)
        EXPECT_EQ(Options(c.string, host.profile(), "S").ReadOption(c.key, "default"), c.value) << c.string;
    const Options defaults("Defaults=1,Named=2", host.profile(), "S");
    // With Defaults=1 only what the string itself names applies: Named does, while Saved is known
    // to the profile alone.
    EXPECT_TRUE(defaults.Applies("Named"));
    EXPECT_FALSE(defaults.Applies("Saved"));
}

TEST(Numbers, AreReadWithoutHexadecimalInfinityOrOverflow) {
    constexpr double kLargest = std::numeric_limits<double>::max();
    // The length counts leading blanks and the sign, so " +.5D2," gives 50 from 6 characters. An
    // exponent letter without digits is left unread, as in "3D" with length 1. Too large a number
    // becomes the largest double of its sign, and too small a one becomes 0, both with their whole
    // text consumed.
    const struct {
        const char* text;
        double value;
        size_t length;
    } cases[] = {{"1.5x", 1.5, 3},  {" +.5D2,", 50, 6}, {"-2d-1", -0.2, 5},     {"3D", 3, 1},
                 {"1e", 1, 1},      {"0x10", 0, 1},     {"inf", 0, 0},          {"-nan", 0, 0},
                 {".", 0, 0},       {"+-1", 0, 0},      {"1e999", kLargest, 5}, {"-0.01e999", -kLargest, 9},
                 {"100e-999", 0, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseLeadingDouble(c.text).value, c.value) << c.text;
        EXPECT_EQ(ParseLeadingDouble(c.text).length, c.length) << c.text;
    }
    // The result is held to the range of 16 bits.
    EXPECT_EQ(TextToInt(" -99999999999999999999999"), -32768);
    // The low 32 bits of both numbers are zero, so any narrowing would lose the answer.
    EXPECT_EQ(Percentage(uint64_t{3} << 32, uint64_t{4} << 32), 75);
    EXPECT_EQ(Percentage(0, 0), 0);
    // Unfinished input such as "" or "-" passes, and blanks may stand around the sign but not
    // after the number.
    for (const char* good : {" - 1.5E+3", "", "-", "1d5"}) EXPECT_TRUE(CheckNumberSyntax(good)) << good;
    for (const char* bad : {"1.5.2", "1e5e2", "1 ", "1,000", "1e.5", "1-2"})
        EXPECT_FALSE(CheckNumberSyntax(bad)) << bad;
}

TEST(FormatText, FillsInWhatItIsGiven) {
    // The last argument is itself "%n" and must come out as plain text, not be taken for a format.
    EXPECT_EQ(FormatText("%3d%%|%-4s|%03ld|%X|%c|%lf|%.2lG|%s", 7, "ab", -5, 255, 'c', 1.5, 1e10, "%n"),
              "  7%|ab  |-05|FF|c|1.500000|1E+10|%n");
    EXPECT_EQ(FormatText("%s and %s", 1), "1 and ");
}

TEST(Source, ReadsAnImageAsTextUpToItsEndMark) {
    Source image(std::string_view("letters\n3,4\x1Arest", 16), Source::kImage);
    // A size of 5 leaves room for 4 characters, so the first line arrives in two pieces, the
    // second with its line end. The mark 0x1A stops text reading without being consumed, which is
    // why SourceRead starts with it below.
    for (const char* line : {"lett", "ers\n", "3,4", ""}) EXPECT_EQ(SourceGets(image, 5), line);
    EXPECT_EQ(SourceGetc(image), kEndOfSource);
    EXPECT_EQ(SourceRead(image, 100), "\x1Arest");
    // The position just after the last of the 16 bytes is allowed, one more is not.
    EXPECT_TRUE(SourceSeek(image, 16));
    EXPECT_FALSE(SourceSeek(image, 17));
    EXPECT_THROW(image.Read<char>(), TruncatedInput);
    // A zero byte is data and must differ from kEndOfSource.
    Source file(std::string_view("\0", 1));
    EXPECT_EQ(SourceGetc(file), 0);
}

TEST(CopyFileNamePart, KeepsWhatFollowsTheLastSeparatorOrDrive) {
    // A name that is only ".." comes out empty, while dots within a longer name are kept.
    const struct {
        std::string_view path, name;
    } cases[] = {{"C:\\DATA\\A.XLS", "A.XLS"},
                 {"A:B.DAT", "B.DAT"},
                 {"..\\X.TXT", "X.TXT"},
                 {"/home/plot..v2.dxf", "plot..v2.dxf"},
                 {"C:\\DATA\\..", ""},
                 {"A:..", ""},
                 {"C:\\DATA\\", ""}};
    for (const auto& c : cases) EXPECT_EQ(CopyFileNamePart(c.path), c.name) << c.path;
}

TEST(LocateFile, TriesEachPlaceInTurnButNeverTheCurrentDirectory) {
    const TestHost host;
    const Library module(FixtureFile("TESTKTI.DLL"));
    EXPECT_EQ(LocateFile(module.handle(), "testvli.dll"), FixtureFile("TESTVLI.DLL"));

    const auto former = std::filesystem::current_path();
    const std::string packaged = host.WriteFile("Some.Hlp", "");
    std::filesystem::current_path(host.Path(""));
    // The file lies in the current directory and "." names that directory, yet neither may lead to
    // it.
    WritePrivateProfileString(kMakerSection, kDirectoryKey, ".", kWinIni);
    EXPECT_EQ(LocateFile(module.handle(), "Some.Hlp"), std::nullopt);
    // The current directory belongs to the whole process, so it is put back before the test goes
    // on.
    std::filesystem::current_path(former);

    WritePrivateProfileString(kMakerSection, kDirectoryKey, host.Path(""), kWinIni);
    EXPECT_EQ(LocateFile(module.handle(), "SOME.HLP"), packaged);
    // An entry under the file's own name goes before the copy beside the module, even when it
    // leads to a file with another name.
    WritePrivateProfileString(kMakerSection, "TESTVLI.DLL", packaged, kWinIni);
    EXPECT_EQ(LocateFile(module.handle(), "TESTVLI.DLL"), packaged);
}

}  // namespace
}  // namespace varnholt::test
