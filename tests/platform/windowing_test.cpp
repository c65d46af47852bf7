/*
 * Drives the windowing layer as a program would, through window classes, posted messages, dialogs,
 * file dialogs, accelerators, MDI and the clipboard. Windows of the class "Plain" pass their
 * messages to one static handler, which a test replaces to note what arrives or to act on it.
 * Tests then produce input or post messages, let the queue run with DispatchWaitingMessages, and
 * compare the notes, texts, focus or pixels. Modal dialogs would block the test, so hooks
 * registered with OnDialog work them from inside. The handler is shared by the whole process and
 * has to be cleared before the objects it refers to go away.
 */
#include <filesystem>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gmock/gmock.h>

#include "platform/kernel/global_memory.h"
#include "platform/windowing/clipboard.h"
#include "platform/windowing/file_dialogs.h"
#include "platform/windowing/mdi.h"
#include "platform/windowing/message_loop.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/window_record.h"
#include "runtime/global_block.h"
#include "tests/support/desktop.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Windows whose messages a test handles, or answers with nothing to leave them to the default.
class Windowing : public testing::Test {
  protected:
    using Handler = std::function<std::optional<LRESULT>(const Message&)>;

    // The body runs after host_ has been constructed. A new fixture is built for each test, so
    // "Plain" is registered once per test.
    Windowing() {
        handler_ = nullptr;
        RegisterClass({GetProgramModule(), "Plain", Procedure, 0, {}, kWhite});
    }

    // An engaged optional is the answer even if it holds 0; only an empty one goes on to
    // DefWindowProc.
    static LRESULT Procedure(const Message& message) {
        const auto answer = handler_ ? handler_(message) : std::nullopt;
        return answer ? *answer : DefWindowProc(message);
    }

    // Notes the wparam of each message with that id.
    void Record(uint16_t id) {
        // The lambda holds this, so it must not outlive the fixture; TearDown sees to that. It
        // answers nothing, so recording leaves the default handling of the message as it is.
        handler_ = [this, id](const Message& message) {
            if (message.id == id) seen_.push_back(message.wparam);
            return std::nullopt;
        };
    }

    // The handle is borrowed: windows_ owns the window and destroys it with the fixture, unless
    // the test has destroyed it earlier.
    HWND NewWindow() {
        return windows_
            .emplace_back(CreateWindow({GetProgramModule(), "Plain", "", WS_VISIBLE, RECT(0, 0, 300, 200)}))
            .get();
    }

    // Handlers capture locals of the test body, which are gone by now, while windows_ is still to
    // be destroyed. Messages sent during that destruction would otherwise call into dead objects.
    void TearDown() override { handler_ = nullptr; }

    // Static because Procedure has no fixture to ask. One handler therefore serves every "Plain"
    // window, and a test tells them apart by message.window where it matters.
    static inline Handler handler_;
    TestHost host_;
    // Declared after host_, so the windows are destroyed before the host they were made under.
    // seen_ comes later still and dies first, one more reason to clear the handler beforehand.
    std::vector<OwnedWindow> windows_;
    // Holds whatever a test chooses to note: wparams, message ids or truth values as 0 and 1.
    std::vector<int> seen_;
};

// The window is destroyed while its own click is still being handled, so the dispatching code must
// not rely on it afterwards.
TEST_F(Windowing, AWindowMayDestroyItselfAndItsHandleThenFails) {
    const HWND window = NewWindow();
    const HWND child = CreateWindow(
        {GetProgramModule(), "edit", "text", WS_CHILD | WS_VISIBLE, RECT(0, 0, 50, 20), window, 7});
    // The child is an "edit" and does not reach this handler, so the one entry in seen_ comes from
    // the parent. It is true because a parent hears WM_DESTROY while its children still exist.
    handler_ = [&](const Message& message) {
        if (message.id == WM_LBUTTONDOWN) DestroyWindow(message.window);
        if (message.id == WM_DESTROY) seen_.push_back(IsWindow(child));
        return std::nullopt;
    };
    // Still queued when the click destroys its target. If it were delivered all the same, seen_
    // would hold a second entry.
    PostMessage(window, WM_DESTROY);
    Click(window, {100, 100});
    DispatchWaitingMessages();
    EXPECT_THAT(seen_, ElementsAre(true));
    // Each call gets a dead handle and has to report failure; a single success makes the whole
    // condition true and fails the test.
    EXPECT_FALSE(IsWindow(child) || PostMessage(window, WM_USER) || GetDC(window) || SetTimer(window, 1, 1));
}

