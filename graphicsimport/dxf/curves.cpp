/*
 * Maps a circular arc through a block's transform, which may stretch, slant or mirror it. The
 * constructor fixes the sweep and both end points, and the other methods work from those. AsFigure
 * gives an exact ellipse where the axes allow one, AsPolyline an approximation that works for any
 * transform, and Widen the arc's extents.
 */
#include "graphicsimport/dxf/curves.h"

#include <numbers>

#include "runtime/import/extents.h"
#include "runtime/numbers.h"

namespace varnholt::graphicsimport::dxf {
namespace {

constexpr double kHalfTurn = std::numbers::pi;
constexpr double kFullTurnDegrees = 360;

// From 0 up to the period.
double Wrapped(double value, double period) {
    const double rest = std::fmod(value, period);
    return rest < 0 ? rest + period : rest;
}

}  // namespace

Curve::Curve(const BlockTransform& transform, DrawingPoint centre, double radius, double start, double end)
    : transform_(transform), centre_(transform(centre)), radius_(radius), start_(start * kRadiansPerDegree) {
    // An arc from 350 to 10 degrees sweeps -340, wrapped to 20. From 0 to 360 also wraps to 0, and
    // only the end being greater tells a whole turn from an empty arc.
    const double sweep = Wrapped(end - start, kFullTurnDegrees);
    const bool whole = sweep == 0 && end > start;
    sweep_ = whole ? 2 * kHalfTurn : sweep * kRadiansPerDegree;
    start_point_ = At(start_);
    // Rounding would put the end of a whole turn just past its start, and leave a sliver.
    end_point_ = whole ? start_point_ : At(end * kRadiansPerDegree);
}

DrawingPoint Curve::At(double radians) const {
    const DrawingPoint ray = transform_.OfVector(Direction(radians));
    return {centre_.x + radius_ * ray.x, centre_.y + radius_ * ray.y};
}

std::optional<Figure> Curve::AsFigure() const {
    constexpr double kNegligibleSlant = 1e-6;
    const DrawingPoint u = transform_.x_axis;
    const DrawingPoint v = transform_.y_axis;
    const DrawingPoint reach = {std::hypot(u.x, v.x), std::hypot(u.y, v.y)};
    // The sum is 0 when the ellipse's axes lie along x and y. A circle passes at any rotation, but
    // one stretched 2 to 1 and turned by 45 degrees does not.
    const bool upright = std::abs(u.x * u.y + v.x * v.y) < kNegligibleSlant * reach.x * reach.y;
    if (!upright) return std::nullopt;

    const DrawingPoint half = {radius_ * reach.x, radius_ * reach.y};
    Figure figure = {centre_,
                     {centre_.x - half.x, centre_.y + half.y, centre_.x + half.x, centre_.y - half.y},
                     start_point_,
                     end_point_};
    // A mirroring transform reverses the direction of the sweep, so the ends trade places.
    if (transform_.Determinant() < 0) std::swap(figure.start, figure.end);
    return figure;
}

std::vector<DrawingPoint> Curve::AsPolyline() const {
    constexpr double kLongestStep = 5 * kRadiansPerDegree;
    // A sweep of 12 degrees takes 3 steps of 4 degrees. An empty one still takes 1 step, and gives
    // two points.
    const int steps = std::max(TruncateTo<int>(std::ceil(sweep_ / kLongestStep)), 1);
    std::vector<DrawingPoint> points;
    points.reserve(steps + 1);
    for (int i = 0; i < steps; ++i) points.push_back(At(start_ + sweep_ * i / steps));
    points.push_back(end_point_);
    return points;
}

void Curve::Widen(ExtentRect& extents) const {
    AddExtentsPoint(extents, start_point_);
    AddExtentsPoint(extents, end_point_);
    const double rightmost = std::atan2(transform_.y_axis.x, transform_.x_axis.x);
    const double topmost = std::atan2(transform_.y_axis.y, transform_.x_axis.y);
    for (const double extreme : {rightmost, topmost, rightmost + kHalfTurn, topmost + kHalfTurn}) {
        // An extreme counts only if the sweep reaches it. On an untransformed arc from 0 to 90
        // degrees, the leftmost and lowest points are left out.
        if (Wrapped(extreme - start_, 2 * kHalfTurn) <= sweep_) AddExtentsPoint(extents, At(extreme));
    }
}

}  // namespace varnholt::graphicsimport::dxf
