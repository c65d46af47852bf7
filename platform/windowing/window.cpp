/*
 * Sends messages to window procedures and carries out the calls that read or change a live window.
 * Calls find the window's record by its handle and hold a share of it, so the record outlives a
 * procedure that destroys its own window. Widgets are not deleted at that moment: they are hidden
 * and wait in a list until the outermost SendMessage returns. Some calls send messages themselves,
 * so the window's state may have changed by the time they continue.
 */
#include "platform/windowing/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/scope_exit.h"
#include "platform/windowing/input.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

// How many SendMessage calls are under way, one inside another. Widgets may be deleted only at 0.
int dispatch_depth = 0;

// Never freed, so that windows can still be destroyed late in the program's exit. The pointers are
// guarded because a widget may be deleted along with its Qt parent while it waits here.
std::vector<QPointer<QWidget>>& Graveyard() {
    static auto* widgets = new std::vector<QPointer<QWidget>>;
    return *widgets;
}

void EmptyGraveyard() {
    // The list is swapped out first, so the loop never walks a list that is being added to. The
    // deletion itself is left to the event loop.
    for (const auto& widget : std::exchange(Graveyard(), {})) {
        if (widget) widget->deleteLater();
    }
}

// Answers what `use` makes of the window, or an empty value for a handle that is not live.
template <typename Use>
auto WithWindow(HWND handle, Use use) {
    const auto window = FindWindow(handle);
    return window ? use(*window) : std::invoke_result_t<Use, Window&>();
}

void EraseBackground(const Window& window, HDC dc) {
    if (!window.window_class.background) return;
    const GdiObject brush(CreateSolidBrush(*window.window_class.background));
    FillRect(dc, GetClientRect(window.handle), brush.get());
}

// A line edit signals a change only when its text differs, so setting "ab" over "ab" has to notify
// the parent by hand. A multi-line edit has its signals blocked and is skipped below, so it gives
// no EN_CHANGE either way.
void SetEditText(Window& window, QLineEdit& edit, const QString& text) {
    const bool changes = text != edit.text();
    {
        const QSignalBlocker quiet(window.style & ES_MULTILINE ? &edit : nullptr);
        edit.setText(text);
    }
    if (!changes && !(window.style & ES_MULTILINE)) NotifyParent(window.handle, EN_CHANGE);
}

}  // namespace

// The widget disappears at once, but while a message is being handled one of its own Qt events may
// still be on the stack, so its deletion waits. Outside of any message it is scheduled straight
// away.
void Bury(QWidget* widget) {
    widget->hide();
    Graveyard().emplace_back(widget);
    if (!IsDispatching()) EmptyGraveyard();
}

bool IsDispatching() { return dispatch_depth > 0; }

bool IsWindow(HWND window) { return FindWindow(window) != nullptr; }

LRESULT SendMessage(HWND window, uint16_t id, WPARAM wparam, LPARAM lparam) {
    const auto record = FindWindow(window);
    if (!record) return 0;
    ++dispatch_depth;
    // Runs on an exception too, or the depth would never return to 0 and buried widgets would pile
    // up. If a procedure sends WM_CLOSE to its own window, the depth goes 1, 2, 1, 0 and the
    // widget is released only at the last step.
    const ScopeExit leave([] {
        if (--dispatch_depth == 0) EmptyGraveyard();
    });
    try {
        // The procedure is read anew for each message, so one set by SubclassWindow takes effect
        // from the next message on, even a nested one.
        return record->window_class.procedure({window, id, wparam, lparam});
    } catch (...) {
        // Qt cannot be unwound.
        return 0;
    }
}

LRESULT DefWindowProc(const Message& message) {
    const auto window = FindWindow(message.window);
    if (!window) return 0;
    switch (message.id) {
        case WM_NCCREATE:
        case WM_QUERYENDSESSION: return 1;
        case WM_CLOSE: DestroyWindow(message.window); return 0;
        // An empty paint still takes the damage and erases the background where that was asked
        // for.
        case WM_PAINT: (void)PaintDC(message.window); return 0;
        case WM_ERASEBKGND: EraseBackground(*window, HDC{message.wparam}); return 1;
        case WM_SETCURSOR:
            if (window->window_class.cursor) SetCursor(window->window_class.cursor);
            // Answers whether the class had a cursor to set.
            return window->window_class.cursor != HCURSOR{};
        case WM_SYSCOMMAND:
            if (message.wparam == SC_KEYMENU) EnterMenuBar(TopLevelOf(message.window));
            return 0;
        default: return 0;
    }
}

WNDPROC SubclassWindow(HWND window, WNDPROC procedure) {
    return WithWindow(
        window, [&](Window& record) { return std::exchange(record.window_class.procedure, procedure); });
}

uint16_t GetWindowWord(HWND window, size_t offset) {
    return WithWindow(window, [&](Window& record) {
        // Offsets count bytes and words take two: offset 6 is words[3], and so is 7. An offset
        // past the end reads as 0, and writing there does nothing.
        return offset / 2 < record.words.size() ? record.words[offset / 2] : 0;
    });
}

void SetWindowWord(HWND window, size_t offset, uint16_t value) {
    WithWindow(window, [&](Window& record) {
        if (offset / 2 < record.words.size()) record.words[offset / 2] = value;
    });
}

uint16_t GetProp(HWND window, std::string_view name) {
    return WithWindow(window, [&](Window& record) {
        const auto found = record.properties.find(name);
        // A missing property reads as 0, just like one that was set to 0.
        return found == record.properties.end() ? 0 : found->second;
    });
}

void SetProp(HWND window, std::string_view name, uint16_t value) {
    WithWindow(window, [&](Window& record) { record.properties[std::string(name)] = value; });
}

