/*
 * Runs the file, clipboard and undo commands of a shown worksheet window and checks the cells,
 * messages and clipboard that they leave. A test first registers how dialogs and message boxes are
 * answered, because a command asks for the answers while it runs. Cells are compared as a dump in
 * which | parts columns and a line end parts rows. Running the undo command a second time redoes
 * the change, so some tests go to and fro between two states.
 */
#include "platform/kernel/fault_injection.h"
#include "platform/windowing/clipboard.h"
#include "platform/windowing/file_dialogs.h"
#include "tests/worksheet/shown_worksheet.h"
#include "worksheet/shell/strings.h"

namespace varnholt::test {
namespace {

using namespace worksheet;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kText[] = "text/plain";
constexpr char kSylk[] = "application/x-sylk";
constexpr char kOfficeSylk[] = "application/x-openoffice-sylk;windows_formatname=\"Sylk\"";

class FileCommands : public ShownWorksheet {
  protected:
    void ShowFile(const std::string& path) {
        Show();
        document = wks->wksLoadFile(kCaller, frame, path.c_str(), 0);
        wks->wksAssociate(window, document);
    }

    // The path goes unchanged into the name field of the dialog that the command opens, so a
    // caller may also pass several quoted names in one string.
    void RunWithFile(uint16_t command, const std::string& path) {
        host.OnDialog(command == IDM_WKS_SAVEAS ? "10171" : "VLIMULTIFILEOPENORD",
                      [path](const Prompt& prompt) {
                          SetDlgItemText(prompt.window, kFileDialogName, path);
                          return IDOK;
                      });
        Run(command);
    }

    static void MarkAll() { PressKey(VK_SPACE, FCONTROL | FSHIFT); }

    // The menu is loaded afresh, so the window is first sent the message that precedes the opening
    // of a popup; it then sets the undo item for its present state.
    std::string UndoLabel() const {
        const HMENU edit = GetSubMenu(LoadMenu(wks.library().handle(), kWorksheetMenu), 1);
        SendMessage(window, WM_INITMENUPOPUP, edit, 1);
        return GetMenuString(edit, IDM_WKS_UNDO);
    }

