// The window class KT_Gauge: a bar that shows how far something has come.
#pragma once

#include "platform/windowing/window.h"
#include "varnholt/base.h"

namespace varnholt {

inline constexpr char kGaugeClass[] = "KT_Gauge";

enum : uint16_t {
    GM_SETRANGE = WM_USER,
    GM_SETPOS,
    GM_DELTAPOS,
    GM_SETFLAGS,
    GM_SETCOLOR,  // wparam: which colour; lparam: the colour.
};

inline constexpr WPARAM kGaugeHidesText = 0x0001;
enum : WPARAM { kGaugeBarColour = 0, kGaugeBackgroundColour = 1 };

bool RegisterGaugeClass(HINSTANCE instance);

extern "C" LRESULT GAUGEWNDPROC(const Message& message);

}  // namespace varnholt
