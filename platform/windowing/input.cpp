/*
 * Keeps the state of keys, mouse, focus, capture and cursor in variables of this file, and turns
 * Qt's events into messages. NoteInput has to see an event before DeliverMouse does, because
 * SendMouse takes position and flags from the noted state and not from the event. Focus changes go
 * through MoveFocus, whether Qt reports them to NoteFocus or SetFocus asks for them.
 */
#include "platform/windowing/input.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "platform/graphics/qt_bridge.h"
#include "platform/windowing/keyboard.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

// Slow enough to follow a selection that scrolls by itself.
constexpr int kRepeatedMoveDelay = 30;

Qt::KeyboardModifiers modifiers;
bool left_button_down = false;
POINT cursor_position;
// Applied when the position is read, so lifting the limit brings back the true position.
std::optional<RECT> cursor_limit;
HWND focus{};
HWND capture{};
// The window that DeliverMouse was last called for; SetCursor changes the shape there.
HWND under_mouse{};
HCURSOR cursor = LoadCursor(IDC_ARROW);
bool move_pending = false;

// Other keys give no modifier, so IsKeyDown is false for them and NoteInput leaves the flags
// alone.
Qt::KeyboardModifier ModifierOf(uint16_t key) {
    return key == VK_SHIFT     ? Qt::ShiftModifier
           : key == VK_CONTROL ? Qt::ControlModifier
           : key == VK_MENU    ? Qt::AltModifier
                               : Qt::NoModifier;
}

void SendMouse(HWND window, uint16_t id) {
    const POINT at = ScreenToClient(window, GetCursorPos());
    const WPARAM flags = (left_button_down ? MK_LBUTTON : 0) | (IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0) |
                         (IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
    SendMessage(window, id, flags, MAKELONG(at.x, at.y));
}

uint16_t ButtonMessage(HWND window, QEvent::Type type) {
    if (type == QEvent::MouseButtonRelease) return WM_LBUTTONUP;
    const auto record = FindWindow(window);
    // A class without CS_DBLCLKS gets a second plain WM_LBUTTONDOWN instead.
    const bool is_double =
        type == QEvent::MouseButtonDblClick && record && (record->window_class.style & CS_DBLCLKS);
    return is_double ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
}

// The focus changes before either message is sent, so GetFocus already answers the new window in
// both handlers. If the WM_KILLFOCUS handler moves the focus elsewhere, the WM_SETFOCUS that is
// now out of date is dropped.
void MoveFocus(HWND window) {
    const HWND former = std::exchange(focus, window);
    if (former == window) return;
    SendMessage(former, WM_KILLFOCUS, window);
    if (focus == window) SendMessage(window, WM_SETFOCUS, former);
}

Qt::CursorShape ShapeOf(HCURSOR handle) {
    return handle == LoadCursor(IDC_CROSS)     ? Qt::CrossCursor
           : handle == LoadCursor(IDC_SPLITWE) ? Qt::SplitHCursor
                                               : Qt::ArrowCursor;
}

}  // namespace

void NoteInput(const QEvent& event) {
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {
        const auto& key_event = static_cast<const QKeyEvent&>(event);
        modifiers = key_event.modifiers();
        // The platforms differ on whether a modifier's own event includes it.
        if (const auto own = ModifierOf(VirtualKeyOf(key_event.key())))
            modifiers.setFlag(own, event.type() == QEvent::KeyPress);
    } else if (event.isSinglePointEvent()) {
        const auto& point_event = static_cast<const QSinglePointEvent&>(event);
        cursor_position = FromQPoint(point_event.globalPosition().toPoint());
        // Events such as entering a widget or turning the wheel update the position alone.
        if (!dynamic_cast<const QMouseEvent*>(&event)) return;
        modifiers = point_event.modifiers();
        left_button_down = point_event.buttons().testFlag(Qt::LeftButton);
    }
}

bool DeliverMouse(HWND window, const QMouseEvent& event) {
    under_mouse = window;
    if (event.type() == QEvent::MouseMove) {
        if (!capture) SendMessage(window, WM_SETCURSOR, window);
        SendMouse(capture ? capture : window, WM_MOUSEMOVE);
        return true;
    }
    // Other buttons are left to the caller.
    if (event.button() != Qt::LeftButton) return false;
    SendMouse(capture ? capture : window, ButtonMessage(window, event.type()));
    return true;
}

