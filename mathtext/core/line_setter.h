// Carries out the steps of one line on a caller's drawing table. Whatever the steps change in the device
// context is as before afterwards, also when the table fails.
#pragma once

#include <optional>

#include "mathtext/core/markup.h"
#include "varnholt/imaging.h"

namespace varnholt::mathtext {

// What a text is set on.
struct Surface {
    // `tab_spacing` is in average character widths of the context's font.
    Surface(const ImaEntryTable& table, GDC context, float tab_spacing);

    const ImaEntryTable& ima;
    GDC gdc;
    float downward = 1;  // The sign of a step in world y that goes down the device.
    float tab_width = 0;
};

struct LineMeasure {
    TextBounds bounds;  // From the start of the line, which they always include.
    float width = 0;    // The farthest that the pen got.

    float Height() const { return bounds.y1 - bounds.y0; }
};

// Empty when the table fails.
std::optional<LineMeasure> MeasureLine(const Surface& surface, const Line& line);

// The context's alignment must be baseline and left.
bool DrawLine(const Surface& surface, const Line& line, WorldPoint2D start);

}  // namespace varnholt::mathtext
