/*
 * Imports short plot files, in text and in binary form, through KTIPLT2.DLL and compares the
 * dumped records with their attributes. Commands change a state of positions, transformation, pen
 * and symbol face; draws gather into an open polyline, which goes out when a command such as a
 * move or a pen change ends it. Further tests cover pens, which come from the options string, the
 * saved profile or the dialog, and the symbol engine that is looked up through the profile. In
 * attributes_, index 0 belongs to the begin record, so the first object is at 1.
 */
#include "platform/kernel/profile.h"
#include "runtime/controls/palette.h"
#include "runtime/locator.h"
#include "tests/graphicsimport/filter_test.h"
#include "tests/support/bytes.h"

namespace varnholt::test {
namespace {

constexpr char kSection[] = "Options,KTIPLT";

struct Plot : FilterTest {
    Plot() : FilterTest("KTIPLT2.DLL") {}

    static std::string Binary(const std::string& records) {
        // Six digits and 250 filler bytes make a header of 256 bytes, after which the records
        // begin.
        return "102758" + std::string(250, '\7') + records;
    }
};

TEST_F(Plot, GathersDrawsIntoPolylines) {
    // Moves and draws keep separate positions. In the second case PR counts from 0,0 and reaches
    // 1,1 and 2,1, while MR counts from the move to 5,5 and gives 6,6; the last PR then goes on
    // from 2,1 to 3,1. Points are transformed when they are read: after SC 2 2 and TR 1 0, 1,1
    // becomes 3,2, but the earlier move stays at 1,1. Rotations add up, so 60 and 30 turn 2,1
    // about 1,1 to 1,2. An empty line ends the file, which leaves PA 9 9 unread.
    const std::pair<const char*, Lines> cases[] = {
        {"MA 0 0\nPA 1 0\nSP 2\nPA 2 0\n", {"polyline 0,0 1,0", "polyline 0,0 2,0"}},
        {"MA 5 5\nPR 1 1\nPR 1 0\nMR 1 1\nPR 1 0", {"polyline 5,5 1,1 2,1", "polyline 6,6 3,1"}},
        {"maXX,1\t2\r\npa 3 x\r\n\r\nPA 9 9\r\n", {"polyline 1,2 3,0"}},
        {"MA 1 1\nSC 2 2\nTR 1 0\nFL 0\nPA 1 1\n", {"polyline 1,1 3,2"}},
        {"PI 1 1\nRO 60\nRO 30\nMA 2 1\nPA 1 1\n", {"polyline 1,2 1,1"}},
        {"SP 1\nSC 1 1\n", {}},
    };
    for (const auto& [file, objects] : cases) EXPECT_EQ(Objects(file), objects) << file;
}

TEST_F(Plot, UnquotesSymbols) {
    // A doubled quote stands for one, and what follows the closing quote is ignored. Text without
    // quotes comes out empty, and an unclosed quote runs to the end of the line. RO 90 and SC 3 3
    // move 1,0 to 0,3 and add 90 degrees to the angle, but the height stays 1.
    EXPECT_EQ(Objects("SS 'absent'\nPS 1 2 0.5 90 'It''s' not\nPS 0 0 1 0 abc\nRO 90\nSC 3 3\nPS 1 0 1 90 "
                      "x\"a, 'b\r\n"),
              (Lines{R"(text 1,2 "It's" height=0.5 angle=1.570796)", R"(text 0,0 "" height=1)",
                     R"(text 0,3 "a, 'b" height=1 angle=3.141593)"}));
}

TEST_F(Plot, ReadsTheBinaryForm) {
    // The results show a scale of 2 and a shift of 1,0: 0,0 becomes 1,0, 1,1 becomes 3,2 and 1,2
    // becomes 3,4. Strings carry their length in front, so their quotes are kept as text.
    const std::string file = Binary(Bytes("\5", 2.F, 2.F, "\3", 1.F, 0.F, "\7\5\2", 0.F, 0.F, "\1", 1.F, 1.F,
                                          "\10\0\6\3abc\4", 1.F, 2.F, 0.5F, 0.F, "\4'Hi'"));
    EXPECT_EQ(Objects(file, "", IMPF_CHECK | IMPF_READ),
              (Lines{"polyline 1,0 3,2", R"(text 3,4 "'Hi'" height=0.5)"}));
    EXPECT_EQ(attributes_.at(1), "line=FF0000");
    EXPECT_EQ(attributes_.at(2), R"(face="KT ABC" word=104 pitch=22 ratio=1 align=102 fill=FF0000 style=1)");

    // One byte less cuts the last string short of its length.
    ExpectFailure(file.substr(0, file.size() - 1), KTI_BAD_FORMAT);
    ExpectFailure(Binary("\11"), KTI_BAD_FORMAT);
}

TEST_F(Plot, DeliversTheOpenPolylineBeforeAFormatError) {
    // Each of these fails as the third line: a command of one letter or an unknown one, a missing
    // number, text or name, and a line of blanks, which unlike an empty line does not end the
    // file.
    for (const std::string line : {"M 1 2", "XX 1 2", "PA 1", "PS 1 2 0.5 0\r", "SS ", "   "}) {
        EXPECT_EQ(Import("MA 0 0\nPA 1 1\n" + line + "\nPA 2 2\n", "", IMPF_CHECK | IMPF_READ),
                  KTI_BAD_FORMAT);
        // No end record follows, although the polyline gathered so far has been delivered.
        EXPECT_EQ(records_, (Lines{"begin", "polyline 0,0 1,1"})) << line;
        EXPECT_TRUE(host_.messages.at(0).text.ends_with(" Line 3")) << line;
        EXPECT_EQ(host_.TakeMessageIds().size(), 1u);
    }
}

TEST_F(Plot, HearsCancelWhileAPolylineGrows) {
    std::string file = "SS 'absent'\nPS 0 0 1 0 'a'\nMA 0 0\n";
    // Long enough that the status dialog's turn comes while it is read.
    for (int i = 0; i < 3'000'000; ++i) file += "PA 1 1\n";
    // Which would deliver the polyline, were Cancel not heard before.
    file += "XX\n";
    // The message is posted, not sent, so Cancel takes effect only when the status dialog next
    // handles its messages, after this record has been accepted.
    on_record_ = [&](const DrawingRecord& record) {
        return record.type != DR_TEXT || PostMessage(Dialog("KTISTATUSDLG"), WM_COMMAND, IDCANCEL);
    };
    EXPECT_EQ(Import(file, "", IMPF_READ | IMPF_STATUS), IMPR_CANCELLED);
    EXPECT_EQ(records_.size(), 2u);  // Its dump is long.
    EXPECT_EQ(records_.back(), R"(text 0,0 "a" height=1)");
}

TEST_F(Plot, ChecksForAFirstObject) {
    for (const char* file : {"SP 1\nSS 'A'\nSC 1 1\n", "102759\nPA 1 1\n", "PA 1"})
        EXPECT_EQ(Import(file, "", IMPF_CHECK), IMPR_WRONGTYPE) << file;
    // As the first object, a draw without its second number gives another error than the same line
    // gives after a good draw.
    ExpectFailure("PA 1", KTI_CANNOT_OPEN);
}

TEST_F(Plot, TakesSymbolFacesFromTheEngine) {
    // One glyph that reaches from -7 to 35.
    const std::string path = host_.WriteFile("TALL.SYM", Bytes("SYMA\0\5\2", "\0\xF9\3", "\0\x23\2"));
    host_.SetProfile("Typefaces,KFESYM", "Tall:Bold", path + ";R;F");
    // The first name matches the engine's face despite its directory and its lower case; the
    // second, with its trailing dot, does not, and falls back to a KT face with the height
    // unchanged.
    const char* file = "SS 'C:\\x\\tall'\nPS 0 0 1 0 'A'\nSS 'tall.'\nPS 0 0 1 0 'A'\n";
    EXPECT_EQ(Objects(file), (Lines{R"(text 0,0 "A" height=2)", R"(text 0,0 "A" height=1)"}));
    EXPECT_TRUE(attributes_.at(1).starts_with(R"(face="Tall" word=6107 pitch=11 ratio=1)")) << attributes_[1];
    EXPECT_TRUE(attributes_.at(2).starts_with(R"(face="KT TALL" word=104 pitch=22)")) << attributes_[2];
    EXPECT_TRUE(host_.messages.empty());

    // A file that is no library and a library that is no engine give different warnings. Either
    // way the import goes on with the fallback face, and it warns once although the file names two
    // symbols.
    const std::pair<std::string, uint16_t> impostors[] = {{path, 14601}, {PackageFile("KTIBLN2.DLL"), 14602}};
    for (const auto& [library, warning] : impostors) {
        WritePrivateProfileString(kMakerSection, "KFESYM2.DLL", library, kWinIni);
        EXPECT_EQ(Objects(file).at(0), R"(text 0,0 "A" height=1)");
        EXPECT_EQ(host_.messages.at(0).flags, MSG_WARNING);
        EXPECT_EQ(host_.TakeMessageIds(), std::vector{warning});
    }
}

TEST_F(Plot, ReadsAndRemembersPens) {
    const char* file = "SP 3\nPA 1 1\nSP 0\nPA 1 1\nSP 18\nPA 1 1\n";
    host_.SetProfile(kSection, "Pen1", "0;0;0;0;0;0;");
    // The fields are red, green, blue, style, width and a dash count with its dashes. Colours are
    // held to 0 to 255, so 300 becomes 255 and -5 becomes 0, and of the 11 dashes ten are kept.
    // Pen 18 draws with the entry of pen 2, 16 below it.
    const char* pens = "Pen3=300;-5;0;0;0.1;0;,Pen2=0;0;9;0;0;11;1;2;3;4;5;6;7;8;9;10;11";
    host_.OnDialog("PLTOPTIONSDLG", [](const Prompt&) { return IDOK; });
    Objects(file, pens, IMPF_READ | IMPF_OPTIONS);
    EXPECT_EQ(attributes_, (Lines{"", "line=FF0000 width=0.1", "line=FFFFFF style=1",
                                  "line=000009 dashes=(1 2 3 4 5 6 7 8 9 10)", ""}));
    EXPECT_EQ(host_.GetProfile(kSection, "Pen3"), "255;0;0;0;0.100000;0;");
    // Pen 1 was saved as plain black, which is its default, so its entry is cleared rather than
    // written again.
    EXPECT_EQ(host_.GetProfile(kSection, "Pen1"), "");

    Objects(file);
    EXPECT_EQ(attributes_.at(3), "line=000009 style=-1 dashes=(1 2 3 4 5 6 7 8 9 10)");
    Objects(file, "Defaults=1");
    EXPECT_EQ(attributes_.at(1), "line=00FF00");
}

TEST_F(Plot, RefusesBadPens) {
    // The import returns KTI_BAD_OPTIONS for each of these; it is the message that tells a bad
    // number or width from a pen with missing or unreadable fields.
    const std::pair<const char*, uint16_t> cases[] = {
        {"Pen3=0;x;0;0;0;0;", 2006},
        {"Pen3=0;0;0;0;0.6;0;", 2005},
        {"Pen3=0;0;0;0;0;", KTI_BAD_OPTIONS},
        {"Pen3=0;0;0;-1;0;2;0.1;x", KTI_BAD_OPTIONS},
    };
    for (const auto& [options, message] : cases) {
        EXPECT_EQ(Import("PA 1 1\n", options), KTI_BAD_OPTIONS) << options;
        EXPECT_EQ(host_.TakeMessageIds(), std::vector{message}) << options;
    }
}

TEST_F(Plot, EditsPensInThePalette) {
    run_.callbacks.LineAttributeDialog = [](HWND, LineAttributes* pen) -> BOOL {
        pen->style = LinePattern::kDot;
        return 1;
    };
    host_.OnDialog("PLTWIDTHDLG", [](const Prompt& prompt) {
        // Two of the four entries are refused, as the two message boxes show; the last one is
        // accepted with its blank and its unit, and gives pen 2 its 0.25.
        const char* entries[] = {" ", "0.6", "0,25", " 0.25 in"};
        SetDlgItemText(prompt.window, 120, entries[prompt.attempt]);
        return IDOK;
    });
    host_.OnDialog("PLTOPTIONSDLG", [](const Prompt& prompt) {
        // Each pen has two cells, counted from 0, so 1 is the second cell of pen 1, while 2 and 3
        // are the style and the width of pen 2. The click on 100 in between leaves pen 1 plain
        // black.
        SendMessage(prompt.window, 101, PLN_ACTIVATE, 1);
        ClickControl(prompt.window, 100);
        SendMessage(prompt.window, 101, PLN_ACTIVATE, 2);
        SendMessage(prompt.window, 101, PLN_ACTIVATE, 3);
        return IDOK;
    });
    Objects("PA 1 1\nSP 2\nPA 1 1\n", "", IMPF_READ | IMPF_OPTIONS);
    EXPECT_EQ(attributes_, (Lines{"", "line=000000", "line=0000FF style=2 width=0.25", ""}));
    EXPECT_EQ(host_.Shown(Prompt::kMessageBox), Lines(2, "Pen width must be >= 0.0 and <= 0.5"));
}

TEST_F(Plot, FileInfoFindsThePensAndTheExtents) {
    host_.OnDialog("PLTOPTIONSDLG", [&](const Prompt& prompt) {
        ClickControl(prompt.window, 102);
        const HWND info = Dialog("PLTINFODLG");
        EXPECT_EQ(GetDlgItemText(info, 111), "8.000000");
        EXPECT_EQ(GetListCount(GetDlgItem(info, 114)), 2);
        EXPECT_EQ(GetListItemText(GetDlgItem(info, 114), 1), "Pen 12");
        ClickListItem(info, 114, 1);
        // Choosing pen 12 in the list selects its first cell in the palette: (12 - 1) * 2 = 22.
        EXPECT_EQ(SendDlgItemMessage(prompt.window, 101, PLM_GETSEL), 22);
        return IDOK;
    });
    Objects("SC 2 2\nSP 12\nMA 1 2\nPA 3 4\n", "", IMPF_CHECK | IMPF_READ | IMPF_OPTIONS);
    // The extents are those of the scaled points: 1,2 and 3,4 become 2,4 and 6,8. They reach the
    // begin record because the File Info pass has already gathered them.
    EXPECT_EQ(records_, (Lines{"begin extents=[2 8 6 4]", "polyline 2,4 6,8", "end"}));
}

}  // namespace
}  // namespace varnholt::test
