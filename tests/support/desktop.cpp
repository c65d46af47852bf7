/*
 * Turns keys, clicks and clipboard contents into Qt events and data for the windows under test,
 * and reads pixels back from them. Keys go through SendKey to the client widget of the focused
 * window, which FocusWidget activates first; mouse events go through SendMouse straight to the
 * window named. Both kinds share the held modifiers, which HoldModifier changes and PressKey
 * borrows for one key. Key presses end by dispatching the waiting messages, while mouse calls
 * leave that to the caller.
 */
#include "tests/support/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include "platform/graphics/device.h"
#include "platform/graphics/qt_bridge.h"
#include "platform/windowing/keyboard.h"
#include "platform/windowing/message_loop.h"
#include "platform/windowing/window_record.h"

namespace varnholt::test {
namespace {

uint8_t held_modifiers = 0;

Qt::KeyboardModifiers ToQt(uint8_t modifiers) {
    return (modifiers & FSHIFT ? Qt::ShiftModifier : Qt::NoModifier) |
           (modifiers & FCONTROL ? Qt::ControlModifier : Qt::NoModifier) |
           (modifiers & FALT ? Qt::AltModifier : Qt::NoModifier);
}

// Shortcuts work only in the active window.
QWidget* FocusWidget() {
    // Waiting messages may still move the focus, so they are dispatched before it is asked for.
    DispatchWaitingMessages();
    const HWND focus = GetFocus();
    if (!focus) throw std::logic_error("No window has the focus");
    if (GetActiveWindow() != TopLevelOf(focus)) {
        SetActiveWindow(focus);
        DispatchWaitingMessages();
    }
    return FindWindow(focus)->Client();
}

void SendKey(bool down, int key, const QString& text, uint8_t modifiers) {
    // A press may close the window that had the focus, as Return does in a dialog. Its release
    // then has nowhere to go and is dropped, while a press without a focus throws.
    if (!down && !GetFocus()) return;
    QTest::simulateEvent(FocusWidget(), down, key, ToQt(modifiers), text, false);
}

// The text a key event carries. Control goes before Shift: C gives "\x03" with Control, "C" with
// Shift and "c" alone. Keys that type nothing, such as arrows, give an empty text.
QString TextOf(uint16_t key, uint8_t modifiers) {
    const bool has_text = key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE ||
                          key == VK_SPACE || IsDigit(key);
    if (key < 'A' || key > 'Z') return has_text ? QString(QChar(key)) : QString();
    return QChar(modifiers & FCONTROL ? key - 'A' + 1 : modifiers & FSHIFT ? key : key - 'A' + 'a');
}

void SendMouse(HWND window, QEvent::Type type, POINT at, uint8_t modifiers) {
    const auto record = FindWindow(window);
    // The window may be gone by now, for instance when the press of a click closed it.
    if (!record) return;
    const bool is_move = type == QEvent::MouseMove;
    // A move counts as a drag with the left button down whenever some window has captured the
    // mouse.
    const bool is_down = is_move ? GetCapture() != HWND{} : type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, ToQPoint(at), ToQPoint(ClientToScreen(window, at)),
                      is_move ? Qt::NoButton : Qt::LeftButton, is_down ? Qt::LeftButton : Qt::NoButton,
                      ToQt(modifiers | held_modifiers));
    QApplication::sendEvent(record->Client(), &event);
}

QImage Grab(HWND window, bool client_only) {
    ShowWindow(TopLevelOf(window), SW_SHOW);
    DispatchWaitingMessages();
    DispatchWaitingMessages();
    const auto record = FindWindow(window);
    return (client_only ? record->Client() : record->widget.data())->grab().toImage();
}

}  // namespace

