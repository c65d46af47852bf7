/*
 * Runs the plug-in import filters on small texts and compares the outcome, written as one line
 * such as "A1=1 B1=2", with the expected cells. ReadFile takes the text as a named file and
 * ReadImage as clipboard data; for the text filter the ending of the name matters, because a .csv
 * name brings its own rules. The text filter takes its delimiter from the host's profile or from
 * its options dialog, so the tests set the profile or hook the dialog before they read. A read
 * that yields no cells shows as "!" and a number.
 */
#include <span>

#include "runtime/controls/dialog_helpers.h"
#include "tests/sheetimport/sheet_filter.h"

namespace varnholt::test {
namespace {

// The profile section of the text filter. Its "Delimiter" is a character code in decimal: "59" is
// the semicolon, "44" the comma and "9" the tab.
constexpr char kSection[] = "Options,VLITXT";
constexpr uint16_t kWithOptions = IMPF_READ | IMPF_OPTIONS;

// Blanks around a comma belong to it, so "1 , 2" has two fields while "1,,2" has an empty one
// between. A comma at the end of a line opens no further field. A blank line moves the row on
// without a record, which puts the 4 of the first case in A3, but a text that is empty or ends
// with a line end gives one last empty record. A quoted "12" stays text here, unlike in the text
// filter.
TEST(DataFilter, SplitsAtBlanksAndCommas) {
    const ReadCase cases[] = {
        {"  1   2.5\t3 \r\n\r\n4", "A1=1 B1=2.5 C1=3 A3=4"},
        {"1 , 2\n1,,2\n, ,3,\n", "A1=1 B1=2 A2=1 B2= C2=2 A3= B3= C3=3 A4="},
        {"1,2\r3,4", "A1=1 B1=2 A2=3 B2=4"},
        {"+.5 1D2 1e-2 7. 1e999", "A1=0.5 B1=100 C1=0.01 D1=7 E1=1.79769313486232e+308"},
        {"E D5 - . $5 0x10 inf 1.5.2",
         R"(A1="E" B1="D5" C1="-" D1="." E1="$5" F1="0x10" G1="inf" H1="1.5.2")"},
        {R"("12" 'a, "b"' "say ""hi""" "" x"y z")", R"(A1="12" B1="a, "b"" C1="say "hi"" D1= E1="xy z")"},
        {"\"open\n1\r\n\x1A", R"(A1="open" A2=1 A3=)"},
        {"", "A1="},
    };
    // One filter reads all the cases in turn, so a read that left something behind would show up
    // in the next case.
    SheetFilter filter("VLIDAT3.DLL");
    for (const auto& c : cases) EXPECT_EQ(filter.ReadFile(c.input), c.records) << c.input;
}

TEST(DataFilter, KeepsAsMuchOfAFieldAsACellHolds) {
    // The part beyond 299 bytes is dropped and does not spill into the next cell: the 1 after two
    // fields of 400 still lands in C1.
    const std::string field(400, 'x');
    const std::string kept = '"' + field.substr(0, 299) + '"';
    EXPECT_EQ(SheetFilter("VLIDAT3.DLL").ReadFile(field + ",'" + field + "',1"),
              "A1=" + kept + " B1=" + kept + " C1=1");
}

// Without a "Delimiter" in the profile the tab separates. Signs of money and commas between digits
// are dropped, so "$1,234" gives 1234, but "$" or "," without a digit stays text. Quotes do not
// keep "12" from becoming a number, and a NUL ends the text.
TEST(TextFilter, SplitsAtTheDelimiterAndCleansNumbers) {
    const ReadCase cases[] = {
        {"1.5\tabc\t$1,234\n", R"(A1=1.5 B1="abc" C1=1234 A2=)"},
        {"1\t\t2\t\r\n3", "A1=1 B1= C1=2 A2=3"},
        {"\"a\tb\"\t\"12\"\t 7 \t- 5", "A1=\"a\tb\" B1=12 C1=7 D1=-5"},
        {"$\t,\t \t1 2", R"(A1="$" B1="," C1=" " D1="1 2")"},
        {Bytes("1\t2\0junk"), "A1=1 B1=2"},
    };
    SheetFilter filter("VLITXT3.DLL");
    for (const auto& c : cases) EXPECT_EQ(filter.ReadImage(c.input), c.records) << c.input;

    // Set after the library was loaded: the filter has to look the delimiter up at the next
    // import, not once at the start.
    filter.host.SetProfile(kSection, "Delimiter", "59");
    EXPECT_EQ(filter.ReadImage("1;2"), "A1=1 B1=2");
}

TEST(TextFilter, SplitsAFileNamedAsCommaSeparatedAtCommasAlone) {
    const std::string cities = "New York,8336817\r\n\"Washington, D.C.\", \"689,545\" ,\"x \"\"y\"\" z\"\n";
    SheetFilter filter("VLITXT3.DLL");
    // The profile asks for the tab, yet the .Csv name, in whatever case, splits at commas. Under
    // .txt the tab holds, so each line of the same text becomes a single cell.
    filter.host.SetProfile(kSection, "Delimiter", "9");
    EXPECT_EQ(filter.ReadFile(cities, IMPF_CHECK | IMPF_READ, "cities.Csv"),
              R"(A1="New York" B1=8336817 A2="Washington, D.C." B2=689545 C2="x "y" z" A3=)");
    EXPECT_EQ(filter.ReadFile(cities, IMPF_CHECK | IMPF_READ, "cities.txt"),
              R"(A1="New York,8336817" A2="Washington, D.C., 689,545 ,x "y" z" A3=)");
}

// How the comma-separated path reads a text, and how a .txt file and the clipboard read it, with a comma
// for the delimiter in both.
struct CommaSeparatedCase {
    std::string input;
    std::string comma_separated;
    std::string other;
};

void ExpectCommaSeparatedOnlyUnderItsName(std::span<const CommaSeparatedCase> cases) {
    SheetFilter filter("VLITXT3.DLL");
    // The comma is the delimiter on all three ways in, so where the two expectations differ, the
    // cause is the treatment of quotes and line ends.
    filter.host.SetProfile(kSection, "Delimiter", "44");
    for (const auto& c : cases) {
        EXPECT_EQ(filter.ReadFile(c.input, IMPF_CHECK | IMPF_READ, "table.csv"), c.comma_separated)
            << c.input;
        EXPECT_EQ(filter.ReadFile(c.input, IMPF_CHECK | IMPF_READ, "table.txt"), c.other) << c.input;
        EXPECT_EQ(filter.ReadImage(c.input), c.other) << c.input;
    }
}

// In comma-separated values, apostrophes are letters, and a double quote quotes only at the start of a field.
// Other text, and text on the clipboard, may quote with either kind anywhere.
TEST(TextFilter, QuotesACommaSeparatedFieldOnlyWithTheDoubleQuoteItStartsWith) {
    // In the other reading the apostrophe of O'Brien opens a quotation that runs to the end of the
    // line and takes both commas with it, which leaves one cell. In the last case the field
    // "c"d"e" starts with a quotation that closes after c; from there on the comma-separated
    // reading keeps quotes as letters and gives cd"e".
    const CommaSeparatedCase cases[] = {
        {"O'Brien,Dublin,42", R"(A1="O'Brien" B1="Dublin" C1=42)", R"(A1="OBrien,Dublin,42")"},
        {"Rock'n'roll,'a,b'", R"(A1="Rock'n'roll" B1="'a" C1="b'")", R"(A1="Rocknroll" B1="a,b")"},
        {R"(5" disk,x"y,z"")", R"(A1="5" disk" B1="x"y" C1="z""")", R"(A1="5 disk,xy" B1="z")"},
        {R"("a""b",  "1,5" ,"c"d"e")", R"(A1="a"b" B1=15 C1="cd"e"")", R"(A1="a"b" B1=15 C1="cde")"},
    };
    ExpectCommaSeparatedOnlyUnderItsName(cases);
}

// Spreadsheets write addresses and notes so. Other text, and text on the clipboard, keep a field to its line.
TEST(TextFilter, RunsAQuotedCommaSeparatedFieldAcrossTheEndsOfLines) {
    // Inside a quoted field \r\n and \r both become \n, and these line ends do not count as rows:
    // the 2 after the address lands in A2. A quotation that is never closed takes all the rest,
    // the last line end included, so no empty record follows it.
    const CommaSeparatedCase cases[] = {
        {"1,\"Main St 5\r\nDublin\",10\r\n2", "A1=1 B1=\"Main St 5\nDublin\" C1=10 A2=2",
         R"(A1=1 B1="Main St 5" A2="Dublin,10" A3=2)"},
        {"a,\"x\n\"\"y\"\"\n\n\",b\nc", "A1=\"a\" B1=\"x\n\"y\"\n\n\" C1=\"b\" A2=\"c\"",
         R"(A1="a" B1="x" A2="y" A4=",b" A5="c")"},
        {"1,\"a\rb\",2\r3", "A1=1 B1=\"a\nb\" C1=2 A2=3", R"(A1=1 B1="a" A2="b,2" A3=3)"},
        {"a,\"b\nc,d\n", "A1=\"a\" B1=\"b\nc,d\n\"", R"(A1="a" B1="b" A2="c" B2="d" A3=)"},
    };
    ExpectCommaSeparatedOnlyUnderItsName(cases);
}

// The count is of repeats, not bytes: 160 times a letter of two bytes makes 320 bytes.
std::string Repeated(std::string_view text, size_t count) {
    std::string repeated;
    while (count-- > 0) repeated += text;
    return repeated;
}

// A cell holds 299 bytes. A text of UTF-8 loses the whole character that the cut would split; another text,
// such as one of 1252, is cut by bytes.
TEST(TextFilters, CutALongFieldBeforeACharacterThatItWouldSplit) {
    // With 299 bytes to a cell, letters of two bytes fill 298, of three 297 and of four 296. In
    // the last case the two leading \xE9 keep the whole text from being UTF-8, so it is cut at 299
    // even though that splits one of the letters behind them.
    const struct {
        std::string field;
        size_t kept;
    } cases[] = {
        {Repeated("Ж", 160), 298},
        {Repeated("中", 110), 297},
        {Repeated("😀", 80), 296},
        {std::string(298, 'a') + "é", 298},
        {std::string(298, 'a') + "\xE9\xE9", 299},
        {"\xE9\xE9" + Repeated("Ж", 160), 299},
    };
    for (const char* library : {"VLITXT3.DLL", "VLIDAT3.DLL"}) {
        SheetFilter filter(library);
        for (const auto& c : cases) {
            const std::string kept = "\"" + c.field.substr(0, c.kept) + "\"";
            // Bare and quoted, the field must be cut at the same place, and the 1 and 2 behind it
            // must still reach their own cells.
            for (const std::string& field : {c.field, "\"" + c.field + "\""}) {
                EXPECT_EQ(filter.ReadFile(field + ",1\n2", IMPF_CHECK | IMPF_READ, "long.csv"),
                          "A1=" + kept + " B1=1 A2=2")
                    << library << " " << field;
            }
        }
    }
}

// Such as the "Unicode text" of office programs. Read a byte at a time, it would be garbage.
TEST(TextFilters, RefuseTextOfTwoBytesACharacter) {
    const std::pair<const char*, const char*> filters[] = {{"VLITXT3.DLL", "wide.txt"},
                                                           {"VLITXT3.DLL", "wide.csv"},
                                                           {"VLIDAT3.DLL", "wide.dat"},
                                                           {"VLISLK3.DLL", "wide.slk"}};
    for (const auto& [library, name] : filters) {
        SheetFilter filter(library);
        // The same text in both byte orders, each with its byte order mark. The literals are split
        // because "\0" followed by a digit would be read as one octal escape; Bytes keeps the
        // NULs.
        for (const std::string& text : {Bytes("\xFF\xFE"
                                              "1\0,\0"
                                              "2\0"),
                                        Bytes("\xFE\xFF"
                                              "\0"
                                              "1\0,\0"
                                              "2")}) {
            EXPECT_EQ(filter.ReadFile(text, IMPF_CHECK | IMPF_READ, name), "!5") << name;
            // Taking the ids also empties the list, so each round has to produce exactly one
            // report of its own.
            EXPECT_THAT(filter.host.TakeMessageIds(), testing::ElementsAre(VLI_BAD_FORMAT)) << name;
        }
    }
}

TEST(TextFilter, OptionsDialogChoosesAndRemembersTheDelimiter) {
    SheetFilter filter("VLITXT3.DLL");
    // The hook holds both variables by reference, so assigning to them later changes what it
    // expects and clicks.
    uint16_t shown = 100;
    uint16_t chosen = 103;
    filter.host.OnDialog("TXTOPTIONSDLG", [&](const Prompt& prompt) {
        EXPECT_EQ(prompt.caption, "Text Import Options - table.in");
        EXPECT_TRUE(IsDlgButtonChecked(prompt.window, shown));
        ClickControl(prompt.window, chosen);
        return IDOK;
    });
    EXPECT_EQ(filter.ReadFile("1,2 3", kWithOptions), R"(A1=1 B1="2 3")");
    EXPECT_EQ(filter.host.GetProfile(kSection, "Delimiter"), "44");
    EXPECT_EQ(filter.host.GetProfile(kSection, "Flags"), "0");

    filter.host.SetProfile(kSection, "ForgetOptions", "1");
    // Button 103, just chosen, becomes the one expected at the next opening, and 102 is clicked
    // instead. The text then splits at the blank, and "1,2" loses its comma and reads as 12. With
    // ForgetOptions set the profile keeps the comma.
    shown = std::exchange(chosen, 102);
    EXPECT_EQ(filter.ReadFile("1,2 3", kWithOptions), "A1=12 B1=3");
    EXPECT_EQ(filter.host.GetProfile(kSection, "Delimiter"), "44");
}

TEST(TextFilter, OptionsDialogShowsHelpAndCanBeCancelled) {
    SheetFilter filter("VLITXT3.DLL");
    filter.host.OnDialog("TXTOPTIONSDLG", [](const Prompt& prompt) {
        // The first attempt presses the help button, which leaves the dialog open, so the hook is
        // asked again and cancels.
        return prompt.attempt == 0 ? kHelpButton : uint16_t{IDCANCEL};
    });
    EXPECT_EQ(filter.ReadImage("1", kWithOptions), "!2");
    EXPECT_THAT(filter.host.Shown(Prompt::kHelp), testing::ElementsAre(testing::EndsWith("VLITXT.HLP")));
    // Cancelling must write nothing: GetProfile answers an empty text for a key that is not there.
    EXPECT_EQ(filter.host.GetProfile(kSection, "Delimiter"), "");
}

}  // namespace
}  // namespace varnholt::test
