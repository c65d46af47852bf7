// What the mouse does in the grid: it picks the active cell, marks blocks and drags column borders.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

void SetGridCursor(const WksWnd& window);

// `keys` are the MK_ flags of the message.
void OnGridPress(WksWnd& window, POINT at, WPARAM keys);
void OnGridMouseMove(WksWnd& window, POINT at);
void OnGridRelease(WksWnd& window, POINT at);

// A plain press has been held long enough to start a mark.
void OnMarkTimer(WksWnd& window);

// The capture has been taken away.
void OnGridCancel(WksWnd& window);

}  // namespace varnholt::worksheet
