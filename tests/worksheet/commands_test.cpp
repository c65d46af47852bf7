/*
 * Drives the worksheet window as a user would, through menu commands, keys, mouse and dialogs, and
 * compares the resulting cells as text with | between columns. Show sets up the window and its
 * document, RunDialog runs a command and fills in the dialog it opens, and the host records the
 * messages. Many tests end with an undo, which must bring back the cells as they were. Others make
 * allocations fail at successive points, so that a command either completes or leaves the cells
 * alone.
 */
#include "platform/kernel/fault_injection.h"
#include "tests/worksheet/shown_worksheet.h"

namespace varnholt::test {
namespace {

using namespace worksheet;
using testing::ElementsAre;
using Commands = ShownWorksheet;

// Returns a dialog step that clicks first and then writes the texts, in order of control id. It
// holds its own copies, so it can run after the arguments are gone.
std::function<void(HWND)> Fields(std::map<uint16_t, std::string> texts, std::vector<uint16_t> clicks = {}) {
    return [=](HWND dialog) {
        for (const uint16_t id : clicks) ClickControl(dialog, id);
        for (const auto& [id, text] : texts) SetDlgItemText(dialog, id, text);
    };
}

// Gives rows in descending order, the reverse of what a sort produces: Countdown(3) is "3\n2\n1".
std::string Countdown(int rows) {
    std::string cells = std::to_string(rows);
    while (--rows > 0) cells += '\n' + std::to_string(rows);
    return cells;
}

TEST_F(Commands, FormatsMoveWithWholeColumnsAndComeBackOnUndo) {
    Show("1|1234.5");
    PressKey(VK_RIGHT);
    RunDialog(IDM_WKS_NUMERICFORMAT, "10175", Fields({{107, "10"}}));
    RunDialog(IDM_WKS_COLUMNWIDTH, "10174", Fields({{100, "121"}}));
    // Ten digits and a width of 121 are both refused. The ids are taken here so that later checks
    // start from an empty list.
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_BAD_DIGITS, IDS_BAD_WIDTH));
    RunDialog(IDM_WKS_NUMERICFORMAT, "10175", [](HWND dialog) {
        Fields({{107, "2"}}, {104, 106})(dialog);
        EXPECT_EQ(GetDlgItemText(dialog, 109), "$d,ddd.dd   ");
    });
    // Row -1 is the heading, so this marks all of column A. Deleting it moves B into its place,
    // and the format has to come along.
    Click(grid, At(0, -1));
    Run(IDM_WKS_DELETE);
    EXPECT_EQ(Dump(), "$1,234.50");
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(Dump(), "1|$1,234.50");
    RunDialog(IDM_WKS_COLUMNWIDTH, "10174", Fields({}, {103}));
    PressKey(VK_LEFT);
    // The hidden column must not take the cursor, even though the left key was pressed.
    EXPECT_EQ(Reference(), "B:1");
}

TEST_F(Commands, AWidthOrAFormatThatTheFileKeepsModifiesTheDocument) {
    const auto drag = [&] {
        const int y = At(0, -1).y;
        // The left edge of column 1 is the border of column 0; pulling it 40 to the right widens
        // column 0.
        MouseDown(grid, {View().ColumnLeft(1), y});
        MouseUp(grid, {View().ColumnLeft(1) + 40, y});
    };
    const struct {
        const char* change;
        std::function<void()> make;
        bool modifies;
    } cases[] = {
        {"width", [&] { RunDialog(IDM_WKS_COLUMNWIDTH, "10174", Fields({{100, "12"}})); }, true},
        {"dragged width", drag, true},
        {"format", [&] { RunDialog(IDM_WKS_NUMERICFORMAT, "10175", Fields({}, {101})); }, true},
        {"alignment", [&] { RunDialog(IDM_WKS_ALIGNMENT, "10176", Fields({}, {103})); }, true},
        {"hidden", [&] { RunDialog(IDM_WKS_COLUMNWIDTH, "10174", Fields({}, {103})); }, false},
    };
    for (const auto& c : cases) {
        Show();
        // The window gets a document read from a file, which starts out unmodified, so the flag
        // checked below can come only from the change under test.
        document = wks->wksLoadFile(kCaller, frame, host.WriteFile("a.dat", "1\r\n").c_str(), 0);
        wks->wksAssociate(window, document);
        c.make();
        EXPECT_EQ(wks->wksIsDirty(document), c.modifies) << c.change;
        host.message_box_answer = IDCANCEL;
        SendMessage(window, WM_CLOSE);
        // Cancel keeps the window open if closing asks about changes. An unmodified document
        // closes without that answer mattering, so the window's survival must match the flag.
        EXPECT_EQ(IsWindow(window), c.modifies) << c.change;
    }
}

