// The window class KT_UpDown: a pair of arrow buttons that step a position while they are held, and tell a
// buddy window with the messages of a scroll bar.
#pragma once

#include "platform/windowing/window.h"
#include "varnholt/base.h"

namespace varnholt::worksheet {

inline constexpr char kUpDownClass[] = "KT_UpDown";

enum : uint32_t {
    UDS_VERTICAL = 0x01,
    UDS_STOPATLIMITS = 0x04,   // A step that cannot move sends nothing.
    UDS_RANGEFROMTEXT = 0x08,  // The window's text is "minimum,maximum,position".
    UDS_REVERSE = 0x10,        // The upper or left arrow steps towards the maximum.
};

// The setters answer the former value, or -1 for an argument that they refuse.
enum : uint16_t {
    UDM_SETBUDDY = WM_USER + 1,
    UDM_GETBUDDY,
    UDM_SETRANGE,  // lparam: the minimum and the maximum.
    UDM_GETRANGE,
    UDM_SETPOS,
    UDM_GETPOS,
    UDM_SETSTOPATLIMITS,
    UDM_GETSTOPATLIMITS,
    UDM_SETREVERSE,
    UDM_GETREVERSE,
    UDM_SETCOLOR,  // wparam: which colour; lparam: the colour. A bad index answers 0.
    UDM_GETCOLOR,
};

// The notification codes in a WM_COMMAND to the buddy.
enum : uint16_t { UDN_ATTACHED = 1, UDN_DETACHED, UDN_RANGECHANGING };

enum UpDownColour : uint16_t { UDC_FACE, UDC_ARROW, UDC_SHADOW, UDC_HIGHLIGHT, UDC_FRAME, UDC_COUNT };
inline constexpr COLORREF UDC_DEFAULT = 0xFFFFFFFF;

bool RegisterUpDownClass(HINSTANCE instance);

extern "C" LRESULT UPDOWNWNDPROC(const Message& message);

}  // namespace varnholt::worksheet
