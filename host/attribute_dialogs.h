// The callbacks through which a graphics filter's options dialog has colours and lines edited and shown.
#pragma once

#include "varnholt/drawing_records.h"

namespace varnholt::host {

BOOL ColorDialog(HWND owner, BgrColour* colour);
BOOL LineAttributeDialog(HWND owner, LineAttributes* attributes);
BOOL DrawLineSample(uint16_t code, HWND window, HDC dc, const RECT* rect, const LineAttributes* attributes);

}  // namespace varnholt::host
