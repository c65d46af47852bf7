/*
 * Builds small Excel files byte by byte and compares the line of text that the filter's records
 * give with the expected cells, widths or error. Records are joined into a Substream, substreams
 * into a Workbook, and a workbook can go as a stream into a CompoundFile; the older layouts need
 * only the bare worksheet that ReadSheet wraps. Handlers set with host.OnDialog answer for the
 * user and must be in place before ReadFile, because the dialogs open during the import.
 */
#include "runtime/controls/dialog_helpers.h"
#include "sheetimport/excel/biff.h"
#include "tests/sheetimport/sheet_filter.h"

namespace varnholt::test {
namespace {

using namespace sheetimport::biff;

constexpr uint16_t kSheetList = 100;

// The length goes into one byte, so the text may have at most 255 bytes.
std::string Counted(std::string_view text) { return Bytes(static_cast<uint8_t>(text.size()), text); }

std::string Number(int row, int column, double value, int xf = 0) {
    return Record(kNumber, Words(row, column, xf), value);
}

// A substream is a BOF record, the records given and an empty EOF record. That costs 12 bytes in
// front and 4 behind, which the tests that cut files short rely on.
std::string Substream(uint16_t bof, uint16_t type, const std::string& records, int version = 0x0500) {
    return Record(bof, Words(version, type, 0, 0)) + records + Record(kEof);
}

struct Sheet {
    std::string name;
    std::string records;
    bool is_chart = false;
};

// Each kBoundSheet record holds the offset of its sheet's BOF from the start of the book, yet the
// first offset depends on the length of the globals that contain these records. The version goes
// into the globals only; the sheets keep 0x0500.
std::string Workbook(const std::string& globals, const std::vector<Sheet>& sheets, int version = 0x0500) {
    const auto head = [&](size_t position, std::string& bodies) {
        std::string records = globals;
        for (const Sheet& sheet : sheets) {
            // The bodies collected so far end where this sheet begins, so the position must be
            // taken before its substream is appended.
            records += Record(kBoundSheet, static_cast<uint32_t>(position + bodies.size()),
                              Words(sheet.is_chart ? 0x0200 : 0), Counted(sheet.name));
            bodies += Substream(kBof5, sheet.is_chart ? kChart : kWorksheet, sheet.records);
        }
        return Substream(kBof5, kWorkbookGlobals, records, version);
    };
    // The first call to head only measures: its offsets are wrong, but their width is fixed, so
    // the length is right. The second call gets that length as position. With no globals and one
    // sheet "One" the head has 12 + 14 + 4 = 30 bytes, and the sheet starts at 30. The bodies of
    // the first call go into a string of their own, or the second would count them too.
    std::string measured;
    std::string bodies;
    const std::string records = head(head(0, measured).size(), bodies);
    return records + bodies;
}

constexpr uint32_t kEndOfChain = 0xFFFF'FFFE;

// Rounds the length up to a multiple of unit: 600 bytes become 1024 for a unit of 512. An empty
// string stays empty.
std::string Padded(std::string bytes, size_t unit, char filler = 0) {
    bytes.resize((bytes.size() + unit - 1) / unit * unit, filler);
    return bytes;
}

// Makes one entry of 128 bytes. The name is UTF-16 in a field of 64 bytes, and its stored length
// includes a terminating zero, so "Book" counts 10. The two ~0u are the siblings, of which there
// are none.
std::string DirectoryEntry(std::string_view name, uint8_t type, uint32_t child, uint32_t start, size_t size) {
    std::string wide_name;
    for (const char c : name) wide_name += Words(c);
    return Bytes(Padded(wide_name, 64), Words(wide_name.size() + 2, type), ~0u, ~0u, child,
                 std::string(36, 0), start, uint64_t{size});
}

// Appends a stream's sectors in reverse, so that only their chain gives the order. Answers the first.
uint32_t AppendBackwards(const std::string& stream, size_t sector_size, std::string& sectors,
                         std::string& table) {
    const std::string padded = Padded(stream, sector_size);
    uint32_t next = kEndOfChain;
    // The entry just added to the table has the number of the sector just added, and the sector
    // before it in the stream will point there. A stream of 1024 bytes after three reserved
    // entries puts its second half in sector 3, which ends the chain, and its first half in sector
    // 4, which points to 3; the answer is 4. An empty stream adds nothing and answers kEndOfChain.
    for (size_t end = padded.size(); end != 0; end -= sector_size) {
        sectors += padded.substr(end - sector_size, sector_size);
        table += Bytes(next);
        next = table.size() / 4 - 1;
    }
    return next;
}

// Sectors 0 to 2 hold the allocation table, the directory and the table of the mini stream.
std::string CompoundFile(std::string_view name, const std::string& stream) {
    std::string sectors, mini_sectors, mini_table;
    // These three entries belong to sectors 0 to 2, so the first sector of a stream gets number 3.
    // The table fills a single sector of 128 entries, which leaves room for 125 more sectors.
    std::string table = Bytes(kEndOfChain, kEndOfChain, kEndOfChain);
    // A stream below the header's limit of 4096 bytes belongs in the mini stream with its sectors
    // of 64 bytes, a longer one in ordinary sectors of 512.
    const uint32_t start = stream.size() < 4096 ? AppendBackwards(stream, 64, mini_sectors, mini_table)
                                                : AppendBackwards(stream, 512, sectors, table);
    // The mini stream is itself chained through ordinary sectors and starts at the root entry. For
    // a long stream it is empty, and the call only answers kEndOfChain.
    const uint32_t mini_start = AppendBackwards(mini_sectors, 512, sectors, table);
    // The shifts 9 and 6 give the sector sizes 512 and 64. The header also names sector 0 for the
    // allocation table, 1 for the directory and 2 for the mini table; the 0xFF padding marks the
    // other table slots as unused.
    const std::string header =
        Bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", std::string(16, 0),
              Words(0x3E, 3, 0xFFFE, 9, 6, 0, 0, 0, 0, 0), 1, 1, 0, 4096, 2, 1, kEndOfChain, 0, 0);
    const std::string directory = DirectoryEntry("Root Entry", 5, 1, mini_start, mini_sectors.size()) +
                                  DirectoryEntry(name, 2, ~0u, start, stream.size());
    // The extra byte keeps an empty mini table from padding to nothing. Without it sector 2 would
    // vanish and every later sector would be off by one.
    return Padded(header, 512, '\xFF') + Padded(table, 512, '\xFF') + Padded(directory, 512) +
           Padded(mini_table + '\xFF', 512, '\xFF') + sectors;
}

class ExcelFilter : public testing::Test, public SheetFilter {
  protected:
    ExcelFilter() : SheetFilter("VLIXLS3.DLL") { Pick(0); }

