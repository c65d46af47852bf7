// Places the lines of a text below each other, by the device context's alignment. Each function answers
// false when the drawing table fails, and leaves the context as it found it.
#pragma once

#include "mathtext/core/line_setter.h"

namespace varnholt::mathtext {

// The box of all lines, from the start of the first.
bool MeasureBounds(const Surface& surface, const Lines& lines, TextBounds& bounds);

// The size of the first line.
bool MeasureExtent(const Surface& surface, const Lines& lines, TextExtent& extent);

// Bounds that are all zero are measured first. Middle alignment places a text as top alignment does.
bool LayoutText(const Surface& surface, const Lines& lines, WorldPoint2D at, TextBounds bounds);

}  // namespace varnholt::mathtext