TEST_F(Commands, InsertAsksForTheDirectionAndBeforeLosingCells) {
    Show("1|2\n3|4");
    Click(grid, At(0, 0), FCONTROL);
    RunDialog(IDM_WKS_INSERT, "10173", Fields({}, {101}));
    EXPECT_EQ(Dump(), "|1|2\n3|4");
    // A cell in the last row has nowhere to go when cells shift down, which is what brings up the
    // question. The 3 in row 1 then ends in row 2, the new last row.
    wks.Fill(document, "5", kLastRow);
    RunDialog(IDM_WKS_INSERT, "10173");
    EXPECT_THAT(host.Shown(Prompt::kMessageBox), ElementsAre("Rows will be lost.  Proceed anyway?"));
    EXPECT_EQ(wks.Extents(document).last_row, 2);
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(wks.Extents(document).last_row, kLastRow);
}

TEST_F(Commands, TheShiftDialogEndsWithTheChosenDirection) {
    auto* const procedure = wks.library().Find<LRESULT(const Message&)>("WKSSHIFTDLGPROC");
    // The library's own dialog procedure runs on a layout built here, so the ids 100, 101, IDOK
    // and IDCANCEL must be the ones it handles.
    const DialogTemplate layout{
        "10172", "Delete",
        Column({RadioButton(100, "Shift cells &up"), RadioButton(101, "Shift cells &left"),
                DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel")})};
    const struct {
        uint16_t click;
        int button;
        int ended;
    } cases[] = {{0, IDOK, 1}, {100, IDOK, 1}, {101, IDOK, 2}, {101, IDCANCEL, 0}};
    // A click of 0 stands for none and shows the preset direction: OK then ends with 1, as for up.
    // Cancel gives 0 even after left was chosen.
    for (const auto& c : cases) {
        host.OnDialog("10172", [&](const Prompt& prompt) {
            if (c.click) ClickControl(prompt.window, c.click);
            return c.button;
        });
        EXPECT_EQ(DialogBox(GetProgramModule(), layout, frame, procedure), c.ended) << c.click;
    }
}

TEST_F(Commands, SortLeavesTheHeadingAndUsesTheSecondKey) {
    Show("k|v\n2|a\n1|b\n1|c");
    // Column C lies outside the two used columns and row 5 outside the four used rows, so both
    // attempts are refused and nothing moves.
    RunDialog(IDM_WKS_SORT, "10177", Fields({{101, "C"}}));
    RunDialog(IDM_WKS_SORT, "10177", Fields({{112, "5"}}));
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_BAD_SORT_COLUMN, IDS_BAD_SORT_ROW));
    RunDialog(IDM_WKS_SORT, "10177", [](HWND dialog) {
        SetFocus(GetDlgItem(dialog, 112));
        Fields({{112, ""}}, {105, 109})(dialog);
        SetFocus(GetDlgItem(dialog, 101));
    });
    // The rows with key 1 stood as b, c. Their reversal shows that the second key is used, and in
    // descending order.
    EXPECT_EQ(Dump(), "k|v\n1|c\n1|b\n2|a");
}

TEST_F(Commands, SortProposesTheUsedRowsOfAMarkedColumn) {
    Show("3\n1\n2");
    Click(grid, At(0, -1));
    // The dialog is accepted as it opens, so the rows it proposes decide what is sorted.
    RunDialog(IDM_WKS_SORT, "10177");
    EXPECT_EQ(Dump(), "1\n2\n3");
}

TEST_F(Commands, UndoRestoresACancelledSort) {
    Show(Countdown(101));
    // Answering dialog 3199 while the sort is under way stops it. The frame must be enabled again
    // afterwards, and undo must give the starting order whatever had been moved by then.
    host.OnDialog("3199", [](const Prompt&) { return IDOK; });
    RunDialog(IDM_WKS_SORT, "10177");
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_SORT_ABORTED));
    EXPECT_TRUE(IsWindowEnabled(frame));
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(Dump(), Countdown(101));
}