// The box at rows 50 to 60 moves up by 30 to rows 20 to 30, so row 25 turns black and row 55
// white. The scrolled area ends at row 100, which leaves rows 70 to 100 without content, and just
// these are to be painted.
TEST_F(Windowing, ScrollingKeepsPixelsAndPaintsWhatItUncovers) {
    const HWND window = NewWindow();
    // The first paint has to be over before the box is drawn and the handler set, so that the area
    // noted below comes from the scrolling alone.
    DispatchWaitingMessages();
    FillRect(WindowDC(window).get(), {10, 50, 20, 60}, GetStockObject(BLACK_BRUSH));
    RECT painted;
    handler_ = [&](const Message& message) {
        if (message.id == WM_PAINT) painted = PaintDC(window).area();
        return std::nullopt;
    };
    ScrollWindow(window, 0, -30, {0, 0, 100, 100});
    EXPECT_EQ(PixelAt(window, {15, 25}), kBlack);
    EXPECT_EQ(PixelAt(window, {15, 55}), kWhite);
    EXPECT_EQ(painted, RECT(0, 70, 100, 100));
}

// Linux keeps one directory entry per thread here, so the number of entries is the number of
// threads.
int ThreadsOfProcess() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

// What shows of a window around a child is several rectangles, through which the painter would copy the
// pixels on threads of its own, as it would fill the gradients of the desktop's scroll bars: under a limit of
// processes it would wait for ever.
TEST_F(Windowing, ShowsItsPixelsAroundAChildAndItsScrollBarsOnTheCallingThread) {
    // Created without WS_VISIBLE, so that the threads are counted before anything has been shown.
    const OwnedWindow window(
        CreateWindow({GetProgramModule(), "Plain", "", WS_VSCROLL | WS_HSCROLL, RECT(0, 0, 300, 200)}));
    CreateWindow(
        {GetProgramModule(), "Plain", "", WS_CHILD | WS_VISIBLE, RECT(100, 50, 150, 100), window.get()});
    const int threads = ThreadsOfProcess();
    ShowWindow(window.get(), SW_SHOW);
    DispatchWaitingMessages();
    // The fill covers the whole client area, yet the child at (100, 50) to (150, 100) is cut out
    // of it. Hence (50, 150) turns black and (125, 75) keeps the child's white.
    FillRect(WindowDC(window.get()).get(), {0, 0, 300, 200}, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(PixelAt(window.get(), {50, 150}), kBlack);
    EXPECT_EQ(PixelAt(window.get(), {125, 75}), kWhite);
    EXPECT_EQ(ThreadsOfProcess(), threads);
}

// Input to a disabled window is dropped for good, whereas a posted message that a filtered
// dispatch passes over stays in the queue.
TEST_F(Windowing, ADisabledOrUnservedWindowWaits) {
    const HWND window = NewWindow();
    const HWND other = NewWindow();
    Record(WM_LBUTTONDOWN);
    {
        // The window is enabled again at the end of this block, so only the first click is lost.
        const DisabledWindow disabled(window);
        Click(window, {5, 5});
    }
    PostMessage(window, WM_LBUTTONDOWN, 9);
    // Serves the other window only, so the message with wparam 9 has to wait for the unfiltered
    // call below.
    DispatchWaitingMessages(other);
    EXPECT_THAT(seen_, IsEmpty());
    DispatchWaitingMessages();
    Click(window, {5, 5});
    // 9 is the posted message and MK_LBUTTON the second click. The first click would have added
    // another MK_LBUTTON.
    EXPECT_THAT(seen_, ElementsAre(9, MK_LBUTTON));
}

TEST_F(Windowing, ASubclassedEditGetsKeysAsMessagesAndKeepsAnyText) {
    // Static, so that the lambda can use it without a capture. It receives the procedure that was
    // in place before, to which the lambda hands on what it does not swallow.
    static WNDPROC edit_procedure = nullptr;
    const HWND edit = CreateWindow(
        {GetProgramModule(), "edit", "", WS_CHILD | WS_VISIBLE, RECT(0, 0, 200, 20), NewWindow()});
    edit_procedure = SubclassWindow(edit, [](const Message& message) {
        return message.id == WM_CHAR && message.wparam == '!' ? 0 : edit_procedure(message);
    });
    SetFocus(edit);
    // The '!' is swallowed, which leaves "aäxc". Left puts the caret before the c and Backspace
    // removes the x, so the Ω typed later lands between ä and c.
    TypeText("a!äxc");
    PressKey(VK_LEFT);
    PressKey(VK_BACK);
    // Here ä comes back as the single byte E4; once the text holds an Ω, it comes back as UTF-8, ä
    // included. The c is written as \x63 because a plain c would be read as another digit of the
    // escape before it.
    EXPECT_EQ(GetWindowText(edit), "a\xE4\x63");
    TypeText("Ω");
    EXPECT_EQ(GetWindowText(edit), "aäΩc");
}

TEST_F(Windowing, ADialogIsWorkedByTabMnemonicsEnterAndEscape) {
    const DialogTemplate layout{"TEST", "Test",
                                Column({Group("Box", {Row({Label("&Name:"), Edit(10, 40)})}),
                                        Row({RadioButton(11, "&One"), RadioButton(12, "&Two")}), Edit(13, 40),
                                        ButtonRow({DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel")})}),
                                WS_VISIBLE};
    const OwnedWindow dialog(
        CreateDialog(GetProgramModule(), layout, host_.Owner(), [&](const Message& message) {
            // Other notifications, such as those of the edits, also arrive as WM_COMMAND and would
            // blur the list. As the procedure never ends the dialog, Enter and Escape can both be
            // noted and the text read afterwards.
            if (message.id == WM_COMMAND && NotificationOf(message) == BN_CLICKED)
                seen_.push_back(message.wparam);
            // True for WM_INITDIALOG leaves the initial focus to the dialog, which gives it to
            // edit 10, where the first "a" is typed.
            return message.id == WM_INITDIALOG;
        }));
    TypeText("a");
    PressKey(VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 11);
    // The mnemonic belongs to a label, which cannot take the focus and passes it to the control
    // after it, edit 10.
    PressKey('N', FALT);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), 10);
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(GetDlgItemText(dialog.get(), 10), "a");
    EXPECT_THAT(seen_, ElementsAre(IDOK, IDCANCEL));
}

TEST_F(Windowing, AModalDialogRestoresItsOwnerAndPassesAnExceptionOn) {
    const HWND owner = host_.Owner();
    const DialogTemplate layout{"TEST", "Test", Button(IDOK, "OK")};
    // The hook runs while the dialog is open. Returning 0 leaves it open, so its message loop goes
    // on to deliver WM_USER, and the procedure throws from within that loop.
    host_.OnDialog("TEST", [&](const Prompt& prompt) {
        EXPECT_FALSE(IsWindowEnabled(owner));
        PostMessage(prompt.window, WM_USER);
        return 0;
    });
    const auto failing = [](const Message& message) -> LRESULT {
        return message.id == WM_USER ? throw std::bad_alloc() : 0;
    };
    EXPECT_THROW(DialogBox(GetProgramModule(), layout, owner, failing), std::bad_alloc);
    // The owner has to be enabled again even though DialogBox was left by an exception.
    EXPECT_TRUE(IsWindowEnabled(owner));
    // A control of an unregistered class makes the creation fail, which is reported as -1 and not
    // as an exception.
    EXPECT_EQ(DialogBox(GetProgramModule(), {"TEST", "", Control("Unknown", 1, 9, 9)}, owner, failing), -1);
}

// What the hook leaves to a person is not waited for where nobody can see it.
TEST_F(Windowing, NothingWaitsForAnAnswerWhereThereIsNoDisplay) {
    if (HasDisplay()) GTEST_SKIP() << "a person could answer here";
    host_.OnDialog("TEST", [](const Prompt&) { return 0; });
    host_.message_box_answer = 0;
    const auto ignoring = [](const Message&) -> LRESULT { return 0; };
    // Neither the hook nor the procedure ends this dialog, so without a display it would run for
    // ever; it has to return 0 instead. The message box, whose answer is 0 too, behaves alike.
    EXPECT_EQ(DialogBox(GetProgramModule(), {"TEST", "Test", Button(IDOK, "OK")}, host_.Owner(), ignoring),
              0);
    EXPECT_EQ(MessageBox(host_.Owner(), "Go on?", "Test", MB_YESNO), 0);
}

TEST_F(Windowing, TheFileDialogsTakeOnlyWhatTheyMay) {
    const std::vector<std::string> files = {host_.WriteFile("a b.dat", ""), host_.WriteFile("Ü.v2.DAT", "")};
    // One entry per attempt. "missing" is refused and the dialog asks again; then `a b` gains the
    // default extension, and `Ü.v2.dat` finds the file ending in .DAT, whose spelling on disk is
    // returned.
    std::vector<std::string> typed = {"missing", "\"a b\" \"Ü.v2.dat\""};
    host_.OnDialog("FILE", [&](const Prompt& prompt) {
        // at() throws if the dialog asks more often than the test has answers, so an unexpected
        // refusal cannot go on without end.
        SetDlgItemText(prompt.window, kFileDialogName, typed.at(prompt.attempt));
        return IDOK;
    });
    // files works both ways: the folder to start in goes in, and the chosen paths come out.
    OPENFILENAME request{.template_name = "FILE",
                         .filters = {{"Data", "*.DAT"}},
                         .default_extension = "dat",
                         .flags = OFN_ALLOWMULTISELECT,
                         .files = {host_.Path("")}};
    EXPECT_TRUE(GetOpenFileName(request));
    EXPECT_EQ(request.files, files);

    // The first name lies in a folder that does not exist, the second is an existing file whose
    // overwriting is declined with IDNO, and the third is accepted as new.dat.
    typed = {"nowhere/x", "a b", "new"};
    host_.message_box_answer = IDNO;
    request.flags = OFN_OVERWRITEPROMPT;
    EXPECT_TRUE(GetSaveFileName(request));
    EXPECT_THAT(request.files, ElementsAre(host_.Path("new.dat")));
    // One box for "missing" in the open dialog, and two in the save dialog: the unknown folder and
    // the overwrite question.
    EXPECT_EQ(host_.Shown(Prompt::kMessageBox).size(), 3U);
}

TEST_F(Windowing, TheFileDialogsOnlyChooseNames) {
    // Gives the list an entry that the Delete and F2 keys could act upon.
    const std::string kept = host_.WriteFile("kept.dat", "");
    bool questioned = false;
    bool renamed = false;
    bool made_folder = false;
    // A folder of such a name is no better than a file.
    std::filesystem::create_directory(host_.Path("d\nx"));
    // The first four are refused, each with a message. The last two of these have a harmless file
    // name in an existing folder, so it is the folder's own name that is refused, given relatively
    // or as a full path.
    const std::vector<std::string> typed = {"tab\tname", "two\nlines", "d\nx/ok2", host_.Path("d\nx/ok3.dat"),
                                            "new"};
    host_.OnDialog("FILE", [&](const Prompt& prompt) {
        // The keys are tried once, on the first attempt; the later ones only type a name.
        if (prompt.attempt == 0) {
            ShowWindow(prompt.window, SW_SHOW);
            SetActiveWindow(prompt.window);
            auto* const dialog = WidgetAs<QFileDialog>(prompt.window);
            auto* const list = dialog->findChild<QListView*>("listView");
            // The list fills in the background.
            for (int waited = 0; waited < 5000 && list->model()->rowCount(list->rootIndex()) == 0;
                 waited += 10)
                Wait(10);
            list->setCurrentIndex(list->model()->index(0, 0, list->rootIndex()));
            // Delete and F2 act on the current entry of the focused list, so both have to be set
            // before the keys are sent.
            list->setFocus();
            // Whatever the keys ask, is answered yes.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    questioned = true;
                    box->done(QMessageBox::Yes);
                }
            });
            QTest::keyClick(dialog->window()->windowHandle(), Qt::Key_Delete);
            QTest::keyClick(dialog->window()->windowHandle(), Qt::Key_F2);
            // Renaming in place would open a line edit inside the list's viewport.
            const auto* editor = list->viewport()->findChild<QLineEdit*>();
            renamed = editor && editor->isVisible();
            const auto* new_folder = dialog->findChild<QToolButton*>("newFolderButton");
            made_folder = new_folder && new_folder->isEnabled();
        }
        SetDlgItemText(prompt.window, kFileDialogName, typed.at(prompt.attempt));
        return IDOK;
    });
    OPENFILENAME request{.template_name = "FILE",
                         .filters = {{"Data", "*.DAT"}},
                         .default_extension = "dat",
                         .files = {host_.Path("")}};
    EXPECT_TRUE(GetSaveFileName(request));
    EXPECT_THAT(request.files, ElementsAre(host_.Path("new.dat")));
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_FALSE(questioned);
    EXPECT_FALSE(renamed);
    EXPECT_FALSE(made_folder);
    EXPECT_EQ(
        host_.Shown(Prompt::kMessageBox),
        std::vector<std::string>(4, "A path cannot hold a tab, a line break or another control character."));
}

