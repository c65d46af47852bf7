/*
 * Writes Lotus records by hand and checks the cells, widths and messages that the filter makes of
 * them. The two generations lay out a cell differently, so each has its own cell builder, Wk1Cell
 * or Wk3Cell, and a Read method that adds the first and last record around the ones under test.
 * The number in the first record decides which layout the filter expects, so records for one must
 * not go through the other's Read method.
 */
#include <cmath>

#include "tests/sheetimport/sheet_filter.h"

namespace varnholt::test {
namespace {

// Format bytes: kDefault leaves a value as it is, and kHidden makes its cell come out empty.
constexpr uint8_t kDefault = 0xFF;
constexpr uint8_t kHidden = 0xF6;

// The format byte comes first, and the column stands before the row.
template <typename... Value>
std::string Wk1Cell(uint16_t opcode, uint8_t format, int row, int column, const Value&... value) {
    return Record(opcode, format, Words(column, row), value...);
}

// Here the row comes first and there is no format byte. The low byte of the second word is the
// sheet, always 0 here, and the high byte is the column.
template <typename... Value>
std::string Wk3Cell(uint16_t opcode, int row, int column, const Value&... value) {
    return Record(opcode, Words(row, column << 8), value...);
}

std::string Small(int row, int column, int word) { return Wk3Cell(0x18, row, column, Words(word)); }

class LotusFilter : public testing::Test, public SheetFilter {
  protected:
    LotusFilter() : SheetFilter("VLILOT3.DLL") {}

    std::string ReadWk1(const std::string& records) {
        return ReadFile(Record(0, Words(0x0406)) + records + Record(1));
    }