    // The column widths of the used columns, as a copy gives them.
    std::string Widths() const {
        // Copying overwrites the clipboard, and the click moves the active cell to the top left. A
        // test that goes on to paste must fill the clipboard and choose its cell again.
        MarkAll();
        Run(IDM_WKS_COPY);
        Click(grid, At(0, 0));
        const std::string sylk = ClipboardBytes(kSylk);
        // Width records come before format records, so the part from the first F;W to the first
        // F;F is the widths alone, such as F;W1 2 9 for columns 1 to 2 at width 9.
        return sylk.substr(sylk.find("F;W"), sylk.find("F;F") - sylk.find("F;W"));
    }
};

TEST_F(FileCommands, OpenReplacesTheCellsAndTheType) {
    ShowFile(host.WriteFile("a.dat", "1,2\r\n"));
    const std::string lines = "3\r\n";
    RunWithFile(IDM_WKS_OPEN, host.WriteFile("b.txt", lines));
    EXPECT_EQ(wks.Dump(document), "3");
    EXPECT_EQ(GetWindowText(window), "b.txt");
    EXPECT_FALSE(wks->wksIsDirty(document));

    // Saving a changed sheet that came from a .txt file opens the Save As dialog and leaves the
    // file's bytes as they were.
    wks.Fill(document, "4");
    Run(IDM_WKS_SAVE);
    EXPECT_EQ(host.Shown(Prompt::kModalDialog).back(), "10171");
    EXPECT_EQ(ReadFile(host.Path("b.txt")), lines);
    RunWithFile(IDM_WKS_SAVEAS, host.Path("New Name"));
    EXPECT_EQ(GetWindowText(window), "New Name.dat");
}

TEST_F(FileCommands, OpenSwitchesToTheDocumentThatHoldsTheFile) {
    const std::string file = host.WriteFile("a.dat", "1\r\n");
    const HWKS holder = wks->wksLoadFile(kCaller, frame, file.c_str(), 0);
    for (const auto& [answer, cells] : {std::pair{IDNO, "2"}, {IDYES, "1"}}) {
        // The sheet is dirty again in both rounds, so opening its file asks first. No keeps the 2,
        // Yes brings the file's 1 back.
        wks.Fill(holder, "2");
        Show();
        host.message_box_answer = answer;
        RunWithFile(IDM_WKS_OPEN, file);
        EXPECT_EQ(wks.Dump(holder), cells);
        EXPECT_EQ(GetWindowText(window), "a.dat");
        EXPECT_EQ(wks.LockCount(document), 1);
    }
    // One lock comes from the load above and four more from the two rounds.
    EXPECT_EQ(wks.LockCount(holder), 5);
}

TEST_F(FileCommands, AFileThatCannotBeReadLeavesTheDocumentAsItWas) {
    const std::string file = host.WriteFile("a.slk", "ID;PWKS\r\nC;Y1;X1;K1\r\nE\r\n");
    const HWKS holder = wks->wksLoadFile(kCaller, frame, file.c_str(), 0);
    wks.Fill(holder, "2");
    host.WriteFile("a.slk", "no longer a table");
    // The contents no longer fit the extension, so a type is asked for; cancelling there makes the
    // reading fail after the replacement was agreed to.
    host.OnDialog("VLITYPEDLG", [](const Prompt&) { return IDCANCEL; });
    Show();
    host.message_box_answer = IDYES;
    RunWithFile(IDM_WKS_OPEN, file);
    EXPECT_EQ(host.Shown(Prompt::kMessageBox).at(0),
              "Replace worksheet document '" + file + "' with file contents?");
    EXPECT_EQ(wks.Dump(holder), "2");
    EXPECT_EQ(wks.FileName(holder), file);
    EXPECT_TRUE(wks->wksIsDirty(holder));
    EXPECT_EQ(wks->wksSaveFile(frame, holder, nullptr), kSaved);
    EXPECT_EQ(ReadFile(file).substr(0, 9), "ID;PWKS\r\n");
}

TEST_F(FileCommands, OpeningSeveralFilesStopsAtOneThatFailsAndKeepsThoseBefore) {
    const std::string first = host.WriteFile("a.dat", "1\r\n");
    // The cell of the file that fails goes with it.
    const std::string cut = host.WriteFile("b.slk", "ID;PWKS\r\nC;Y1;X1;K2\r\nC;Y1;X2;K\"open");
    const std::string third = host.WriteFile("c.dat", "3\r\n");
    ShowFile(host.WriteFile("own.dat", "7\r\n"));
    // The first file replaces the 7. The second gives a valid cell 2 before its open quote breaks
    // it off, and the third is not reached, so the 1 alone remains, with no single file to name it
    // after.
    RunWithFile(IDM_WKS_OPEN, '"' + first + "\" \"" + cut + "\" \"" + third + '"');
    EXPECT_EQ(host.TakeMessageIds().size(), 1);
    EXPECT_EQ(Dump(), "1");
    EXPECT_EQ(wks.FileName(document), "");
    EXPECT_TRUE(wks->wksIsDirty(document));
}

TEST_F(FileCommands, PasteAndMergeGiveASheetWithoutAFileNoType) {
    constexpr char kForeignSylk[] = "ID;POTHER\r\nC;Y1;X1;K5\r\nE\r\n";
    host.SetProfile(kApplicationName, "DataFileType", "65");
    const std::function<void()> fills[] = {
        [&] {
            SetClipboardBytes(kSylk, kForeignSylk);
            Run(IDM_WKS_PASTE);
        },
        [&] { RunWithFile(IDM_WKS_MERGE, host.WriteFile("b.slk", kForeignSylk)); },
    };
    for (const auto& fill : fills) {
        Show();
        fill();
        EXPECT_EQ(Dump(), "5");
        host.OnDialog("10171", [](const Prompt& prompt) {
            EXPECT_EQ(GetListSelection(GetDlgItem(prompt.window, kFileDialogTypes)), 0);
            return IDCANCEL;
        });
        Run(IDM_WKS_SAVE);
        EXPECT_EQ(host.Shown(Prompt::kModalDialog).back(), "10171");
        EXPECT_THAT(host.TakeMessageIds(), IsEmpty());
        EXPECT_EQ(host.GetProfile(kApplicationName, "DataFileType"), "65");
    }
}

TEST_F(FileCommands, MergeAddsAtTheActiveCellAndModifies) {
    const std::string own = host.WriteFile("a.dat", "1\r\n\r\n,,\r\n9,9\r\n");
    ShowFile(own);
    PressKey(VK_DOWN);
    PressKey(VK_RIGHT);
    // The active cell is row 1, column 1, counted from 0. The 2 and 3 land there and beside it,
    // the empty field keeps its place, and the 4 lands in row 2, column 2; the 9s below are not
    // touched.
    RunWithFile(IDM_WKS_MERGE, host.WriteFile("b.dat", "2,3\r\n,4\r\n"));
    EXPECT_EQ(wks.Dump(document), "1\n|2|3\n||4\n9|9");
    EXPECT_EQ(wks.FileName(document), own);
    EXPECT_TRUE(wks->wksIsDirty(document));

    host.message_box_answer = IDCANCEL;
    RunWithFile(IDM_WKS_OPEN, own);
    EXPECT_TRUE(wks->wksIsDirty(document));
}

TEST_F(FileCommands, ACancelledOpenStopsShortAndLeavesNoPath) {
    // Enough rows for the status dialog to appear, and to stop the reading, before the end is
    // reached.
    constexpr int kRows = 500'000;
    std::string lines;
    for (int row = 0; row < kRows; ++row) lines += "1\r\n";
    ShowFile(host.WriteFile("a.dat", "2\r\n"));
    host.OnDialog("VLISTATUSDLG", [](const Prompt&) { return IDCANCEL; });
    RunWithFile(IDM_WKS_OPEN, host.WriteFile("b.dat", lines));
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_READ_ABORTED));
    EXPECT_LT(wks.Extents(document).last_row, kRows - 1);
    EXPECT_EQ(wks.FileName(document), "");
    EXPECT_TRUE(IsWindowEnabled(frame));
}