TEST_F(Windowing, AnAcceleratorObeysItsMenuItem) {
    const HWND frame = NewWindow();
    // Counted by position, "One" is 0 and "Two" is 2, as the empty entry between them counts too.
    const HMENU menu = CreateMenu({{"&File", 0, {{"&One", 1}, {}, {"&Two", 2}}}});
    constexpr ACCEL kKeys[] = {{FCONTROL, 'A', 1}, {FCONTROL, 'B', 2}};
    SetMenu(frame, menu);
    SetAccelerators(frame, CreateAcceleratorTable(GetProgramModule(), kKeys));
    handler_ = [&](const Message& message) {
        // The item is greyed only here, when the popup is announced, so Ctrl+A is held back only
        // if the accelerator sends this message before it looks at the item. Ctrl+B still yields
        // command 2.
        if (message.id == WM_INITMENUPOPUP)
            EnableMenuItem(HMENU{message.wparam}, 0, MF_BYPOSITION | MF_GRAYED);
        if (message.id == WM_COMMAND) seen_.push_back(message.wparam);
        return std::nullopt;
    };
    SetFocus(frame);
    PressKey('A', FCONTROL);
    PressKey('B', FCONTROL);
    EXPECT_THAT(seen_, ElementsAre(2));
}

TEST_F(Windowing, AnMdiChildIsDeactivatedBeforeTheNextIsActivated) {
    const HWND client = CreateWindow(
        {GetProgramModule(), "mdiclient", "", WS_CHILD | WS_VISIBLE, RECT(0, 0, 300, 200), NewWindow()});
    const MDICREATESTRUCT request{GetProgramModule(), "Plain", "Child"};
    Record(WM_MDIACTIVATE);
    // The request travels as an address in lparam, which is sound because SendMessage returns only
    // after the message has been handled.
    const LRESULT first = SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request));
    const LRESULT second = SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request));
    SendMessage(client, WM_MDIDESTROY, second);
    DispatchWaitingMessages();
    // The wparam is true for the child activated and false for the one deactivated. Creating the
    // first gives true, creating the second gives false, true, and destroying the second gives
    // false, true, with the first active again.
    EXPECT_THAT(seen_, ElementsAre(true, false, true, false, true));
    EXPECT_EQ(SendMessage(client, WM_MDIGETACTIVE), first);
    EXPECT_EQ(GetFocus(), first);
}