    void Pick(int index) {
        host.OnDialog("XLSINFODLG", [index](const Prompt& prompt) {
            ClickListItem(prompt.window, kSheetList, index);
            return IDCANCEL;
        });
    }

    // The version word stays 0x0500 whatever bof is. That the tests still expect kBiff4 and kBiff2
    // means the filter goes by the id of the BOF record here.
    std::string ReadSheet(uint16_t bof, const std::string& records) {
        return ReadFile(Substream(bof, kWorksheet, records));
    }
};

TEST_F(ExcelFilter, ReadsCells) {
    // The result takes eight bytes: a double, or four words of which the last is 0xFFFF. Then the
    // first word tells a text (0), whose characters follow in a kString record, from a logical
    // value (1) and an error (2).
    const auto formula = [](int column, const auto&... result) {
        return Record(kFormula4, Words(0, column, 0), result..., "code");
    };
    // Bit 0 of the value asks for a division by 100, and bit 1 marks an integer in the upper 30
    // bits. 0x192 is 100 << 2 | 2 and gives 100; 0x193 sets bit 0 as well and gives 1. With bit 1
    // clear the bits are the top half of a double.
    const auto rk = [](int column, uint32_t value) { return Record(kRk, Words(0, column, 0), value); };
    // The letter takes two bytes in UTF-8. 150 of them exceed the 255 bytes kept of a text result,
    // and the cut falls back to 127 whole letters, 254 bytes.
    const auto cyrillic = [](int count) {
        std::string text;
        while (count-- > 0) text += "Ж";
        return text;
    };
    // kMulRk claims 0xFFFF as its last column, but its length has room for two values, so two
    // cells come. kDimensions moves its first cell to A1; where its columns run backwards, 7 to 0,
    // only the row is moved and column 2 stays C.
    const ReadCase cases[] = {
        {Number(0, 0, 1.5) + Record(kBlank, Words(0, 1, 0)) + Record(kLabel, Words(1, 0, 0, 2), "abc") +
             Record(kRichString, Words(1, 1, 0, 4), "rich\1\0\5"),
         R"(A1=1.5 B1= A2="ab" B2="rich")"},
        {rk(0, 0x3FF00000) + rk(1, 0x192) + rk(2, 0x193) + rk(3, 0x3FF00001) + rk(4, 0xFFFFFFFA),
         "A1=1 B1=100 C1=1 D1=0.01 E1=-2"},
        {Record(kMulRk, Words(0, 1, 0, 6, 0, 0, 10, 0, 0xFFFF)), "B1=1 C1=2"},
        {Record(kBoolErr, Words(0, 0, 0, 1)) + Record(kBoolErr, Words(0, 1, 0, 0x0107)), "A1=1 B1="},
        {formula(0, 2.5) + formula(1, Words(1, 1, 0, 0xFFFF)) + formula(2, Words(2, 7, 0, 0xFFFF)) +
             formula(3, Words(0, 0, 0, 0xFFFF)) + Record(kString, Words(2), "ab"),
         R"(A1=2.5 B1=1 C1= D1="ab")"},
        {Record(kDimensions, Words(5, 9, 2, 4)) + Number(5, 2, 1), "A1=1"},
        {Record(kDimensions, Words(5, 9, 7, 0)) + Number(5, 2, 1), "C1=1"},
        {Substream(kBof4, kChart, Number(0, 0, 9)) + Number(0, 1, 1), "B1=1"},
        {Record(kLabel, Words(0, 0, 0, 300), std::string(300, 'x')) + formula(1, Words(0, 0, 0, 0xFFFF)) +
             Record(kString, Words(300), std::string(300, 'y')),
         "A1=\"" + std::string(300, 'x') + "\" B1=\"" + std::string(255, 'y') + '"'},
        {formula(0, Words(0, 0, 0, 0xFFFF)) + Record(kString, Words(300), cyrillic(150)),
         "A1=\"" + cyrillic(127) + '"'},
        {Record(kFilePass, "key") + Number(0, 0, 1), "!13910"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadSheet(kBof4, c.input), c.records);
    EXPECT_EQ(begin.file_type, FileTypeCode::kBiff4);
}

TEST_F(ExcelFilter, ReadsBiff2CellsAndTheirThreeWaysToAFormat) {
    std::string head = Record(kFormat2, Counted("General")) + Record(kFormat2, Counted("m/d/yy"));
    // The low six bits of 0x41 choose format 1, the date, so only XF 2 and 70 show dates. The list
    // goes to 70 because a cell's own six bits cannot reach that index.
    for (int xf = 0; xf <= 70; ++xf) head += Record(kXf2, Words(0, xf == 2 || xf == 70 ? 0x41 : 0));
    const auto cell = [](uint16_t id, int column, int attributes, const auto&... value) {
        return Record(id, Words(0, column, attributes), uint8_t{0}, value...);
    };
    // A cell names an XF in the low six bits of its attributes (2), or a format in its second byte
    // (0x0100), or holds 63 and takes the XF from the kIxfe record before it (70). Serial 61 is 1
    // March 1900 in all three.
    EXPECT_EQ(
        ReadSheet(kBof2, head + cell(kInteger2, 0, 1, Words(65535)) + cell(kNumber2, 1, 2, 61.0) +
                             cell(kFormula, 2, 0x0100, 61.0) + Record(kIxfe, Words(70)) +
                             cell(kInteger2, 3, 63, Words(61)) + cell(kLabel2, 4, 0, Counted("ab")) +
                             cell(kBoolErr2, 5, 2, Words(1)) + cell(kFormula, 6, 0, Words(0, 0, 0, 0xFFFF)) +
                             Record(kString2, Counted("cd"))),
        R"(A1=65535 B1="3/1/00" C1="3/1/00" D1="3/1/00" E1="ab" F1=1 G1="cd")");
    EXPECT_EQ(begin.file_type, FileTypeCode::kBiff2);
}

TEST_F(ExcelFilter, FindsFormatsByPositionBeforeBiff5AndByIndexInIt) {
    const std::string cells =
        Number(0, 0, 31538, 0) + Number(0, 1, 31538, 1) + Number(0, 2, 31538, 2) + Number(0, 3, 31538, 3);
    const std::string formats =
        Record(kDateSystem, Words(1)) + Record(kFormat4, Words(164), Counted(R"(d\-mmm)"));
    // The only format record has index 164 but position 0. Before BIFF5 an XF finds it by 0, while
    // 14 finds nothing and the value stays a number. In BIFF5 below, 14 is the built-in date and
    // 164 the record's index. A cell whose XF does not exist stays a number in both.
    EXPECT_EQ(ReadSheet(kBof4, formats + Record(kXf4, Words(0)) + Record(kXf4, Words(14 << 8)) + cells),
              R"(A1="7-May" B1=31538 C1=31538 D1=31538)");
    const std::string xfs =
        Record(kXf5, Words(0, 0)) + Record(kXf5, Words(0, 14)) + Record(kXf5, Words(0, 164));
    EXPECT_EQ(ReadFile(Workbook(formats + xfs, {{"Sheet", cells}})),
              R"(A1=31538 B1="5/7/90" C1="7-May" D1=31538)");
}

TEST_F(ExcelFilter, ShowsTheDateAndTheTimeThatAFormatShows) {
    const std::string formats = Record(kFormat4, Words(164), Counted("yyyy-mm-dd hh:mm:ss")) +
                                Record(kFormat4, Words(165), Counted("dd/mm/yyyy h:mm"));
    const std::string xfs = Record(kXf5, Words(0, 164)) + Record(kXf5, Words(0, 165));
    const std::string cells = Number(0, 0, 33000.75, 0) + Number(0, 1, 33000.75, 1);
    EXPECT_EQ(ReadFile(Workbook(formats + xfs, {{"Sheet", cells}})),
              R"(A1="05/07/90 18:00:00" B1="05/07/90 18:00")");
}

TEST_F(ExcelFilter, SendsColumnWidths) {
    // Widths are in 1/256 of a character and the fraction is dropped: 0x0B80 is 11.5 and gives 11.
    const std::string standard = Record(kStandardWidth, Words(0x0B80));
    // One bit for each column that has the standard width: bit 1 of the first byte is B, bit 0 of
    // the third is column 16, Q. Either record may come first.
    const std::string columns = Record(kGcw, Words(3), "\x02\0\x01");
    // The column range to 0xFFFF stops at IV, the last column. Columns here count from A even when
    // kDimensions starts at C.
    const ReadCase cases[] = {
        {Record(kColumnWidth2, "\1\2", Words(0x0C00)), "B:06,12,0,0,0 C:06,12,0,0,0"},
        {Record(kDimensions, Words(5, 9, 2, 4)) + Record(kColumnInfo, Words(255, 0xFFFF, 0x0900)),
         "IV:26,9,0,0,0"},
        {columns + standard, "B:06,11,0,0,0 Q:06,11,0,0,0"},
        {standard + columns, "B:06,11,0,0,0 Q:06,11,0,0,0"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadSheet(kBof3, c.input), c.records);
}

TEST_F(ExcelFilter, ReadsThePickedWorksheetWithoutItsCharts) {
    // The embedded chart has its own dimensions and cell. If they leaked into the sheet, a 9 would
    // turn up and the 3 in B2 would move to A1.
    const std::string chart =
        Substream(kBof5, kChart, Record(kDimensions, Words(1, 2, 1, 2)) + Number(0, 0, 9));
    const std::string book = Workbook("", {{"Chart", Number(0, 0, 9), true},
                                           {"One", Number(0, 0, 1)},
                                           {"Two", Number(0, 0, 2) + chart + Number(1, 1, 3)}});
    host.OnDialog("XLSINFODLG", [](const Prompt& prompt) {
        EXPECT_EQ(prompt.attempt, 0);
        const HWND list = GetDlgItem(prompt.window, kSheetList);
        EXPECT_EQ(GetListCount(list), 2);
        EXPECT_EQ(GetListItemText(list, 1), "Two");
        ClickListItem(prompt.window, kSheetList, 1, true);
        return kNoId;  // Presses nothing, so it is the double click that ends the dialog.
    });
    EXPECT_EQ(ReadFile(book), "A1=2 B2=3");

    host.OnDialog("XLSINFODLG", [](const Prompt&) { return IDCANCEL; });
    EXPECT_EQ(ReadFile(book), "");
}

TEST_F(ExcelFilter, PickerLeadsToTheAboutBoxWithCredits) {
    host.OnDialog("XLSINFODLG", [](const Prompt& prompt) {
        // SendMessage returns only when the message has been handled, so the about box opens and
        // closes while the picker is still there.
        SendMessage(prompt.window, WM_SYSCOMMAND, kAboutCommand);
        return IDCANCEL;
    });
    std::string shown;
    host.OnDialog("VLIABOUTDLG", [&](const Prompt& prompt) {
        for (const uint16_t id : {100, 101, 103}) shown += GetDlgItemText(prompt.window, id) + '|';
        return IDOK;
    });
    ReadFile(Workbook("", {{"One", ""}}));
    EXPECT_EQ(shown, "Microsoft Excel Worksheet|Version 1.06|Credits ...|");
}

TEST_F(ExcelFilter, FindsTheWorkbookInItsContainer) {
    // The record of 600 spaces between the cells spreads the book over several sectors, so a chain
    // followed wrongly loses B1. The small book has 686 bytes and goes into the mini stream, the
    // large one 5690 and goes into ordinary sectors.
    const std::vector<Sheet> sheets = {
        {"One", Number(0, 0, 1) + Record(0x5C, std::string(600, ' ')) + Number(0, 1, 2)}};
    const std::string small = Workbook("", sheets);
    const std::string large = Workbook(Record(0x5C, std::string(5000, ' ')), sheets);
    std::string circular = CompoundFile("Book", large);
    // This is entry 1 of the allocation table, the directory's: its chain now leads back to
    // itself. Reading must still end, and the book behind the first 2048 bytes is found as it is
    // after "a wrapper".
    circular.replace(512 + 4, 4, Bytes(1));
    const ReadCase cases[] = {
        {CompoundFile("Book", small), "A1=1 B1=2"},
        {CompoundFile("WORKBOOK", large), "A1=1 B1=2"},
        {"a wrapper" + small, "A1=1 B1=2"},
        {circular.substr(0, 2048) + small, "A1=1 B1=2"},
        {CompoundFile("Book", large.substr(0, large.size() - 22)), "A1=1 !13908"},
        {CompoundFile("Workbook", Workbook("", sheets, kVersion8)) + small, "!5"},
        {Substream(kBof5, kWorksheet, "", kVersion8), "!5"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFile(c.input), c.records) << &c - cases;
}

TEST_F(ExcelFilter, KeepsTheCellsOfAFileThatIsCutShort) {
    // The last 4 bytes are the EOF record, which a file may lack. A fifth byte less cuts into the
    // value of B1, so only A1 comes, with an error and the one message.
    const std::string sheet = Substream(kBof4, kWorksheet, Number(0, 0, 1) + Number(0, 1, 2));
    EXPECT_EQ(ReadFile(sheet.substr(0, sheet.size() - 4)), "A1=1 B1=2");
    EXPECT_EQ(ReadFile(sheet.substr(0, sheet.size() - 5)), "A1=1 !13908");
    EXPECT_THAT(host.TakeMessageIds(), testing::ElementsAre(VLI_READ_ERROR));
}

}  // namespace
}  // namespace varnholt::test
