// The messages that windows receive, and what their parameters hold.
#pragma once

#include "platform/kernel/types.h"

namespace platform {

using WPARAM = uint16_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

struct Message {
    HWND window;
    uint16_t id;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
};

enum : uint16_t {
    WM_CREATE = 0x0001,   // lparam: the creation parameter. Answering -1 makes the creation fail.
    WM_DESTROY = 0x0002,  // The children still exist.
    WM_SIZE = 0x0005,     // wparam: a SIZE_ code; lparam: the client width and height.
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,  // wparam: whether the window is now enabled.
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,            // By default destroys the window, or cancels a dialog.
    WM_QUERYENDSESSION = 0x0011,  // Answered 1 by default.
    WM_ERASEBKGND = 0x0014,       // wparam: the device context. By default fills with the class's background.
    WM_SHOWWINDOW = 0x0018,       // wparam: whether the window is being shown.
    WM_CTLCOLOR =
        0x0019,  // Once, as a control is made. lparam: it and a CTLCOLOR_ code. Answer a brush or 0.
    WM_CANCELMODE = 0x001F,  // The window is losing the capture.
    WM_SETCURSOR = 0x0020,   // Before each mouse move without capture. By default sets the class's cursor.
    WM_SETFONT = 0x0030,     // wparam: the font.
    WM_GETFONT = 0x0031,
    WM_NCCREATE = 0x0081,    // The first message. Answering 0 makes the creation fail.
    WM_NCDESTROY = 0x0082,   // The last message.
    WM_NCACTIVATE = 0x0086,  // To an MDI child. wparam: whether it is becoming active.
    WM_GETDLGCODE = 0x0087,
    WM_KEYDOWN = 0x0100,  // wparam: a VK_ code; low word of lparam: the repeat count.
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,  // wparam: one byte of the typed text.
    WM_SYSKEYDOWN = 0x0104,
    WM_INITDIALOG = 0x0110,  // lparam: the dialog's parameter. Answer 1 to have the first control focused.
    WM_COMMAND = 0x0111,     // wparam: the id; lparam: the control and its notification code, 0 from a menu.
    WM_SYSCOMMAND = 0x0112,  // wparam: an SC_ code or the id of an added system-menu item.
    WM_TIMER = 0x0113,       // wparam: the timer's id.
    WM_HSCROLL = 0x0114,     // wparam: an SB_ code; low word of lparam: the thumb's position.
    WM_VSCROLL = 0x0115,
    WM_INITMENUPOPUP =
        0x0117,             // wparam: the popup; lparam: its position in the bar, and 1 for a system menu.
    WM_MOUSEMOVE = 0x0200,  // wparam: MK_ flags; lparam: see PointOf.
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_MDICREATE = 0x0220,    // To an MDI client. lparam: an MDICREATESTRUCT. Answers the child.
    WM_MDIDESTROY = 0x0221,   // To an MDI client. wparam: the child.
    WM_MDIACTIVATE = 0x0222,  // To a child, wparam: whether it is now active; lparam: the active and the
                              // former child. To an MDI client, wparam: the child to activate.
    WM_MDIGETACTIVE = 0x0229,
    WM_RENDERFORMAT = 0x0305,  // wparam: the clipboard format.
    WM_RENDERALLFORMATS = 0x0306,
    WM_DESTROYCLIPBOARD = 0x0307,
    WM_USER = 0x0400,
};

enum : uint16_t { SIZE_RESTORED, SIZE_MINIMIZED, SIZE_MAXIMIZED };
enum : uint16_t { SC_MINIMIZE = 0xF020, SC_KEYMENU = 0xF100 };
enum : uint16_t { MK_LBUTTON = 0x01, MK_SHIFT = 0x04, MK_CONTROL = 0x08 };
enum : uint16_t { CTLCOLOR_EDIT = 1, CTLCOLOR_LISTBOX, CTLCOLOR_BTN, CTLCOLOR_DLG, CTLCOLOR_STATIC = 6 };
enum : uint16_t {
    SB_LINEUP,
    SB_LINEDOWN,
    SB_PAGEUP,
    SB_PAGEDOWN,
    SB_THUMBPOSITION,
    SB_THUMBTRACK,
    SB_TOP,
    SB_BOTTOM,
};

// The answers to WM_GETDLGCODE. A control in a dialog always gets the arrows; the dialog keeps Tab, Enter and
// Escape unless the control wants all keys.
enum : LRESULT { DLGC_WANTARROWS = 0x0001, DLGC_WANTALLKEYS = 0x0004 };

// The notification codes of the standard controls. Only a person's action, or ClickControl, gives those of
// buttons, lists and combo boxes; EN_CHANGE also follows SetWindowText, except in a multi-line edit.
enum : uint16_t {
    BN_CLICKED = 0,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    CBN_SELCHANGE = 1,
    EN_SETFOCUS = 0x0100,
    EN_KILLFOCUS = 0x0200,
    EN_CHANGE = 0x0300
};

// The position in a mouse message, in client coordinates.
constexpr POINT PointOf(const Message& message) {
    return {static_cast<int16_t>(LOWORD(message.lparam)), static_cast<int16_t>(HIWORD(message.lparam))};
}

// The notification code in a WM_COMMAND.
constexpr uint16_t NotificationOf(const Message& message) { return HIWORD(message.lparam); }

}  // namespace platform