TEST_F(Windowing, TheClipboardRendersOnDemandAndConvertsText) {
    const HWND owner = NewWindow();
    handler_ = [&](const Message& message) {
        // The text mixes the single byte E4 with an Ω in UTF-8; readers get both as UTF-8, with
        // the line end cut to \n.
        if (message.id == WM_RENDERFORMAT) SetClipboardData(CF_TEXT, GlobalCopy("\xE4\tΩ\r\n"));
        if (message.id == WM_RENDERFORMAT || message.id == WM_DESTROYCLIPBOARD) seen_.push_back(message.id);
        return std::nullopt;
    };
    {
        const OpenedClipboard open(owner);
        EmptyClipboard();
        // An empty handle only promises the format; the owner is asked for the data when somebody
        // reads it.
        SetClipboardData(CF_TEXT, {});
    }
    EXPECT_THAT(seen_, IsEmpty());
    // The second read must be served from the data rendered for the first, as seen_ holds a single
    // WM_RENDERFORMAT.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ClipboardBytes("text/plain"), "ä\tΩ\n");

    // New contents from elsewhere take the clipboard from its owner, which hears of it by
    // WM_DESTROYCLIPBOARD. Read back as CF_TEXT, ö becomes the byte F6 and \n becomes \r\n.
    SetClipboardBytes("text/plain", "ö\tΩ\n");
    EXPECT_THAT(seen_, ElementsAre(WM_RENDERFORMAT, WM_DESTROYCLIPBOARD));
    const OpenedClipboard open(owner);
    EXPECT_STREQ(GlobalBytes(GetClipboardData(CF_TEXT)).data(), "\xF6\tΩ\r\n");
}

}  // namespace
}  // namespace varnholt::test