    // The range is A1 to B9.
    std::string ReadWk3(const std::string& records) {
        return ReadFile(Record(0, Words(0x1000, 4, 0, 0, 8, 0x0100)) + records + Record(1));
    }
};

TEST_F(LotusFilter, TellsTheVersionFromTheFirstRecord) {
    const std::pair<int, FileTypeCode> versions[] = {{0x0404, FileTypeCode::kWks},
                                                     {0x0405, FileTypeCode::kWk1},
                                                     {0x1000, FileTypeCode::kWk3},
                                                     {0x1002, FileTypeCode::kWk4}};
    // The first record is the whole file, without an end record, and the import still succeeds.
    // 0x1003 is an unknown version, and 0x1000 without the words of its range is refused too.
    for (const auto& [word, type] : versions) {
        EXPECT_EQ(ReadFile(Record(0, Words(word, 0, 0, 0, 0, 0)), IMPF_READ), "");
        EXPECT_EQ(begin.file_type, type);
    }
    EXPECT_EQ(ReadFile(Record(0, Words(0x1003, 0, 0, 0, 0, 0))), "!5");
    EXPECT_EQ(ReadFile(Record(0, Words(0x1000))), "!5");
}

TEST_F(LotusFilter, ReadsWk1Records) {
    // The range starting at column 2, row 3 moves that cell to A1, while the width is still sent
    // for C. A formula with a text result sends its cell twice, first with the NaN it stores, then
    // with the text. Format 0x72 leaves -1 a number because there is no such date. "half" has 4 of
    // the 8 bytes of a double, so the file counts as cut short.
    const ReadCase cases[] = {
        {Wk1Cell(0x0C, kDefault, 0, 0) + Wk1Cell(0x0D, kDefault, 0, 1, int16_t{-7}) +
             Wk1Cell(0x0E, 0x02, 1, 0, 2.5) + Wk1Cell(0x0F, kDefault, 1, 1, "^title\0"),
         R"(A1= B1=-7 A2=2.5 B2="title")"},
        {Wk1Cell(0x10, kDefault, 0, 0, double{NAN}, "code") + Wk1Cell(0x33, kDefault, 0, 0, "result\0"),
         R"(A1="NaN" A1="result")"},
        {Record(0x06, Words(2, 3, 9, 9)) + Record(0x08, Words(2), uint8_t{12}) + Wk1Cell(0x0E, 0, 3, 2, 1.0),
         "C:06,12,0,0,0 A1=1"},
        {Wk1Cell(0x0F, kHidden, 0, 0, "'secret\0") + Wk1Cell(0x0E, kHidden, 0, 1, 1.0), "A1= B1="},
        {Wk1Cell(0x0E, 0x72, 0, 0, -1.0) + Wk1Cell(0x0E, 0x77, 0, 1, 0.25), R"(A1=-1 B1="06:00:00")"},
        {Record(0x4B, "key") + Wk1Cell(0x0E, 0, 0, 0, 1.0), "!13910"},
        {Wk1Cell(0x0E, 0, 0, 0, 1.0) + Wk1Cell(0x0E, 0, 0, 1, "half"), "A1=1 !13908"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadWk1(c.input), c.records);
}

TEST_F(LotusFilter, WritesDatesAndTimesAsTexts) {
    // The top bit of the format byte has no effect on the text: 0xF3 has it, 0x74 does not. The
    // serial is 7 May 1990 at 6:00.
    const std::pair<uint8_t, std::string> cases[] = {
        {0x72, "7-May-90"}, {0xF3, "7-May"}, {0x74, "May-90"},   {0x77, "06:00:00"}, {0x78, "06:00"},
        {0x79, "05/07/90"}, {0x7A, "05/07"}, {0x7B, "06:00:00"}, {0x7C, "06:00"},
    };
    for (const auto& [format, text] : cases)
        EXPECT_EQ(ReadWk1(Wk1Cell(0x0E, format, 0, 0, 33000.25)), "A1=\"" + text + '"');
}

TEST_F(LotusFilter, ReportsAnEmptyRangeAndSucceeds) {
    // 0xFFFF as first column means that nothing was stored, so even the cell that follows is left
    // out.
    EXPECT_EQ(ReadWk1(Record(0x06, Words(0xFFFF, 0, 0, 0)) + Wk1Cell(0x0E, 0, 0, 0, 1.0)), "");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_THAT(host.messages[0].text, testing::StartsWith("Worksheet file is empty"));
}

TEST_F(LotusFilter, ReadsWk3Records) {
    // With bit 0 clear, a small number is the word halved: 0x0190 gives 200. With it set, bits 1
    // to 3 choose a factor for the upper twelve bits: 0x0191 is 25 * 5000, and -0x30 | 5 is -3 *
    // 0.05. The ten-byte value has exponent 1, the sign bit and mantissa 1.25, so it is -2.5.
    // Cells and widths whose sheet byte is 1 are skipped.
    const ReadCase cases[] = {
        {Small(0, 0, 0x0191) + Small(1, 0, 0x0190) + Small(2, 0, -2) + Small(3, 0, -0x30 | 5) +
             Small(4, 0, 0x1F),
         "A1=125000 A2=200 A3=-1 A4=-0.15 A5=0.015625"},
        {Wk3Cell(0x17, 0, 0, Words(0, 0, 0, 0xA000, 0xC000)) +
             Wk3Cell(0x19, 0, 1, Words(0, 0, 0, 0xC000, 0xFFFF)),
         R"(A1=-2.5 B1="NaN")"},
        {Wk3Cell(0x14, 0, 0) + Wk3Cell(0x15, 1, 0) + Wk3Cell(0x16, 2, 0, "'label\0") +
             Wk3Cell(0x1A, 3, 0, "text\0"),
         R"(A1="Err" A2="NaN" A3="label" A4="text")"},
        {Record(0x18, Words(0, 1, 2)) + Record(0x22, "?") + Small(0, 0, 4), "A1=2"},
        {Record(0x06, "\0\0\0\0\x09") + Record(0x07, "\0\0\0\0\x01\x14") + Record(0x07, "\1\0\0\0\x01\x15"),
         "A:06,9,0,0,0 B:06,9,0,0,0 B:06,20,0,0,0"},
        {Record(0x02, "key"), "!13910"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadWk3(c.input), c.records);
}

TEST_F(LotusFilter, FindsWk3FormatsInRunsAndRepeatedRows) {
    // Row 1 has two default columns, then a date, then hidden ones to beyond the last column. Row 3 repeats
    // it.
    const std::string formats =
        Record(0x13, Words(0, 0), "\xFF\0\0\x80\x01", "\xF9\0\0\0", "\xF6\0\0\x80\xFF") +
        Record(0x13, Words(0x0200, 2, 0, 0)) + Record(0x13, Words(1, 1), "\xF9\0\0\x80\xFF");
    // Shifted by one, bit 0 is clear and the small number reads as 61.
    const int serial = 61 << 1;
    EXPECT_EQ(ReadWk3(formats + Small(0, 1, serial) + Small(0, 2, serial) + Small(0, 255, serial) +
                      Small(1, 2, serial) + Small(2, 2, serial)),
              R"(B1=61 C1="03/01/00" IV1= C2=61 C3="03/01/00")");
}

}  // namespace
}  // namespace varnholt::test