// Takes one modifier at a time. The event carries the modifiers from before the change: pressing
// Shift sends none, releasing it sends Shift. The state changes first, so it is right even when
// SendKey drops the release.
void HoldModifier(uint8_t modifier, bool down) {
    const uint8_t before =
        std::exchange(held_modifiers, down ? held_modifiers | modifier : held_modifiers & ~modifier);
    SendKey(down,
            modifier == FSHIFT     ? Qt::Key_Shift
            : modifier == FCONTROL ? Qt::Key_Control
                                   : Qt::Key_Alt,
            {}, before);
}

void PressKey(uint16_t key, uint8_t modifiers) {
    // The set is fixed before anything is pressed, so the second call releases only what the first
    // one pressed. A modifier that HoldModifier already holds stays down.
    const auto hold = [extra = modifiers & ~held_modifiers](bool down) {
        for (const uint8_t modifier : {FSHIFT, FCONTROL, FALT}) {
            if (extra & modifier) HoldModifier(modifier, down);
        }
    };
    hold(true);
    // Qt has a key of its own for Tab with Shift.
    const int qt_key = key == VK_TAB && (held_modifiers & FSHIFT) ? Qt::Key_Backtab : QtKeyOf(key);
    for (const bool down : {true, false}) SendKey(down, qt_key, TextOf(key, held_modifiers), held_modifiers);
    hold(false);
    DispatchWaitingMessages();
}

void TypeText(std::string_view utf8) {
    // The key code is that of the capital, as on a keyboard, and the text is the character itself.
    // No modifier is sent, not even for capitals.
    for (const QChar character : QString::fromUtf8(utf8.data(), std::ssize(utf8))) {
        for (const bool down : {true, false}) SendKey(down, character.toUpper().unicode(), character, 0);
    }
    DispatchWaitingMessages();
}

void MouseDown(HWND window, POINT at, uint8_t modifiers) {
    SendMouse(window, QEvent::MouseButtonPress, at, modifiers);
}

void MouseMove(HWND window, POINT to) { SendMouse(window, QEvent::MouseMove, to, 0); }

void MouseUp(HWND window, POINT at, uint8_t modifiers) {
    SendMouse(window, QEvent::MouseButtonRelease, at, modifiers);
}

void Click(HWND window, POINT at, uint8_t modifiers) {
    MouseDown(window, at, modifiers);
    MouseUp(window, at, modifiers);
}

void DoubleClick(HWND window, POINT at) {
    Click(window, at);
    // Qt sends the second press of a double click as this event in place of a normal press, so it
    // follows a full click and needs its own release.
    SendMouse(window, QEvent::MouseButtonDblClick, at, 0);
    MouseUp(window, at);
}

void Wait(int milliseconds) { QTest::qWait(milliseconds); }

COLORREF PixelAt(HWND window, POINT at) {
    const QImage image = Grab(window, true);
    // The image is in device pixels: at a ratio of 2 the point (10, 5) is read at (20, 10).
    return FromQColor(image.pixelColor(ToQPoint(at) * image.devicePixelRatio()));
}

COLORREF PixelAt(HDC dc, POINT at) {
    const DeviceContext* context = FindDeviceContext(dc);
    const Surface* surface = context->device->SurfaceOf(context->state);
    return FromQColor(surface->image().pixelColor(ToQPoint(at) * surface->scale()));
}

void SaveScreenshot(HWND window, const std::string& path) {
    Grab(window, false).save(QString::fromStdString(path));
}

std::string ClipboardBytes(const char* mime_type) {
    EnsureWindowSystem();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data ? data->data(mime_type).toStdString() : std::string();
}

void SetClipboardBytes(const char* mime_type, std::string_view bytes) {
    // The double braces make a list of one offer and so pick the other overload.
    SetClipboardBytes({{mime_type, bytes}});
}

void SetClipboardBytes(std::initializer_list<std::pair<const char*, std::string_view>> offers) {
    EnsureWindowSystem();
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto* data = new QMimeData;
    for (const auto& [mime_type, bytes] : offers)
        data->setData(mime_type, QByteArray(bytes.data(), std::ssize(bytes)));
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace varnholt::test
