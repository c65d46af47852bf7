// The keyboard, the mouse and timers.
#pragma once

#include "platform/windowing/window.h"

namespace platform {

// Letters and digits are their upper-case characters.
enum : uint16_t {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,  // Alt.
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F10 = 0x79,
};

// Whether Shift, Control or Alt was down at the latest key or mouse event.
bool IsKeyDown(uint16_t modifier);

// Sends WM_KILLFOCUS and WM_SETFOCUS at once. Answers the window that had the focus.
HWND SetFocus(HWND window);
HWND GetFocus();

// While a button is held, the window gets every mouse message, and no WM_SETCURSOR.
void SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();

// In screen coordinates, as of the latest mouse event.
POINT GetCursorPos();

// Has the capturing window sent another WM_MOUSEMOVE a moment from now, so that a mouse held still goes on
// dragging.
void RepeatMouseMove();

// Keeps the positions in mouse messages inside a screen rectangle; null lifts the limit.
void ClipCursor(const RECT* rect);

enum StandardCursor { IDC_ARROW = 1, IDC_WAIT, IDC_CROSS, IDC_SPLITWE };

HCURSOR LoadCursor(StandardCursor which);

// The hourglass shows over all windows until another cursor is set. Answers the former cursor.
HCURSOR SetCursor(HCURSOR new_cursor);
HCURSOR GetCursor();

// Shows the hourglass for a scope.
class WaitCursor {
  public:
    WaitCursor() : former_(SetCursor(LoadCursor(IDC_WAIT))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(former_); }

  private:
    HCURSOR former_;
};

// Sends WM_TIMER again and again. Setting an id anew restarts it.
bool SetTimer(HWND window, uint16_t id, int milliseconds);
void KillTimer(HWND window, uint16_t id);

}  // namespace platform