TEST_F(FileCommands, CutAndPasteMoveABlock) {
    Show("1|a;b\n|2.5");
    MarkAll();
    Run(IDM_WKS_CUT);
    EXPECT_EQ(wks.Dump(document), "");
    EXPECT_THAT(ClipboardBytes(kSylk), HasSubstr("C;X2;K\"a;;b\"\r\n"));
    PressKey(VK_DOWN);
    PressKey(VK_RIGHT);
    Run(IDM_WKS_PASTE);
    EXPECT_EQ(wks.Dump(document), "\n|1|a;b\n||2.5");

    // The clipboard has to give the text even after the window that cut the block is gone.
    wks->wksDestroyWindow(window);
    EXPECT_EQ(ClipboardBytes(kText), "1\ta;b\n\t2.5\n");
    EXPECT_THAT(host.messages, IsEmpty());
}

TEST_F(FileCommands, PasteTakesAnotherProgramsTextAndSparesTheCellBelow) {
    Show("7|7\n7|7\n7|7");
    // The empty field before the tab clears the 7 in its place. The last line end starts no third
    // row, so the bottom 7s stay.
    SetClipboardBytes(kText, "1\tx\n\t2\n");
    Run(IDM_WKS_PASTE);
    EXPECT_EQ(wks.Dump(document), "1|x\n|2\n7|7");

    SetClipboardBytes("image/png", "picture");
    Run(IDM_WKS_PASTE);
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_CLIPBOARD_GONE));
}

TEST_F(FileCommands, PasteTakesTheCellsOfAnOfficeSuiteAsSylkAndOffersOursUnderItsName) {
    Show("7|7|7");
    // As an office suite puts a copied block there, text first.
    SetClipboardBytes(
        {{kText, "a\t1.50\n"},
         {kOfficeSylk, "ID;PSCALC3\r\nF;W1 1 20\r\nF;FF2R;C2\r\nC;X1;Y1;K\"a\"\r\nC;X2;K1.5\r\nE\r\n"}});
    host.OnDialog("10181", [](const Prompt& prompt) {
        const HWND list = GetDlgItem(prompt.window, 101);
        EXPECT_EQ(GetListItemText(list, 0), "Sylk");
        EXPECT_EQ(GetListItemText(list, 1), "Text");
        return IDCANCEL;
    });
    Run(IDM_WKS_PASTESPECIAL);
    Run(IDM_WKS_PASTE);
    // Both forms would show 1.50, so the cells do not tell which one was taken. The width of 20
    // stands in the SYLK alone and proves that it was preferred.
    EXPECT_EQ(Dump(), "a|1.50|7");
    EXPECT_EQ(Widths(), "F;W1 1 20\r\nF;W2 3 9\r\n");
    // Widths has just copied the sheet, so the clipboard now holds the worksheet's own block, with
    // the same bytes under both names.
    EXPECT_EQ(ClipboardBytes(kOfficeSylk), ClipboardBytes(kSylk));
    EXPECT_THAT(ClipboardBytes(kOfficeSylk), testing::StartsWith("ID;PWKS\r\n"));
    EXPECT_THAT(host.messages, IsEmpty());
}

