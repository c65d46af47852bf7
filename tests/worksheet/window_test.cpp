/*
 * Drives a worksheet window with keys, clicks and commands, and checks the outcome through the
 * document's dump, the reference box, the menu texts and the messages shown. The fixture's Show
 * must come first, since it creates the document, window and grid that the other helpers use.
 * Steps within a test build on the active cell, marks and undo state left by the ones before, so
 * their order matters.
 */
#include "tests/worksheet/shown_worksheet.h"
#include "worksheet/window/up_down.h"

namespace varnholt::test {
namespace {

using namespace worksheet;
using testing::ElementsAre;
using Window = ShownWorksheet;

TEST_F(Window, HoldsALockAndGoesWithItsDocument) {
    Show();
    EXPECT_EQ(GetWindowText(window), "Sheet1");
    EXPECT_EQ(wks.LockCount(document), 2);
    const HWKS other = wks.Create("5");
    EXPECT_TRUE(wks->wksAssociate(window, other));
    EXPECT_EQ(GetDlgItemText(grid, kEditLine), "5");
    // Moving the window to the other document gives back the one lock it held on the first.
    EXPECT_EQ(wks.LockCount(document), 1);
    EXPECT_TRUE(wks->wksDestroyWindow(wks->wksCreateWindow(other, nullptr, 0)));
    EXPECT_EQ(wks->wksDestroy(other), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(wks->wksDestroyWindow(window));
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_INTERNAL_ERROR, 0));
}

TEST_F(Window, StaysOpenWhenSavingIsCancelled) {
    Show();
    TypeText("7");
    host.message_box_answer = IDCANCEL;
    SendMessage(window, WM_CLOSE);
    // No key ended the entry, so the attempt to close has stored it even though the window stays.
    EXPECT_EQ(Dump(), "7");
    ASSERT_TRUE(IsWindow(window));
    host.message_box_answer = IDNO;
    SendMessage(window, WM_CLOSE);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Window, StoresWhatIsTyped) {
    Show("||old");
    // The entries walk from A1 to C2: Escape leaves old in C1, and 1e40 is refused with a message
    // while Down still moves on, so the last text lands in C2.
    const std::pair<const char*, uint16_t> entries[] = {{"1.50", VK_TAB},
                                                        {"'12", VK_RIGHT},
                                                        {"dropped", VK_ESCAPE},
                                                        {"1e40", VK_DOWN},
                                                        {"\u00E9st", VK_RETURN}};
    for (const auto& [text, key] : entries) {
        TypeText(text);
        PressKey(key);
    }
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_NUMBER_TOO_LARGE));
    // Reopens the entry and deletes its last letter. Here Left moves the caret, whereas Right
    // above ended an entry begun by typing.
    PressKey(VK_F2);
    PressKey(VK_END);
    PressKey(VK_LEFT);
    PressKey(VK_DELETE);
    PressKey(VK_RETURN);
    EXPECT_EQ(Dump(), "1.5|12|old\n||\xE9s");
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(Dump(), "1.5|12|old\n||\xE9st");
    Click(grid, At(1, 0));
    EXPECT_EQ(Reference(), "B:1");
    // The edit line shows the apostrophe, without which the text 12 would be read back as a
    // number.
    EXPECT_EQ(GetDlgItemText(grid, kEditLine), "'12");
}

// Each of these begins an entry in the grid and ends it without changing the cell.
TEST_F(Window, KeepsTheUndoOfWhatCameBeforeAnEntryThatChangesNothing) {
    Show();
    const HMENU edit = GetSubMenu(LoadMenu(wks.library().handle(), kWorksheetMenu), 1);
    const std::vector<uint16_t> strays[] = {{VK_RETURN, VK_ESCAPE}, {VK_RETURN, VK_RETURN},
                                            {VK_F2, VK_RETURN},     {VK_F2, VK_ESCAPE},
                                            {VK_BACK, VK_ESCAPE},   {VK_F2, 'X', VK_BACK, VK_RETURN}};
    for (int stray = 0; const std::vector<uint16_t>& keys : strays) {
        SCOPED_TRACE(stray++);
        wks.Fill(document, "1|2\n3|4");
        PressKey(VK_SPACE, FCONTROL);
        PressKey(VK_DELETE);
        for (const uint16_t key : keys) PressKey(key);
        // The window writes the current undo text into the menu on this message, so it must be
        // sent before the text is read.
        SendMessage(window, WM_INITMENUPOPUP, edit, 1);
        EXPECT_EQ(GetMenuString(edit, IDM_WKS_UNDO), "&Undo Clear\bCtrl+Z");
        Run(IDM_WKS_UNDO);
        EXPECT_EQ(Dump(), "1|2\n3|4");
    }

    PressKey(VK_ESCAPE);
    TypeText("5");
    // The first Return stores the 5, the second opens an entry and the third ends it unchanged, so
    // Undo still takes back the 5.
    for (int i = 0; i < 3; ++i) PressKey(VK_RETURN);
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(Dump(), "1|2\n3|4");
    // Backspace begins an empty entry, and Return stores it; with Escape, as in the list above,
    // the cell would have kept its content.
    PressKey(VK_BACK);
    PressKey(VK_RETURN);
    EXPECT_EQ(Dump(), "|2\n3|4");
    Run(IDM_WKS_UNDO);
    EXPECT_EQ(Dump(), "1|2\n3|4");
}

