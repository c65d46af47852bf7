// How boundary files store an area with islands as one run of points: the outer ring, closed by its first
// point, and then each island, closed by its own first point and followed by the area's first point again.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "varnholt/import.h"

namespace varnholt::graphicsimport {

using Ring = std::span<const DrawingPoint>;

enum class RingRules {
    kLayoutOnly,

    // Also, a ring has at least three corners, and no island touches the area's first point.
    kStrict,
};

struct RingFault {
    enum Kind { kTooFewPoints, kIslandAtFirstPoint, kNotClosed };

    Kind kind;
    size_t vertex;  // Counted from 1.

    bool operator==(const RingFault&) const = default;
};

// Replaces `rings` with the area's, each with its closing point, or answers why the points are no area.
std::optional<RingFault> WalkRings(std::span<const DrawingPoint> points, RingRules rules,
                                   std::vector<Ring>& rings);

}  // namespace varnholt::graphicsimport
