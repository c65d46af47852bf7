// Cuts polylines into the dashes of a custom line style, along their length on the device.
#pragma once

#include <functional>
#include <optional>

#include "imaging/core/point_buffer.h"
#include "varnholt/imaging.h"

namespace varnholt::imaging {

// A line style in device units.
struct DashPattern {
    int count = 0;
    std::array<float, kMaxLineStyleElements> lengths{};
};

// Nothing for a pattern that would not get along a line: one with a length that is negative or not finite, or
// whose lengths together are far less than a device unit.
std::optional<DashPattern> ScaledPattern(const LineStyleDef& style, float unit);

// A place within a pattern. With an odd number of elements, each is drawn and skipped in turn.
struct DashPhase {
    int element = 0;
    float remaining = 0;
    bool pen_down = true;
};

inline DashPhase StartOf(const DashPattern& pattern) { return {.remaining = pattern.lengths[0]}; }

// Draws one dash, and answers whether to go on.
using DashSink = std::function<bool(DevicePoints)>;

// Draws a polyline of at least two points from `phase` on, and leaves there the phase at its end.
bool DashPolyline(DevicePoints points, const DashPattern& pattern, DashPhase& phase, const DashSink& draw);

}  // namespace varnholt::imaging