TEST_F(Window, MarksWithKeysAndMouse) {
    Show("1|2|3\n4|5|6\n7|8|9");
    PressKey(VK_RIGHT, FSHIFT);
    PressKey(VK_DOWN, FSHIFT);
    EXPECT_EQ(Reference(), "A:1");
    // Adds the second row to the mark on A1:B2. B2 then lies in both marks and must still be
    // painted as marked, not turned back by the overlap.
    Click(grid, At(-1, 1), FCONTROL);
    UpdateWindow(grid);
    EXPECT_EQ(PixelAt(grid, At(1, 1)), kBlack);
    EXPECT_EQ(PixelAt(grid, At(2, 0)), kWhite);
    PressKey(VK_DELETE);
    EXPECT_EQ(Dump(), "||3\n\n7|8|9");

    MouseDown(grid, At(1, 2));
    Wait(300);
    // The drag runs upwards from B3 to C1, so Delete clears B1:C3 and leaves the 7 in A3.
    MouseMove(grid, At(2, 0));
    MouseUp(grid, At(2, 0));
    PressKey(VK_DELETE);
    EXPECT_EQ(Dump(), "\n\n7");
}

TEST_F(Window, MovesFromTheActiveCellOnceTheMarksAreGone) {
    host.message_box_answer = IDNO;  // To saving the changes before New.
    for (const bool by_new : {true, false}) {
        SCOPED_TRACE(by_new ? "New" : "Escape");
        Show("1|2\n3|4");
        Click(grid, At(-1, -1));
        // Both ways must drop the mark on the whole sheet, so that Tab moves on from A1 and the
        // entries fill A1 to C1.
        by_new ? Run(IDM_WKS_NEW) : PressKey(VK_ESCAPE);
        for (const char* text : {"a", "b", "c"}) {
            TypeText(text);
            PressKey(VK_TAB);
        }
        EXPECT_EQ(Dump(), by_new ? "a|b|c" : "a|b|c\n3|4");
        EXPECT_EQ(Reference(), "D:1");
        wks->wksDestroyWindow(window);
    }
}

// The frame of a host, which has the worksheet's menu offered and run by the active document window.
HWND active_document{};
// A window procedure has no access to the fixture, so the target window is held in a variable at
// namespace scope, set before the frame is subclassed.
LRESULT PassMenuMessages(const Message& message) {
    if (message.id != WM_INITMENUPOPUP && message.id != WM_COMMAND) return DefWindowProc(message);
    return SendMessage(active_document, message.id, message.wparam, message.lparam);
}

TEST_F(Window, CutsAMarkThatShiftStillStretches) {
    Show("1|2|3\n4|5|6");
    active_document = window;
    SubclassWindow(frame, PassMenuMessages);
    SetMenu(frame, LoadMenu(wks.library().handle(), kWorksheetMenu));
    SetAccelerators(frame, wks.request().accelerators);
    // Shift stays down from the first arrow to the cut, so the command arrives while the mark is
    // still being stretched.
    HoldModifier(FSHIFT, true);
    PressKey(VK_RIGHT, FSHIFT);
    PressKey(VK_DOWN, FSHIFT);
    PressKey(VK_DELETE, FSHIFT);
    HoldModifier(FSHIFT, false);
    EXPECT_EQ(Dump(), "||3\n||6");
    EXPECT_THAT(ClipboardBytes("text/plain"), testing::StartsWith("1\t2"));
    PressKey('Z', FCONTROL);
    EXPECT_EQ(Dump(), "1|2|3\n4|5|6");
}

