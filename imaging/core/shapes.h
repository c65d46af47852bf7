// Ellipses, rounded rectangles and pies as cubic pieces in world coordinates, for when a processor cannot
// draw them itself.
#pragma once

#include <array>
#include <optional>

#include "imaging/core/bezier.h"
#include "varnholt/imaging.h"

namespace varnholt::imaging {

inline constexpr size_t kQuarters = 4;

// A chain of up to a full turn, in pieces of up to a quarter.
using ArcChain = std::array<WorldPoint2D, ChainSize(kQuarters)>;

// Starts and ends in the middle of the side at x0.
ArcChain EllipseChain(const WorldBox& box);

// One piece for each corner. The sides are the joins between them.
using CornerArc = std::array<WorldPoint2D, ChainSize(1)>;
std::array<CornerArc, kQuarters> RoundRectCorners(const WorldBox& box, WorldPoint2D radii);

struct Wedge {
    WorldPoint2D centre;
    ArcChain arc;
    size_t pieces = 0;
};

// The arc runs from the ray through `start` towards decreasing angles, all the way round when `end` is on the
// same ray. Nothing when the box has no area or one of the points is its centre.
std::optional<Wedge> PieWedge(const WorldBox& box, WorldPoint2D start, WorldPoint2D end);

}  // namespace varnholt::imaging
