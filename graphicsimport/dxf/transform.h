// How the coordinates of an inserted block become those of the drawing.
#pragma once

#include <cmath>

#include "varnholt/import.h"

namespace varnholt::graphicsimport::dxf {

inline constexpr double kRadiansPerDegree = 0.017453293;

inline DrawingPoint Direction(double radians) { return {std::cos(radians), std::sin(radians)}; }

// The block's base point goes to the origin here, and its axes go to these two.
struct BlockTransform {
    DrawingPoint base;
    DrawingPoint origin;
    DrawingPoint x_axis{1, 0};
    DrawingPoint y_axis{0, 1};

    DrawingPoint OfVector(DrawingPoint v) const {
        return {x_axis.x * v.x + y_axis.x * v.y, x_axis.y * v.x + y_axis.y * v.y};
    }

    DrawingPoint operator()(DrawingPoint point) const {
        const DrawingPoint offset = OfVector({point.x - base.x, point.y - base.y});
        return {offset.x + origin.x, offset.y + origin.y};
    }

    // The factor by which areas grow, negative when it mirrors.
    double Determinant() const { return x_axis.x * y_axis.y - y_axis.x * x_axis.y; }

    // The transform of a block that is inserted where this one holds.
    BlockTransform Inserting(DrawingPoint block_base, DrawingPoint at, DrawingPoint scale,
                             double degrees) const {
        const DrawingPoint turn = Direction(degrees * kRadiansPerDegree);
        return {block_base, (*this)(at), OfVector({turn.x * scale.x, turn.y * scale.x}),
                OfVector({-turn.y * scale.y, turn.x * scale.y})};
    }
};

}  // namespace varnholt::graphicsimport::dxf
