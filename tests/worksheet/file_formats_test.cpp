/*
 * Checks the file writers, the conversion of SYLK to text and the choice of filters directly, on
 * cell stores built in memory and without a window. Small helpers gather the pieces that a writer
 * puts out into one string, so that a test compares whole outputs. The text tests feed a copied
 * SYLK block into the converter, so a change in how blocks are written shows there too.
 */
#include <gmock/gmock.h>

#include "worksheet/files/ascii_writer.h"
#include "worksheet/files/filter_list.h"
#include "worksheet/files/imported_format.h"
#include "worksheet/files/sylk_to_text.h"
#include "worksheet/files/sylk_writer.h"

namespace varnholt::worksheet {
namespace {

template <typename Write>
std::string Written(Write write) {
    std::string text;
    TextOutput out([&](std::string_view piece, int32_t) { text += piece; });
    write(out);
    return text;
}

std::string Ascii(const CellStore& cells, AsciiOptions options) {
    return Written([&](TextOutput& out) { WriteAsciiFile(cells, options, out); });
}

std::string Sylk(const CellStore& cells) {
    return Written([&](TextOutput& out) { WriteSylkFile(cells, out); });
}

std::string Copied(const CellStore& cells, const MarkRect& block) {
    return Written([&](TextOutput& out) { WriteSylkBlock(cells, block, out); });
}

// Rows and columns count from 0; rows 0 and 2 and column 0 stay empty to show what each writer
// does with gaps. The text holds what needs care: a semicolon, quotes and line breaks.
CellStore Sample() {
    CellStore cells;
    cells.SetCell(1, 1, Cell::Number(1234.5));
    cells.SetCell(1, 3, Cell::Number(-0.25));
    cells.SetCell(3, 1, Cell::Text("a;\"b\"\r\nE\nc"));
    cells.SetAttributes(1, {.format = FW_FIXED | FW_RIGHT | FW_THOUSANDS | 2});
    cells.SetAttributes(2, {.hidden = true});
    cells.SetAttributes(3, {.width = 12});
    return cells;
}

TEST(AsciiWriter, KeepsRowsAndWithCommasColumns) {
    // The empty column 2, though hidden, still gets its comma. Quotes in the text are doubled, and
    // a line break, pair or single, becomes one space.
    EXPECT_EQ(Ascii(Sample(), {}), "\r\n,1234.5,,-0.25\r\n\r\n,\"a;\"\"b\"\" E c\"\r\n");
    EXPECT_EQ(Ascii(Sample(), {.delimiter = ' ', .quotes = false}),
              "\r\n1234.5 -0.25\r\n\r\na;\"b\" E c\r\n");
    EXPECT_EQ(Ascii({}, {}), "");
}

TEST(AsciiWriter, WritesATextLongerThanItsBuffer) {
    const std::string text(100'000, 'x');
    CellStore cells;
    cells.SetCell(0, 0, Cell::Text(text));
    EXPECT_EQ(Ascii(cells, {}), '"' + text + "\"\r\n");
}

TEST(SylkWriter, WritesBoundsWidthsFormatsAndCells) {
    // The bounds count from 0 as first row, first column, last row and last column, while the
    // other records count from 1. The second cell leaves out Y because its row is the same. The E
    // within the text must not get a line of its own, where it would end the file.
    EXPECT_EQ(Sylk(Sample()),
              "ID;PWKS\r\nB;D1 1 3 3\r\nF;W2 3 9\r\nF;W4 4 12\r\nF;K;FF2R;C2\r\nF;FG7G;C3\r\nF;FG7G;C4\r\n"
              "C;Y2;X2;K1234.5\r\nC;X4;K-0.25\r\nC;Y4;X2;K\"a;;\"b\" E c\"\r\nE\r\n");
    EXPECT_EQ(Sylk({}), "ID;PWKS\r\nB;D0 0 0 0\r\nE\r\n");
}

TEST(SylkWriter, CopiesOnlyTheUsedPartOfABlock) {
    // A copied block gives the column's format without the thousands mark and the right alignment
    // that a saved file has.
    EXPECT_EQ(Copied(Sample(), {0, 0, 1, 1}),
              "ID;PWKS\r\nB;D1 1 1 1\r\nF;W2 2 9\r\nF;FF2G;C2\r\nC;Y2;X2;K1234.5\r\nE\r\n");
    EXPECT_EQ(Copied(Sample(), {9, 9, 20, 20}), "ID;PWKS\r\nE\r\n");
}

TEST(SylkWriter, GivesTheClipboardEveryDigitOfACell) {
    CellStore cells;
    cells.SetCell(0, 0, Cell::Number(1234.5677F));
    cells.SetCell(0, 1, Cell::Number(0.1F));
    cells.SetAttributes(0, {.format = FW_FIXED | 4});
    EXPECT_EQ(
        Copied(cells, kWholeSheet),
        "ID;PWKS\r\nB;D0 0 0 1\r\nF;W1 2 9\r\nF;FF4G;C1\r\nF;FG7G;C2\r\nC;Y1;X1;K1234.5677\r\nC;X2;K0.1\r\n"
        "E\r\n");
}

TEST(SylkToText, GivesTheBlockAsItsColumnsFormatIt) {
    // The text starts at the first used row and column, and shows two decimals as the column's
    // format asks.
    EXPECT_EQ(SylkToText(Copied(Sample(), kWholeSheet)), "1234.50\t\t-0.25\r\n\r\na;\"b\" E c\r\n");

    const Statistic statistics[] = {{3, "Count"}, {1e39, "Sum"}};
    EXPECT_EQ(SylkToText(Written([&](TextOutput& out) { WriteSylkStatistics(statistics, true, out); })),
              "3\tCount\r\nOVERFLOW\tSum\r\n");
    EXPECT_FALSE(SylkToText("C;X1;K1\r\n"));
    EXPECT_EQ(SylkToText("ID\r\nC;Y1;X1;K\"a\tb\"\r\nC;X2;K2\r\nE\r\n"), "a b\t2\r\n");
}

TEST(SylkToText, HoldsEveryValueOfAnyRow) {
    CellStore cells;
    cells.SetAttributes(0, {.format = FW_FIXED | 9});
    cells.SetCell(kLastRow - 1, 0, Cell::Number(1e30F));
    cells.SetCell(kLastRow, 1, Cell::Text(";K;X9;Y1"));
    EXPECT_EQ(SylkToText(Copied(cells, kWholeSheet)),
              FormatNumber(FW_FIXED | 9, 1e30) + "\r\n\t;K;X9;Y1\r\n");

    // The two cells so far lay in neighbouring rows. One in the first row makes the text span over
    // a billion rows, which is refused as too long.
    cells.SetCell(0, 0, Cell::Number(1));
    EXPECT_THROW(SylkToText(Copied(cells, kWholeSheet)), std::length_error);
}

TEST(ImportedFormat, ChangesOnlyWhatItNames) {
    constexpr ColumnAttributes kBefore{FW_FIXED | FW_THOUSANDS | FW_CENTRE | 3, 9, true};
    // Without CFF_ATTRIBUTES the width is ignored. With it, 200 is limited to 127 and 12 digits to
    // 9. The default kind drops thousands and digits but leaves the alignment.
    const std::pair<ColumnFormat, ColumnAttributes> cases[] = {
        {{.flags = CFF_WIDTH, .width = 20}, kBefore},
        {{.flags = CFF_ATTRIBUTES | CFF_WIDTH, .width = 200}, {kBefore.format, 127, true}},
        {{.flags = CFF_ATTRIBUTES | CFF_KIND}, {kDefaultFormat | FW_CENTRE, 9, true}},
        {{.flags = CFF_ATTRIBUTES | CFF_KIND | CFF_DIGITS, .kind = NumberFormatKind::kPercent, .digits = 12},
         {FW_PERCENT | FW_THOUSANDS | FW_CENTRE | 9, 9, true}},
        {{.flags = CFF_ATTRIBUTES | CFF_ALIGNMENT, .alignment = ColumnAlignment::kRight},
         {FW_FIXED | FW_THOUSANDS | FW_RIGHT | 3, 9, true}},
    };
    for (const auto& [format, expected] : cases) {
        ColumnAttributes column = kBefore;
        ApplyColumnFormat(format, column);
        EXPECT_EQ(column, expected) << format.flags;
    }
}

TEST(FilterList, ChoosesByExtensionAndByClipboardFormat) {
    const std::vector<ImportFilterEntry> filters{{"Excel", "X", "XLS", ""},
                                                 {"Any", "A", "???", "Sylk Text"},
                                                 {"Data", "D", "DAT", "Text"},
                                                 {"More", "M", "dat", ""}};
    EXPECT_EQ(FilterByExtension(filters, "/a.b/c.d.xls"), filters.data());
    for (const char* path : {"a.dat", "a.???", "a.xls/b", ".xls"})
        EXPECT_FALSE(FilterByExtension(filters, path)) << path;

    // Case does not matter, and the first entry that lists the format wins.
    EXPECT_EQ(MatchImportFilter(filters, "TEXT"), &filters[1]);
    EXPECT_FALSE(MatchImportFilter(filters, "text/html"));

    EXPECT_THAT(FileTypesOf(std::span(filters).first(3)),
                testing::ElementsAre(
                    FileFilter{"All Recognized Types", "*.XLS;*.DAT"}, FileFilter{"Excel (*.XLS)", "*.XLS"},
                    FileFilter{"Data (*.DAT)", "*.DAT"}, FileFilter{"All Types (*.*)", "*.*"}));
}

}  // namespace
}  // namespace varnholt::worksheet