TEST_F(Commands, SortASparseRangeOfAnyLengthAndTakeItBack) {
    Show("2|20\n|30");
    wks.Fill(document, "1|10", kLastRow);
    RunDialog(IDM_WKS_SORT, "10177");
    EXPECT_THAT(host.messages, testing::IsEmpty());
    const auto cells = [&](int32_t row) {
        std::string text;
        for (const int32_t column : {0, 1}) {
            char buffer[kNumberTextSize];
            text += (column ? "|" : "") +
                    std::string(
                        wks->wksGetFormattedCell(document, row, column, buffer, sizeof buffer) ? buffer : "");
        }
        return text;
    };
    // The row without a key goes last, and the row from the far end of the sheet closes up with
    // the others.
    EXPECT_EQ(Dump(), "1|10\n2|20\n|30");
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(wks.Extents(document), (UsedExtents{0, 0, 1, kLastRow}));
    EXPECT_EQ(cells(0) + "," + cells(1) + "," + cells(kLastRow), "2|20,|30,1|10");
}

TEST_F(Commands, ASortWithoutMemoryLeavesTheCellsAndTheFormerUndo) {
    Show("3|30\n1|10\n2|20");
    // Gives the undo command something to hold, so the loop can tell whether a failed sort
    // discards it.
    RunDialog(IDM_WKS_TRANSFORM, "10179", Fields({{101, "c=a*2"}, {102, "1"}, {103, "3"}}));
    const std::string before = Dump();
    const HMENU edit = GetSubMenu(LoadMenu(wks.library().handle(), kWorksheetMenu), 1);
    const auto undo_label = [&] {
        // The window updates its menu label on this message, so it has to be sent before the label
        // is read.
        SendMessage(window, WM_INITMENUPOPUP, edit, 1);
        return GetMenuString(edit, IDM_WKS_UNDO);
    };
    host.message_answer = MSGR_STOP;
    // Each round lets one more allocation succeed before the failure. The loop ends with the first
    // sort that changes the cells; the limit of 1000 keeps it from running on if none does.
    for (int successes = 0; Dump() == before && successes < 1000; ++successes) {
        allocation_fault.FailAfter(successes);
        RunDialog(IDM_WKS_SORT, "10177");
        allocation_fault.Disarm();
        if (Dump() == before) {
            EXPECT_THAT(undo_label(), testing::StartsWith("&Undo Transform")) << successes;
        }
    }
    EXPECT_THAT(host.TakeMessageIds(), testing::Contains(IDS_NO_GLOBAL_MEMORY));
    EXPECT_EQ(Dump(), "1|10|2\n2|20|4\n3|30|6");
    // The successful sort has replaced the transform as the thing to undo, so the computed column
    // stays.
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(Dump(), before);
}

TEST_F(Commands, SurviveTheDocumentsDestruction) {
    Show(Countdown(600));
    // Ends the caller's use of the library from inside the running transform, so the code that
    // resumes after the dialog finds its document and window gone.
    host.OnDialog("3199", [&](const Prompt&) { return wks->wksDone(kCaller), 0; });
    RunDialog(IDM_WKS_TRANSFORM, "10179", Fields({{101, "b=a"}, {103, "600"}}));
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Commands, TransformSkipsRowsWithoutNumbersAndSumsUpErrors) {
    Show("1|2\n1|0\n|1|kept\n3e38|.1");
    RunDialog(IDM_WKS_TRANSFORM, "10179", Fields({{102, "0"}}));
    RunDialog(IDM_WKS_TRANSFORM, "10179", Fields({{101, "a+b"}}));
    RunDialog(IDM_WKS_TRANSFORM, "10179", Fields({{101, "c=a/b"}, {102, "1073741824"}, {103, "1"}}));
    // The limits are given in reverse and reach far past the data, yet all four rows are handled.
    // Row 3 has no number in a, so its text stays. In the last row 3e38 / 0.1 is 3e39, above the
    // largest float of about 3.4e38.
    EXPECT_EQ(Dump(), "1|2|0.5\n1|0|ERROR\n|1|kept\n3E+38|0.1|OVERFLOW");
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_BAD_ROW, IDS_BAD_DESTINATION, IDS_MATH_ERROR_2,
                                                   IDS_ROW_OVERFLOW, IDS_MATH_SUMMARY));
}

