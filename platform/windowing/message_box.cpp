#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QTextBrowser>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/scope_exit.h"
#include "platform/windowing/dialog_frame.h"
#include "platform/windowing/input.h"
#include "platform/windowing/message_loop.h"

namespace platform {
namespace {

constexpr uint16_t kButtonsMask = 0x0F;
constexpr uint16_t kIconMask = 0xF0;
constexpr uint16_t kDefaultButtonMask = 0xF00;

int beeps = 0;

// In the order in which they stand.
std::vector<QMessageBox::StandardButton> ButtonsOf(uint16_t style) {
    switch (style & kButtonsMask) {
        case MB_OKCANCEL: return {QMessageBox::Ok, QMessageBox::Cancel};
        case MB_YESNOCANCEL: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case MB_YESNO: return {QMessageBox::Yes, QMessageBox::No};
        default: return {QMessageBox::Ok};
    }
}

QMessageBox::Icon IconOf(uint16_t style) {
    switch (style & kIconMask) {
        case MB_ICONSTOP: return QMessageBox::Critical;
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONASTERISK: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

int IdOf(int button) {
    switch (button) {
        case QMessageBox::Ok: return IDOK;
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        default: return IDCANCEL;
    }
}

// There is one viewer, and it belongs to no window.
QTextBrowser& HelpViewer() {
    static auto* viewer = [] {
        auto* browser = new QTextBrowser;
        browser->resize(640, 560);
        browser->document()->setDocumentMargin(12);
        return browser;
    }();
    return *viewer;
}

}  // namespace

int MessageBox(HWND owner, std::string_view text, std::string_view caption, uint16_t style) {
    if (const int answer = AskHook({Prompt::kMessageBox, {}, std::string(caption), std::string(text)}))
        return answer;
    // A box that nobody can see is not waited for: it answers 0, as one that could not be shown.
    if (!HasDisplay()) return 0;
    SendMessage(GetCapture(), WM_CANCELMODE);
    ReleaseCapture();
    // The window system hands the activation to the box's parent when it closes, and that may be an owner
    // that a dialog has disabled: the window that was active, and its focus, are given back.
    const ScopeExit restore(
        [active = GetActiveWindow(), focus = GetFocus(), cursor = SetCursor(LoadCursor(IDC_ARROW))] {
            SetCursor(cursor);
            if (!IsWindow(active)) return;
            SetActiveWindow(active);
            if (IsDescendant(focus, active)) SetFocus(focus);
        });
    QWidget* parent = OwnerWidget(owner);
    const std::vector<QMessageBox::StandardButton> buttons = ButtonsOf(style);
    QMessageBox::StandardButtons shown;
    for (const QMessageBox::StandardButton button : buttons) shown |= button;
    const QPointer box = new QMessageBox(IconOf(style), ToQString(caption), ToQString(text).remove('\r'),
                                         shown, parent ? parent : QApplication::activeWindow());
    const size_t default_button = (style & kDefaultButtonMask) / MB_DEFBUTTON2;
    box->setDefaultButton(buttons[default_button < buttons.size() ? default_button : 0]);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    RunModalLoop([&] { return !box || !box->isVisible(); });
    if (!box) return IDCANCEL;
    const int answer = IdOf(box->standardButton(box->clickedButton()));
    Bury(box);
    return answer;
}

void MessageBeep(uint16_t /*icon*/) {
    ++beeps;
    if (QApplication::instance()) QApplication::beep();
}

int BeepCount() { return beeps; }

bool WinHelp(HWND /*window*/, std::string_view path, uint16_t /*command*/) {
    const auto page = FileContents::Read(path);
    if (!page) return false;
    if (AskHook({Prompt::kHelp, std::string(path)}) != 0) return true;
    EnsureWindowSystem();
    QTextBrowser& viewer = HelpViewer();
    viewer.setWindowTitle("Help - " + ToQString(FileNameOf(path)));
    viewer.setMarkdown(ToQString(page->bytes()));
    viewer.show();
    viewer.raise();
    return true;
}

}  // namespace platform
