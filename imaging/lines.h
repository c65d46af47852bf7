// Pen styles, the custom line styles of a task, and polylines. The library dashes a custom style itself for
// a processor that cannot.
#pragma once

#include "imaging/gdc.h"

namespace varnholt::imaging {

int16_t DefineLineStyle(const float* lengths, int16_t count);
int16_t GetLineStyle(LineStyleDef* definition, int16_t style);

bool SetPenStyle(Gdc& gdc, int16_t style);
int16_t GetPenStyle(Gdc& gdc);

// A solid pen of that colour and width.
void SetSolidPen(Gdc& gdc, COLORREF colour, int16_t width = 0);

bool DrawPolyline(Gdc& gdc, DevicePoints points);
bool DrawBezierPolyline(Gdc& gdc, DevicePoints chain);

}  // namespace varnholt::imaging
