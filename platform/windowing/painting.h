// Painting and scrolling the client area of a window of a registered class. What is drawn stays, whether it
// is drawn for WM_PAINT or at any other time.
#pragma once

#include "platform/graphics/drawing.h"
#include "platform/windowing/window.h"

namespace platform {

enum SystemColour {
    COLOR_WINDOW,
    COLOR_WINDOWFRAME,
    COLOR_BTNFACE,
    COLOR_BTNSHADOW,
    COLOR_BTNTEXT,
    COLOR_BACKGROUND,
    COLOR_WINDOWTEXT
};

COLORREF GetSysColor(SystemColour which);

// Window 0 gives the screen's device context, which measures but shows nothing.
HDC GetDC(HWND window);
bool ReleaseDC(HWND window, HDC dc);

struct PAINTSTRUCT {
    HDC dc{};
    RECT area;
};

// The device context is clipped to what was invalid, and that is erased when it was asked for.
HDC BeginPaint(HWND window, PAINTSTRUCT& paint);
void EndPaint(HWND window, const PAINTSTRUCT& paint);

// A null rectangle is the whole client area.
void InvalidateRect(HWND window, const RECT* rect, bool erase);

// Sends WM_PAINT now when something is invalid.
void UpdateWindow(HWND window);

// Moves the pixels within `area` and invalidates what that uncovers.
void ScrollWindow(HWND window, int dx, int dy, const RECT& area);

// A window's scroll bars only send messages; its procedure moves the thumb. The wheel scrolls by lines.
enum ScrollBar { SB_HORZ, SB_VERT };

struct ScrollRange {
    int minimum = 0;
    int maximum = 0;
};

void SetScrollRange(HWND window, ScrollBar bar, int minimum, int maximum);
ScrollRange GetScrollRange(HWND window, ScrollBar bar);
void SetScrollPos(HWND window, ScrollBar bar, int position);
int GetScrollPos(HWND window, ScrollBar bar);

// The one caret. It blinks above the window's pixels and never changes them.
void ShowCaret(HWND window, const RECT& shape);
void DestroyCaret();

// A window's device context for a scope.
class WindowDC {
  public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() { ReleaseDC(window_, dc_); }

    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// BeginPaint and EndPaint for a scope.
class PaintDC {
  public:
    explicit PaintDC(HWND window) : window_(window) { BeginPaint(window, paint_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { EndPaint(window_, paint_); }

    HDC get() const { return paint_.dc; }
    const RECT& area() const { return paint_.area; }

  private:
    HWND window_;
    PAINTSTRUCT paint_;
};

}  // namespace platform