TEST_F(Commands, MathErrorsShowTheArgumentsThatTheirNamesTake) {
    Show("|1\n|1");
    for (const int32_t row : {0, 1}) {
        // The infinities are written through the entry point as floats: positive in row 1 for max
        // and sum, negative in row 2 for min, so that each result is infinite.
        const float infinite = row == 0 ? INFINITY : -INFINITY;
        wks->wksSetCell(document, row, 0, &infinite, CellKind::kNumber);
    }
    // The ranges of min and max are named as those of two arguments: the last value and the count show.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"c=max(a..b)", "1", "MATH ERROR:  max(1,2)\r\nOverflow error\r\nRow 1"},
        {"c=min(a..b)", "2", "MATH ERROR:  min(1,2)\r\nOverflow error\r\nRow 2"},
        {"c=sum(a..b)", "1", "MATH ERROR:  sum(1)\r\nOverflow error\r\nRow 1"},
        {"c=max(a,b)", "1", "MATH ERROR:  max(Inf,1)\r\nOverflow error\r\nRow 1"},
    };
    for (const auto& [formula, row, text] : cases) {
        RunDialog(IDM_WKS_TRANSFORM, "10179", Fields({{101, formula}, {102, row}, {103, row}}));
        ASSERT_EQ(host.messages.size(), 2) << formula;
        EXPECT_EQ(host.messages.front().text, text);
        host.messages.clear();
    }
}

TEST_F(Commands, ALackOfMemoryInsideADialogIsReported) {
    Show("1");
    RunDialog(IDM_WKS_NUMERICFORMAT, "10175", [](HWND dialog) {
        SetDlgItemText(dialog, 107, "9");
        // Armed only once the dialog is open and filled in, so the failure falls within the
        // handling of the click.
        allocation_fault.FailAfter(0);
        ClickControl(dialog, 102);
    });
    allocation_fault.Disarm();
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_NO_GLOBAL_MEMORY));
}

TEST_F(Commands, StatisticsShowsAndCopiesItsResults) {
    Show("1\n2\n3\ntext");
    PressKey(VK_SPACE, FCONTROL);
    std::vector<std::string> shown;
    RunDialog(IDM_WKS_STATISTICS, "10178", [&](HWND dialog) {
        // Read before the clicks, so these are the values the dialog opened with. The text row is
        // left out: 1, 2 and 3 give a count of 3 and a sum of 6.
        for (uint16_t id = 107; id <= 112; ++id) shown.push_back(GetDlgItemText(dialog, id));
        Fields({}, {101, 113})(dialog);
    });
    EXPECT_THAT(shown, ElementsAre("3", "6", "2", "1", "1", "3"));
    EXPECT_THAT(ClipboardBytes("text/plain"), testing::StartsWith("6\tSum"));
}

TEST_F(Commands, ALackOfMemoryLosesNoCellThatUndoCannotBringBack) {
    Show("1|a\n2|b");
    PressKey(VK_SPACE, FSHIFT);
    // Declines the offer to continue without undo. A delete that cannot be taken back must then
    // not happen, and the loop goes on until there is memory for both.
    host.message_answer = MSGR_STOP;
    for (int successes = 0; Dump() == "1|a\n2|b" && successes < 1000; ++successes) {
        allocation_fault.FailAfter(successes);
        Run(IDM_WKS_DELETE);
        allocation_fault.Disarm();
    }
    EXPECT_THAT(host.TakeMessageIds(), testing::Contains(IDS_CONTINUE_WITHOUT_UNDO));
    EXPECT_EQ(Dump(), "2|b");
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(Dump(), "1|a\n2|b");
}

}  // namespace
}  // namespace varnholt::test