// What the clipboard holds lands relative to the active cell, and what then falls beyond the sheet is left
// out.
TEST_F(FileCommands, PasteLeavesOutWhatFallsBeyondTheSheetAndSaysSo) {
    const auto text_at = [&](int32_t row, int32_t column) {
        char text[16] = "";
        wks->wksGetFormattedCell(document, row, column, text, sizeof text);
        return std::string(text);
    };
    Show();
    // Cells are placed by their distance from the top left of the block: columns 300 and 301 land
    // in 0 and 1, rows 1 and 2 in 2 and 3, counted from 0. All of these exist, so nothing is
    // reported.
    SetClipboardBytes(kSylk, "ID;POTHER\r\nC;Y1;X300;K1\r\nC;Y2;X301;K2\r\nE\r\n");
    Click(grid, At(0, 2));
    Run(IDM_WKS_PASTE);
    EXPECT_EQ(text_at(2, 0), "1");
    EXPECT_EQ(text_at(3, 1), "2");
    EXPECT_THAT(host.TakeMessageIds(), IsEmpty());

    // Of the 300 fields, c0 to c255 fit the sheet; the other 44 are left out with one message.
    std::string fields = "c0";
    for (int column = 1; column < 300; ++column) fields += "\tc" + std::to_string(column);
    SetClipboardBytes(kText, fields + "\n");
    Click(grid, At(0, 0));
    Run(IDM_WKS_PASTE);
    EXPECT_EQ(text_at(0, kLastColumn), "c255");
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_FILE_CLIPPED));
}

TEST_F(FileCommands, PasteCanBeUndoneAndRedone) {
    constexpr char kPasted[] = "5|7\n3|4|x";
    Show("1|2\n3|4");
    TypeText("5");
    PressKey(VK_RETURN);
    host.OnDialog("10181", [](const Prompt&) { return IDOK; });
    for (const uint16_t command : {IDM_WKS_PASTE, IDM_WKS_PASTESPECIAL}) {
        // Pasted from the second column on, the 7 lands above the 4 and the x in a new third
        // column, whose width becomes 20. The 4 stays because the block names no cell there.
        SetClipboardBytes(kSylk, "ID;POTHER\r\nF;W2 2 20\r\nC;Y1;X1;K7\r\nC;Y2;X2;K\"x\"\r\nE\r\n");
        Click(grid, At(1, 0));
        Run(command);
        EXPECT_EQ(Dump(), kPasted);
        EXPECT_THAT(UndoLabel(), testing::StartsWith("&Undo Paste\b"));
        Run(IDM_WKS_UNDO);
        EXPECT_EQ(Dump(), "5|2\n3|4");
        EXPECT_THAT(UndoLabel(), testing::StartsWith("&Redo Paste\b"));
        Run(IDM_WKS_UNDO);
        EXPECT_EQ(Dump(), kPasted);
        EXPECT_EQ(Widths(), "F;W1 2 9\r\nF;W3 3 20\r\n");
        Run(IDM_WKS_UNDO);
        EXPECT_EQ(Widths(), "F;W1 2 9\r\n");
    }
    EXPECT_THAT(host.messages, IsEmpty());
}

TEST_F(FileCommands, PasteSpecialOffersTheFormatsAndTheFiltersOptions) {
    constexpr uint16_t kFormatList = 101;
    constexpr uint16_t kSpaceDelimiter = 102;
    Show("a b");
    MarkAll();
    Run(IDM_WKS_COPY);
    wks.Fill(document, "1|2|3", 1);
    PressKey(VK_DOWN);
    host.OnDialog("10181", [](const Prompt& prompt) {
        EXPECT_EQ(GetListItemText(GetDlgItem(prompt.window, kFormatList), 0), "Sylk");
        // Text is chosen because SYLK would bring the copied text back as one cell; split at the
        // space, it fills two cells and leaves the 3.
        ClickListItem(prompt.window, kFormatList, 1);
        return IDOK;
    });
    host.OnDialog("TXTOPTIONSDLG", [](const Prompt& prompt) {
        ClickControl(prompt.window, kSpaceDelimiter);
        return IDOK;
    });
    Run(IDM_WKS_PASTESPECIAL);
    EXPECT_EQ(wks.Dump(document), "a b\na|b|3");
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(wks.Dump(document), "a b\n1|2|3");
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(wks.Dump(document), "a b\na|b|3");
}

