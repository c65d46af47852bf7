// Inside the platform layer: what a window handle stands for. Widgets know their window only by its handle,
// so that one that outlives its window is harmless.
#pragma once

#include <array>
#include <exception>
#include <map>
#include <vector>

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include "platform/windowing/canvas.h"
#include "platform/windowing/dialogs.h"

namespace platform {

struct DialogState {
    DLGPROC procedure;
    bool is_modal = false;
    std::optional<int> result;
    std::exception_ptr exception;
};

struct Window {
    bool IsChild() const { return (style & WS_CHILD) != 0; }

    // The widget whose coordinates are the client coordinates.
    QWidget* Client() const { return canvas ? canvas.data() : widget.data(); }

    HWND handle{};
    HWND parent{};
    std::vector<HWND> dependants;  // Its children and the windows that it owns, the oldest first.
    WNDCLASS window_class;         // With the procedure that is in front now.
    HINSTANCE instance{};
    uint32_t style = 0;
    uint16_t id = 0;
    std::string text;

    QPointer<QWidget> widget;
    QPointer<Canvas> canvas;  // Only of a registered class.
    std::array<QPointer<QScrollBar>, 2> scroll_bars;
    std::map<uint16_t, QPointer<QTimer>> timers;

    bool is_created = false;
    bool is_dying = false;
    QSize announced_size;

    std::array<uint16_t, 8> words{};
    std::map<std::string, uint16_t, std::less<>> properties;
    std::shared_ptr<void> state;
    std::optional<DialogState> dialog;
};

// Hold on to the answer across anything that sends a message.
std::shared_ptr<Window> FindWindow(HWND handle);

template <typename Widget>
Widget* WidgetAs(HWND handle) {
    const auto window = FindWindow(handle);
    return window ? dynamic_cast<Widget*>(window->widget.data()) : nullptr;
}

// The window that a widget is, or is the client area of; 0 for any other widget.
HWND HandleOf(const QObject* widget);

// The window itself unless it is a child, else its first ancestor that is not.
HWND TopLevelOf(HWND handle);
bool IsDescendant(HWND handle, HWND ancestor);

// Enters a window that has no widget yet. Null when its parent is not live.
std::shared_ptr<Window> AddWindow(const WindowRequest& request, WNDCLASS window_class);
void SetWidget(Window& window, QWidget* widget);

// Makes the widget of a window of a registered class, inside `outer` when there is one.
void BuildCanvas(Window& window, QWidget* outer);
const WNDCLASS* FindClass(HINSTANCE instance, std::string_view name);

// Sends the creation messages. False, with the window gone, when its procedure refuses.
bool FinishCreation(Window& window, LPARAM parameter);

// Sends WM_SIZE when the client area has changed. Qt keeps a hidden widget's resize to itself.
void AnnounceSize(HWND handle);

// Starts the window system and hooks the layer into it.
void EnsureWindowSystem();

// Deletes a widget once no procedure is running that could have been called from it.
void Bury(QWidget* widget);
bool IsDispatching();

// What the other files of the layer contribute.
QWidget* NewStandardControl(Window& window, QWidget* parent);
QWidget* NewEditControl(Window& window, QWidget* parent);
QWidget* NewMdiClient(Window& window, QWidget* parent);
void ApplyControlColour(HWND receiver, const Window& control);
void NotifyParent(HWND control, uint16_t code);
void NoteFocus(QWidget* widget);
void NoteInput(const QEvent& event);
void ForgetInput(HWND dying);
void ForgetClipboardOwner(HWND dying);
void ForgetMdiChild(const Window& dying);
void EnterMenuBar(HWND frame);

// Whether the running pump lets this window have its input, posted messages and timers.
bool IsServed(HWND handle);

// Dispatches all messages, also inside a restricted pump, until the condition holds.
void RunModalLoop(const std::function<bool()>& is_done);

}  // namespace platform
