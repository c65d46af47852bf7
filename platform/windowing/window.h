// Windows, their classes and their procedures.
//
// The window system is started by the first call that needs it. Every call fails, or does nothing, for a
// handle that is not live, and a window may be destroyed from inside its own procedure. A library's classes
// and windows go when it is unloaded.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/windowing/messages.h"

namespace platform {

// The low word of a style belongs to the window's class.
enum : uint32_t {
    WS_TABSTOP = 0x00010000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_BORDER = 0x00800000,
    WS_MAXIMIZE = 0x01000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_CHILD = 0x40000000,
};

// A window is always repainted whole when its size changes, so the first two say what happens anyway.
enum : uint16_t { CS_VREDRAW = 0x01, CS_HREDRAW = 0x02, CS_DBLCLKS = 0x08 };

enum ShowCommand { SW_HIDE, SW_SHOW, SW_SHOWNOACTIVATE };
enum SystemMetric { SM_CXSCREEN, SM_CYSCREEN };

// An exception that leaves a procedure is dropped and the message answered 0.
using WNDPROC = LRESULT (*)(const Message&);

struct WNDCLASS {
    HINSTANCE instance{};
    std::string name;
    WNDPROC procedure = nullptr;
    uint16_t style = 0;
    HCURSOR cursor{};
    std::optional<COLORREF> background;
};

// A class belongs to its module. Registering a name again replaces it.
bool RegisterClass(const WNDCLASS& window_class);

struct WindowRequest {
    HINSTANCE instance{};
    std::string_view class_name;  // One of the module's, a standard control's or "mdiclient".
    std::string_view text;
    uint32_t style = 0;
    std::optional<RECT> rect;
    HWND parent{};  // The owner, without WS_CHILD.
    uint16_t id = 0;
    LPARAM parameter = 0;
};

HWND CreateWindow(const WindowRequest& request);
bool DestroyWindow(HWND window);
bool IsWindow(HWND window);

LRESULT SendMessage(HWND window, uint16_t id, WPARAM wparam = 0, LPARAM lparam = 0);
bool PostMessage(HWND window, uint16_t id, WPARAM wparam = 0, LPARAM lparam = 0);
LRESULT DefWindowProc(const Message& message);

// Puts a procedure in front of a window's own and answers that one, for the messages that it passes on.
WNDPROC SubclassWindow(HWND window, WNDPROC procedure);

// Sixteen bytes that start as zero, addressed by byte offset.
uint16_t GetWindowWord(HWND window, size_t offset);
void SetWindowWord(HWND window, size_t offset, uint16_t value);

uint16_t GetProp(HWND window, std::string_view name);
void SetProp(HWND window, std::string_view name, uint16_t value);
void RemoveProp(HWND window, std::string_view name);

// An object that the window's class keeps with the window until after its last message.
void SetWindowState(HWND window, std::shared_ptr<void> state);
std::shared_ptr<void> GetWindowState(HWND window);

template <typename State>
std::shared_ptr<State> WindowState(HWND window) {
    return std::static_pointer_cast<State>(GetWindowState(window));
}

// The parent of a child window, the owner of any other.
HWND GetParent(HWND window);
HWND GetDlgItem(HWND parent, uint16_t id);
uint16_t GetDlgCtrlID(HWND window);
std::string GetClassName(HWND window);
uint32_t GetWindowStyle(HWND window);

std::string GetWindowText(HWND window);
void SetWindowText(HWND window, std::string_view text);

void ShowWindow(HWND window, ShowCommand command);
bool IsWindowVisible(HWND window);
bool IsZoomed(HWND window);
void SetActiveWindow(HWND window);
HWND GetActiveWindow();

// A disabled window takes no input and cannot be closed; the windows that it owns still do. Answers whether
// it was disabled before.
bool EnableWindow(HWND window, bool enable);
bool IsWindowEnabled(HWND window);

// In the parent's client coordinates for a child, in screen coordinates for any other window.
void MoveWindow(HWND window, const RECT& rect);
RECT GetWindowRect(HWND window);

// For these three, window 0 is the desktop.
RECT GetClientRect(HWND window);
POINT ClientToScreen(HWND window, POINT point);
POINT ScreenToClient(HWND window, POINT point);

int GetSystemMetrics(SystemMetric metric);

// Disables a window for a scope, unless it was disabled already.
class DisabledWindow {
  public:
    explicit DisabledWindow(HWND window) : window_(EnableWindow(window, false) ? HWND{} : window) {}
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;
    ~DisabledWindow() { EnableWindow(window_, true); }

  private:
    HWND window_;
};

}  // namespace platform