TEST_F(FileCommands, ACancelledPasteSpecialLeavesTheFormerUndo) {
    // Cancelled in the choice of the format, or else in the filter's options.
    for (const int format_answer : {IDCANCEL, IDOK}) {
        Show("1|2\n3|4");
        MarkAll();
        Run(IDM_WKS_CLEAR);
        SetClipboardBytes(kText, "10,20,30\n40,50,60\n");
        host.OnDialog("10181", [=](const Prompt&) { return format_answer; });
        host.OnDialog("TXTOPTIONSDLG", [](const Prompt&) { return IDCANCEL; });
        Run(IDM_WKS_PASTESPECIAL);
        EXPECT_EQ(Dump(), "") << format_answer;
        EXPECT_THAT(UndoLabel(), testing::StartsWith("&Undo Clear\b")) << format_answer;
        Run(IDM_WKS_UNDO);
        EXPECT_EQ(Dump(), "1|2\n3|4") << format_answer;
    }
}

TEST_F(FileCommands, UndoOfAPasteTakesBackTheWidthsAndFormatsOfColumnsWithoutPastedCells) {
    Show("1|2|3|4|5|6");
    // The single cell lies in column 1, but the block also sets the widths of columns 1 to 5 and
    // two decimals for column 4. Undo has to remember all of these columns.
    SetClipboardBytes(kSylk, "ID;POTHER\r\nF;W1 5 20\r\nF;FF2G;C4\r\nC;Y1;X1;K7\r\nE\r\n");
    Run(IDM_WKS_PASTE);
    EXPECT_EQ(Dump(), "7|2|3|4.00|5|6");
    EXPECT_EQ(Widths(), "F;W1 5 20\r\nF;W6 6 9\r\n");
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(Dump(), "1|2|3|4|5|6");
    EXPECT_EQ(Widths(), "F;W1 6 9\r\n");
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(Dump(), "7|2|3|4.00|5|6");
    EXPECT_EQ(Widths(), "F;W1 5 20\r\nF;W6 6 9\r\n");
}

TEST_F(FileCommands, APasteWithoutMemoryLosesNoCellThatUndoCannotBringBack) {
    constexpr char kCells[] = "1|2\n3|4";
    Show(kCells);
    host.message_answer = MSGR_STOP;
    int successes = 0;
    // Each round lets one more allocation succeed before the next one fails. A fault that has
    // struck is no longer armed, so the loop ends with the first paste that gets by without
    // meeting it.
    for (bool struck = true; struck; ++successes) {
        SetClipboardBytes(kText, "5\t6\n7\n");
        allocation_fault.FailAfter(successes);
        Run(IDM_WKS_PASTE);
        struck = !allocation_fault.IsArmed();
        // Disarmed here so that the fault cannot hit the dump or the undo.
        allocation_fault.Disarm();
        if (Dump() != kCells) Run(IDM_WKS_UNDO);
        ASSERT_EQ(Dump(), kCells) << successes;
    }
    EXPECT_THAT(host.TakeMessageIds(), testing::Contains(IDS_CONTINUE_WITHOUT_UNDO));
}

TEST_F(FileCommands, RowsTooFarApartForTextStayOnTheClipboardAsSylk) {
    Show("1");
    // The row counts from 0, so 33554433 is written as Y33554434. As text the gap would need a
    // line end for every empty row, while SYLK just names the row.
    wks.Fill(document, "2", (1 << 25) + 1);
    MarkAll();
    Run(IDM_WKS_COPY);
    EXPECT_EQ(ClipboardBytes(kText), "");
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].flags, kFailingError);
    EXPECT_THAT(host.messages[0].text, HasSubstr("too long to be pasted as text"));
    wks->wksDestroyWindow(window);
    EXPECT_THAT(ClipboardBytes(kSylk), HasSubstr("C;Y33554434;X1;K2\r\n"));
}

TEST_F(FileCommands, CutLeavesABlockThatIsTooLargeToCopy) {
    Show("1\n" + std::string(70'000, 'x'));
    MarkAll();
    Run(IDM_WKS_CUT);
    EXPECT_THAT(host.messages.at(0).text, HasSubstr("larger than 64k"));
    // The cells may be cleared only once the copy has succeeded; otherwise they would be in
    // neither place.
    EXPECT_EQ(wks.Extents(document).last_row, 1);
    EXPECT_THAT(EnumClipboardFormats(), IsEmpty());
}

}  // namespace
}  // namespace varnholt::test