TEST_F(Window, NamesItsDocumentAndItselfToEachDialog) {
    std::string rows = "0";
    for (int row = 1; row <= 100; ++row) rows += '\n' + std::to_string(row);
    Show(rows);
    std::vector<std::pair<uint16_t, uint16_t>> named;
    const auto note = [&](const Prompt& prompt) {
        named.emplace_back(GetProp(prompt.window, "pWksDoc"), GetProp(prompt.window, "pWksWnd"));
        // Cancelling the modal dialogs keeps these commands from changing the sheet.
        return prompt.kind == Prompt::kModalDialog ? IDCANCEL : 0;
    };
    host.OnDialog("3199", note);
    // This sort is accepted, and the prompt 3199 it raises is noted once. With the eight dialogs
    // below that makes nine pairs.
    RunDialog(IDM_WKS_SORT, "10177");
    Click(grid, At(0, 0), FCONTROL);
    const std::pair<uint16_t, const char*> dialogs[] = {
        {IDM_WKS_COLUMNWIDTH, "10174"}, {IDM_WKS_NUMERICFORMAT, "10175"}, {IDM_WKS_ALIGNMENT, "10176"},
        {IDM_WKS_SORT, "10177"},        {IDM_WKS_STATISTICS, "10178"},    {IDM_WKS_TRANSFORM, "10179"},
        {IDM_WKS_DELETE, "10172"},      {IDM_WKS_INSERT, "10173"}};
    for (const auto& [command, name] : dialogs) {
        host.OnDialog(name, note);
        Run(command);
    }
    EXPECT_EQ(named, decltype(named)(std::size(dialogs) + 1, {document, window}));
}

TEST_F(Window, RefusesATwentyFirstMark) {
    Show();
    // The clicks fall on 21 different cells, three to a row. The last must give one message and
    // leave the mouse uncaptured.
    for (int i = 0; i < 21; ++i) Click(grid, At(i % 3, i / 3), FCONTROL);
    EXPECT_THAT(host.TakeMessageIds(), ElementsAre(IDS_TOO_MANY_MARKS));
    EXPECT_FALSE(GetCapture());
}

TEST_F(Window, HidesAColumnWhoseBorderIsDraggedShut) {
    Show();
    const int y = At(0, -1).y;
    // Drags the border between A and B to the left edge of A, which makes the width zero. The
    // active cell cannot stay in a hidden column and moves to B.
    MouseDown(grid, {View().ColumnLeft(1), y});
    MouseUp(grid, {View().ColumnLeft(0), y});
    EXPECT_EQ(Reference(), "B:1");
}

TEST_F(Window, ScrollsToTheEndOfTheSheet) {
    Show();
    wks.Fill(document, "1", kLastRow);
    PressKey(VK_END);
    PressKey(VK_DOWN);
    EXPECT_EQ(Reference(), "A:1073741824");
    // The position is 1000 on the last row and 0 at the top, so it is not a row number.
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 1000);
    PressKey(VK_HOME);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);
}

TEST_F(Window, GreysWhatCannotBeDone) {
    Show("2\n1");
    const HMENU edit = GetSubMenu(LoadMenu(wks.library().handle(), kWorksheetMenu), 1);
    const auto state = [&](uint16_t command) {
        SendMessage(window, WM_INITMENUPOPUP, edit, 1);
        return GetMenuState(edit, command);
    };
    EXPECT_EQ(state(IDM_WKS_CLEAR), MF_GRAYED);
    PressKey(VK_SPACE, FCONTROL);
    PressKey(VK_DELETE);
    Run(IDM_WKS_UNDO);
    // The mark survives both Clear and its undo, so Clear is offered again until F2 opens an
    // entry.
    EXPECT_EQ(state(IDM_WKS_CLEAR), MF_ENABLED);
    EXPECT_THAT(GetMenuString(edit, IDM_WKS_UNDO), testing::StartsWith("&Redo Clear"));
    PressKey(VK_F2);
    EXPECT_EQ(state(IDM_WKS_CLEAR), MF_GRAYED);
}

TEST_F(Window, UpDownStepsWithinItsRange) {
    const HWND control =
        CreateWindow({wks.library().handle(), kUpDownClass, "5,8,20",
                      WS_CHILD | WS_VISIBLE | UDS_VERTICAL | UDS_RANGEFROMTEXT, RECT(0, 0, 16, 24), frame});
    // The text gives the range 5 to 8, and the position expected is its midpoint rounded down, 6.
    // After the range becomes 8 to 12 it is 10.
    EXPECT_EQ(SendMessage(control, UDM_GETPOS), 6);
    MouseDown(control, {8, 20});
    EXPECT_EQ(SendMessage(control, UDM_GETPOS), 7);
    // Holding the button repeats the step, but the position stops at the upper end, 8, instead of
    // wrapping round.
    Wait(700);
    MouseUp(control, {8, 20});
    EXPECT_EQ(SendMessage(control, UDM_GETPOS), 8);
    // A range with equal ends is refused and changes nothing, as the next call shows by answering
    // the old range, 5 to 8.
    EXPECT_EQ(SendMessage(control, UDM_SETRANGE, 0, MAKELONG(10, 10)), -1);
    EXPECT_EQ(SendMessage(control, UDM_SETRANGE, 0, MAKELONG(8, 12)), MAKELONG(5, 8));
    EXPECT_EQ(SendMessage(control, UDM_GETPOS), 10);
}

}  // namespace
}  // namespace varnholt::test
