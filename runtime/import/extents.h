// The smallest rectangle around the points seen so far.
#pragma once

#include <limits>

#include "varnholt/import.h"

namespace varnholt {

// Around no point: any point replaces it.
constexpr ExtentRect InitExtents() {
    constexpr double kLargest = std::numeric_limits<double>::max();
    return {.min_x = kLargest, .max_y = -kLargest, .max_x = -kLargest, .min_y = kLargest};
}

constexpr bool HoldsPoints(const ExtentRect& extents) { return extents.min_x <= extents.max_x; }

constexpr void AddExtentsPoint(ExtentRect& extents, DrawingPoint point) {
    if (point.x < extents.min_x) extents.min_x = point.x;
    if (point.x > extents.max_x) extents.max_x = point.x;
    if (point.y < extents.min_y) extents.min_y = point.y;
    if (point.y > extents.max_y) extents.max_y = point.y;
}

}  // namespace varnholt
