// Moves a grid's view. The pixels that stay in view are moved, and only what comes into it is painted.
#pragma once

#include "platform/windowing/painting.h"
#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// Serves a scroll bar's code. `value` is the thumb's position, or else a number of lines or of vertical
// pages.
void ScrollWks(WksWnd& window, ScrollBar bar, uint16_t code, int value = 1);

// Makes a row the top row, or a column the left column, as far as the sheet goes.
void ScrollTo(WksWnd& window, ScrollBar bar, int64_t target);

}  // namespace varnholt::worksheet
