/*
 * Feeds SYLK texts to the filter and compares the cells, column formats and messages that come
 * back. Tests that need pictures go through Read, which puts a fixed header before the records and
 * an end record after them; tests of line ends and cut files pass the whole text to ReadFile.
 * Position and pictures carry over from record to record, so the order of the lines in a case
 * matters.
 */
#include "tests/sheetimport/sheet_filter.h"

namespace varnholt::test {
namespace {

class SylkFilter : public testing::Test, public SheetFilter {
  protected:
    SylkFilter() : SheetFilter("VLISLK3.DLL") {}

    // Pictures 1 to 3 are a date, a time and money, and the font after them is numbered 4.
    std::string Read(const std::string& records) {
        return ReadFile("ID;P\nP;PGeneral\nP;Pm/d/yy\nP;Ph:mm:ss\nP;P0;;[Red]0\" DM\"\nP;EArial\n" + records +
                        "\nE\n");
    }
};

TEST_F(SylkFilter, ReadsCells) {
    const std::string long_text(1000, 'x');
    // A record without X or Y stays in the column or row of the one before, and F moves the
    // position as C does. Two semicolons stand for one within a field. An X after the value no
    // longer moves the cell, so X9 still gives A1.
    const ReadCase cases[] = {
        {"C;X1;Y1;K12.5\nC;X2;K\"abc\"\nc;Y3;K -1E2;EA1", R"(A1=12.5 B1="abc" B3=-100)"},
        {"C;Y3;X2\nF;X4;SDM5\nC;K1", "B3= D3=1"},
        {R"(C;K"a;;b";;c "d" e";X9)", R"(A1="a;b";c "d" e")"},
        {"C;EMAX(X5;;Y5);K1", "A1=1"},
        {"C;KTRUE\nC;X2;KFALSE\nC;X3;K#DIV/0!", "A1=1 B1=0 C1="},
        {"C;K\"" + long_text + '"', "A1=\"" + long_text + '"'},
        {"C;K1\nE\nC;K2", "A1=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.input), c.records) << c.input;
    EXPECT_THAT(host.messages, testing::IsEmpty());
}

TEST_F(SylkFilter, FindsTheEndsOfLinesAndOfTheData) {
    // CR, LF, CR LF and CR CR LF each end one line, and an empty line ends the data, so the second
    // K never arrives. The character 0x1A ends it only at the start of a line or at the end of the
    // file; within a line it does not, as the case with three cells shows.
    const ReadCase cases[] = {
        {"ID;P\rC;K1\rC;X2;K2\rE\r", "A1=1 B1=2"},
        {"ID;P\r\r\nC;K1\r\r\nE", "A1=1"},
        {"ID;P\r\nC;K1\r\n\x1A", "A1=1"},
        {"ID;P\r\nC;K1\r\n\r\nC;K2\r\n", "A1=1"},
        {"ID;P\r\nC;K1\r\n\r\r\nC;K2\r\n", "A1=1"},
        {"ID;P\nC;K1\n\r\rC;K2\n", "A1=1"},
        {"ID;P\r\nC;K1\r\nC;X2;K12", "A1=1 B1=12"},
        {"ID;P\r\nC;K1\r\nC;X2;K12\x1A", "A1=1 B1=12"},
        {"ID;P\r\nC;K1\r\nC;X2;K\"ab\"\x1A\x1A", R"(A1=1 B1="ab")"},
        {"ID;P\r\nC;X1;Y1;K\"a\x1Az\"\r\nC;X2;Y1;K2\x1A;E\r\nC;X3;Y1;K3\r\n", "A1=\"a\x1Az\" B1=2 C1=3"},
        {"IDEA;P\r\nC;K1\r\n", "!5"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadFile(c.input), c.records) << c.input;
    // The zero byte and the junk after the end record are not read.
    EXPECT_EQ(ReadImage(Bytes("ID;PWKS\r\nC;K1\r\nE\0junk")), "A1=1");
    EXPECT_EQ(begin.file_type, FileTypeCode::kOwnSylk);
}

// Without its line end, a last record that stops within a field has lost its rest.
TEST_F(SylkFilter, ReadsALastRecordWithoutItsLineEndUnlessItIsCutShort) {
    // What counts is whether more characters could have followed: KTR may be the start of TRUE and
    // K1.5e+ lacks its exponent, while K2 is complete as it stands. With a line end, as in the
    // last case, the same K1.5e+ is read as 1.5 without a message.
    const ReadCase cases[] = {
        {"C;X2;Y1;K2", "A1=1 B1=2"},
        {"C;X2;K\"a;;\"", R"(A1=1 B1="a;")"},
        {"C;X2", "A1=1 B1="},
        {"F;P0;D", "A1=1"},
        {"P;P0;;", "A1=1"},
        {"E", "A1=1"},
        {"C;X2;K\"ab", "A1=1 !13908"},
        {"C;X2;K\"ab;;", "A1=1 !13908"},
        {"C;X2;K", "A1=1 !13908"},
        {"C;X2;KTR", "A1=1 !13908"},
        {"C;X2;", "A1=1 !13908"},
        {"C;X", "A1=1 !13908"},
        {"F;W1 2", "A1=1 !13908"},
        {"F;FF", "A1=1 !13908"},
        {"C;X2;K\"ab\"c", "A1=1 !13908"},
        {"C;X2;K -.", "A1=1 !13908"},
        {"C;X2;K  ", "A1=1 !13908"},
        {"C;X2;KFAL", "A1=1 !13908"},
        {"C;X2;K1.5e+", "A1=1 !13908"},
        {"C;X2;K-2E", "A1=1 !13908"},
        {"C;X2;K3d-", "A1=1 !13908"},
        {"C;X2;K1.5e+2", "A1=1 B1=150"},
        {"C;X2;K1.5e+\nC;X3;K2", "A1=1 B1=1.5 C1=2"},
    };
    for (const auto& c : cases) {
        // All cases share one host, so the messages of the case before must go first.
        host.messages.clear();
        EXPECT_EQ(ReadFile("ID;P\nC;X1;Y1;K1\n" + c.input), c.records) << c.input;
        if (c.records.ends_with("!13908")) {
            ASSERT_EQ(host.messages.size(), 1u) << c.input;
            EXPECT_THAT(host.messages[0].text, testing::EndsWith(" Line 3"));
        } else {
            EXPECT_THAT(host.messages, testing::IsEmpty()) << c.input;
        }
    }
}

// A value that no more characters would make readable has lost nothing.
TEST_F(SylkFilter, ReadsAnUnreadableLastValueAsIfItsLineEnded) {
    for (const std::string last : {"C;X2;Kabc", "C;X2;K-;Y1", "C;X2;K.x", "C;X2;KTRUTH", "C;X2;K;X3"}) {
        const std::string table = "ID;P\nC;X1;Y1;K1\n" + last;
        EXPECT_EQ(ReadFile(table), "A1=1 B1=") << last;
        const std::vector<uint16_t> unended = host.TakeMessageIds();
        EXPECT_THAT(unended, testing::ElementsAre(VLI_BAD_FORMAT)) << last;
        // With the line end added, the cells and the messages must be the same as without it.
        EXPECT_EQ(ReadFile(table + "\n"), "A1=1 B1=") << last;
        EXPECT_EQ(host.TakeMessageIds(), unended) << last;
    }
}

TEST_F(SylkFilter, GivesEachCellItsPicture) {
    // A cell's own picture goes before that of its row or column, even when it is 0: with column 2
    // set to dates, B3 stays 61. Between row and column the later record wins, so A1 shows the
    // time and B1 the date. O;V4 switches to the 1904 system, where 31538 is 7 May 1990; otherwise
    // it is 6 May 1986. P4 is the font, so a picture added after it has number 5.
    const ReadCase cases[] = {
        {"F;P1;X2\nC;K33000\nC;X3;K33000", R"(B1="5/7/90" C1=33000)"},
        {"F;P1\nC;X2;K33000", R"(B1="5/7/90")"},
        {"F;P1;X1\nF;P2;X2\nC;X3;K.75\nC;X2;K.75\nC;X1;K61", R"(C1=0.75 B1="18:0:0" A1="3/1/00")"},
        {"F;P1;C2\nC;X1;K61\nC;X2;K61\nF;P3;Y2\nC;K61\nF;P0;Y3\nC;K61", R"(A1=61 B1="3/1/00" B2=61 B3=61)"},
        {"F;P1;C1\nF;P2;R1\nF;P1;C2\nC;K61\nC;X2;K61", R"(A1="0:0:0" B1="3/1/00")"},
        {"F;P1;DG0G8\nC;K61\nC;X2;K61", R"(A1="3/1/00" B1="3/1/00")"},
        {"F;P1;C3\nF;D\nC;K61\nF;P2;Y2\nC;K0.5\nF;D\nC;K61", R"(A1="3/1/00" A2="12:0:0" A2="3/1/00")"},
        {"O;L;V4;K47\nF;P1;X1\nC;K31538", R"(A1="5/7/90")"},
        {"P;Pm/d/yy\nF;P4;X1\nC;K31538\nF;P5;X2\nC;K31538", R"(A1=31538 B1="5/6/86")"},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.input), c.records) << c.input;
}

TEST_F(SylkFilter, SendsColumnFormats) {
    // FF2R gives kind 1, 2 digits and alignment 3. A format for a single cell (X1) sends nothing,
    // nor does an empty one. W takes first column, last column and width; a last column beyond the
    // sheet, even one too large for 32 bits, ends at IV.
    const ReadCase cases[] = {
        {"F;P1;FF2R;C3", "C:3A,0,1,2,3"},
        {"F;K;F$0G;C1", "A:5A,0,5,0,0"},
        {"F;F;C1\nF;FE3L;X1", ""},
        {"F;W1 2 12", "A:06,12,0,0,0 B:06,12,0,0,0"},
        {"F;W256 99999999999 9", "IV:06,9,0,0,0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.input), c.records) << c.input;
}

TEST_F(SylkFilter, ReportsMalformedRecordsWithTheirLine) {
    // An unreadable value costs only its own cell, and the import goes on after a query. A bad
    // position or an incomplete width ends it with 13909.
    const struct {
        const char* input;
        const char* records;
        uint16_t flags;
    } cases[] = {
        {"C;K\"open\nC;X2;K1", "A1= B1=1", MSG_QUERY},
        {"C;K;EFALSE()", "A1=", MSG_QUERY},
        {"C;Xone;K1", "!13909", kFailingError},
        {"F;W1 2", "!13909", kFailingError},
    };
    for (const auto& c : cases) {
        host.messages.clear();
        EXPECT_EQ(Read(c.input), c.records);
        ASSERT_EQ(host.messages.size(), 1u) << c.input;
        EXPECT_EQ(host.messages[0].flags, c.flags);
        EXPECT_THAT(host.messages[0].text, testing::EndsWith(" Line 7"));
    }
    // The header defines numbers 0 to 4, so 5 is the first that does not exist.
    EXPECT_EQ(Read("F;P5\nC;K1"), "!13909");
    EXPECT_EQ(host.messages.back().flags, MSG_WARNING);

    host.message_answer = MSGR_STOP;
    EXPECT_EQ(Read("C;Kjunk\nC;X2;K1"), "A1= B1=1");
}

}  // namespace
}  // namespace varnholt::test
