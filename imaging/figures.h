// Filled figures. A shape goes to the processor's own entry when that can draw it, and as a polygon
// otherwise.
#pragma once

#include "imaging/gdc.h"

namespace varnholt::imaging {

void SetSolidBrush(Gdc& gdc, COLORREF colour);

bool DrawPolygon(Gdc& gdc, DevicePoints points);
bool DrawBezierPolygon(Gdc& gdc, DevicePoints chain);

// For WorldPoint2D and WorldPoint3D.
template <typename Point>
bool DrawPolyPolygon(Gdc& gdc, const Point* points, const int16_t* ring_sizes, int16_t rings);

bool DrawRectangle(Gdc& gdc, const WorldBox& box);
bool DrawEllipse(Gdc& gdc, const WorldBox& box);
bool DrawRoundRect(Gdc& gdc, const WorldBox& box, const WorldPoint2D& radii);
bool DrawPie(Gdc& gdc, const WorldBox& box, const WorldPoint2D& start, const WorldPoint2D& end);

}  // namespace varnholt::imaging