// Qt's menu bar and other helpers take the focus for a while without being windows; that is passed over.
void NoteFocus(QWidget* widget) {
    const HWND window = HandleOf(widget);
    if (!window || FindWindow(window)->is_dying) return;
    // A click on a document window's scroll bar or caption leaves the focus where it is inside.
    if (qobject_cast<QMdiSubWindow*>(widget) && focus != window && IsDescendant(focus, window)) {
        // Not at once: the document window hears of this change next, and would take the focus again.
        QTimer::singleShot(0, widget, [widget] {
            // The focus may have moved or its window gone by the time the timer fires, so both are
            // checked again.
            if (const auto holder = FindWindow(focus); holder && widget->hasFocus())
                holder->Client()->setFocus();
        });
    } else {
        MoveFocus(window);
    }
}

void ForgetInput(HWND dying) {
    if (IsDescendant(capture, dying)) ReleaseCapture();
    // Moved rather than just cleared, so that the former holder still gets WM_KILLFOCUS.
    if (IsDescendant(focus, dying)) MoveFocus({});
}

Qt::KeyboardModifiers KeyboardModifiers() { return modifiers; }

bool IsKeyDown(uint16_t modifier) { return (modifiers & ModifierOf(modifier)) != 0; }

HWND SetFocus(HWND window) {
    const HWND former = focus;
    const auto record = FindWindow(window);
    if (!record || record->is_dying) return {};
    // Qt tells of the change only while the window is active.
    record->Client()->setFocus();
    // If Qt reported the change during setFocus, NoteFocus has already moved the focus and this is
    // skipped.
    if (focus == former) MoveFocus(window);
    return former;
}

HWND GetFocus() { return focus; }

void SetCapture(HWND window) { capture = IsWindow(window) ? window : HWND{}; }

void ReleaseCapture() { capture = {}; }

HWND GetCapture() { return capture; }

POINT GetCursorPos() {
    if (!cursor_limit) return cursor_position;
    // Right and bottom lie outside the rectangle: a limit from 10 to 20 allows 10 to 19.
    return {std::clamp<int>(cursor_position.x, cursor_limit->left, cursor_limit->right - 1),
            std::clamp<int>(cursor_position.y, cursor_limit->top, cursor_limit->bottom - 1)};
}

void RepeatMouseMove() {
    // At most one repeat is pending, however often this is called. The capture is read again when
    // it fires, so the move goes to whichever window holds it then.
    if (!capture || std::exchange(move_pending, true)) return;
    QTimer::singleShot(kRepeatedMoveDelay, [] {
        move_pending = false;
        if (IsServed(capture)) SendMouse(capture, WM_MOUSEMOVE);
    });
}

void ClipCursor(const RECT* rect) {
    // An empty rectangle counts as no limit, since clamp needs a lower bound that is not above the
    // upper one.
    cursor_limit = rect && !rect->IsEmpty() ? std::optional(*rect) : std::nullopt;
}

HCURSOR LoadCursor(StandardCursor which) { return static_cast<HCURSOR>(which); }

HCURSOR SetCursor(HCURSOR new_cursor) {
    const HCURSOR former = std::exchange(cursor, new_cursor);
    // The hourglass is no reason to start the window system.
    if (!QApplication::instance()) return former;
    const bool waiting = cursor == LoadCursor(IDC_WAIT);
    // At most one override is pushed, so the single restore below is enough to end the hourglass.
    if (waiting && !QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!waiting && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (const auto window = FindWindow(under_mouse); window && !waiting)
        window->Client()->setCursor(ShapeOf(cursor));
    return former;
}

HCURSOR GetCursor() { return cursor; }

bool SetTimer(HWND window, uint16_t id, int milliseconds) {
    const auto record = FindWindow(window);
    if (!record) return false;
    QPointer<QTimer>& timer = record->timers[id];
    // The timer belongs to the widget, and the QPointer turns null if it is deleted. The callback
    // is connected only on creation; setting the id again just restarts the timer, without
    // doubling its messages.
    if (!timer) {
        timer = new QTimer(record->widget);
        timer->callOnTimeout([=] {
            if (IsServed(window)) SendMessage(window, WM_TIMER, id);
        });
    }
    timer->start(milliseconds);
    return true;
}

void KillTimer(HWND window, uint16_t id) {
    const auto record = FindWindow(window);
    // Looking the id up with contains first keeps operator[] from adding a null timer. The stopped
    // timer stays for SetTimer to use again.
    if (record && record->timers.contains(id)) record->timers[id]->stop();
}

}  // namespace platform