void RemoveProp(HWND window, std::string_view name) {
    WithWindow(window, [&](Window& record) { record.properties.erase(std::string(name)); });
}

void SetWindowState(HWND window, std::shared_ptr<void> state) {
    WithWindow(window, [&](Window& record) { record.state = std::move(state); });
}

std::shared_ptr<void> GetWindowState(HWND window) {
    return WithWindow(window, [](Window& record) { return record.state; });
}

HWND GetParent(HWND window) {
    return WithWindow(window, [](Window& record) { return record.parent; });
}

// Stops at the first window without WS_CHILD, so a control in an owned dialog leads to the dialog
// and not to its owner. A dead handle has style 0 and comes back unchanged.
HWND TopLevelOf(HWND handle) {
    while (GetWindowStyle(handle) & WS_CHILD) handle = GetParent(handle);
    return handle;
}

// A window counts as its own descendant, but the windows that it owns do not count.
bool IsDescendant(HWND handle, HWND ancestor) {
    while (handle != ancestor && (GetWindowStyle(handle) & WS_CHILD)) handle = GetParent(handle);
    return handle == ancestor;
}

HWND GetDlgItem(HWND parent, uint16_t id) {
    return WithWindow(parent, [&](Window& record) {
        for (const HWND child : record.dependants) {
            // The dependants include owned windows, which are passed over. Only direct children
            // are searched, and of several with the same id the one created first is found.
            if ((GetWindowStyle(child) & WS_CHILD) && GetDlgCtrlID(child) == id) return child;
        }
        return HWND{};
    });
}

uint16_t GetDlgCtrlID(HWND window) {
    return WithWindow(window, [](Window& record) { return record.id; });
}

std::string GetClassName(HWND window) {
    return WithWindow(window, [](Window& record) { return record.window_class.name; });
}

uint32_t GetWindowStyle(HWND window) {
    return WithWindow(window, [](Window& record) { return record.style; });
}

std::string GetWindowText(HWND window) {
    return WithWindow(window, [](Window& record) {
        const auto* edit = qobject_cast<QLineEdit*>(record.widget);
        // What was set comes back byte for byte until a person changes it.
        return edit && edit->text() != ToQString(record.text) ? FromQString(edit->text()) : record.text;
    });
}

void SetWindowText(HWND window, std::string_view text) {
    const auto record = FindWindow(window);
    if (!record) return;
    // Stored before the widget changes, so a parent that reads the text while handling EN_CHANGE
    // already gets the new one.
    record->text = text;
    QString shown = ToQString(text);
    QWidget* widget = record->widget;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        SetEditText(*record, *edit, shown);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label breaks lines at '\n' alone, so "a\r\nb" is shown as "a" above "b".
        label->setText(shown.remove('\r'));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(shown);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(shown);
    } else {
        widget->setWindowTitle(shown);
    }
}

void ShowWindow(HWND window, ShowCommand command) {
    const auto record = FindWindow(window);
    const bool show = command != SW_HIDE;
    // WS_VISIBLE records what was asked for, whereas IsWindowVisible asks the widget, which is
    // also hidden while its parent is. Asking for the present state again sends nothing.
    if (!record || show == ((record->style & WS_VISIBLE) != 0)) return;
    record->style ^= WS_VISIBLE;
    SendMessage(window, WM_SHOWWINDOW, show);
    // The procedure may have destroyed the window during WM_SHOWWINDOW; going on would show a
    // widget that is already buried.
    if (record->is_dying) return;
    record->widget->setAttribute(Qt::WA_ShowWithoutActivating, command == SW_SHOWNOACTIVATE);
    if (show && (record->style & WS_MAXIMIZE)) {
        record->widget->showMaximized();
    } else {
        record->widget->setVisible(show);
    }
    AnnounceSize(window);
}

bool IsWindowVisible(HWND window) {
    return WithWindow(window, [](Window& record) { return record.widget->isVisible(); });
}

bool IsZoomed(HWND window) {
    return WithWindow(window, [](Window& record) { return record.widget->isMaximized(); });
}

void SetActiveWindow(HWND window) {
    WithWindow(TopLevelOf(window), [](Window& record) {
        if (!record.widget->isVisible()) return;
        record.widget->raise();
        record.widget->activateWindow();
    });
}

// Before the application exists no window can be active, and asking does not start the window
// system.
HWND GetActiveWindow() { return QApplication::instance() ? HandleOf(QApplication::activeWindow()) : HWND{}; }

bool EnableWindow(HWND window, bool enable) {
    const auto record = FindWindow(window);
    if (!record) return false;
    const bool was_disabled = (record->style & WS_DISABLED) != 0;
    // The two flags differ exactly when there is nothing to do: enabling (true) a window that is
    // not disabled (false), or disabling (false) one that is (true).
    if (enable != was_disabled) return was_disabled;
    record->style ^= WS_DISABLED;
    // Qt would disable the dialogs of a top-level window with it; the event filter keeps its input away
    // instead.
    if (record->IsChild()) record->widget->setEnabled(enable);
    // A drag in progress inside the window would otherwise keep the mouse. The capture is read
    // again for the message and released after it, so the holder can still clean up.
    if (!enable && IsDescendant(GetCapture(), window)) {
        SendMessage(GetCapture(), WM_CANCELMODE);
        ReleaseCapture();
    }
    SendMessage(window, WM_ENABLE, enable);
    return was_disabled;
}

// Looks at the window's own style only; a disabled parent does not count.
bool IsWindowEnabled(HWND window) { return IsWindow(window) && !(GetWindowStyle(window) & WS_DISABLED); }

}  // namespace platform
