/*
 * Works out the points of cubic curves for round figures. Ellipses and rounded corners come
 * straight from the box's sides and fixed factors. A pie goes through UnitFrame instead: its two
 * points become angles on the unit circle, the arc is cut into pieces there, and the finished
 * control points are mapped back to the world. Sides keep their sign throughout, so a box with
 * swapped corners gives a mirrored figure.
 */
#include "imaging/core/shapes.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace varnholt::imaging {
namespace {

// How far the control points of a quarter lie from its ends: in sides of an ellipse's box, and in radii.
constexpr float kEllipseControl = 0.276F;
// A side is two radii, so this is about twice the factor above: for a side of 200, 0.276 * 200 =
// 55.2 and 0.5523 * 100 = 55.23.
constexpr float kCornerControl = 0.5523F;

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr double kQuarterTurn = kFullTurn / kQuarters;
// Serves as a distance from the centre in radii and as a remaining sweep in radians.
constexpr double kNegligible = 1e-5;

// What rounding leaves of the angle between two points on one ray.
constexpr double kAngleNoise = 1e-9;

// A radius that reaches no further than the middle of a side, and points along it.
float CornerRadius(float radius, float side) {
    // A radius of 30 on a side of -40 gives -20.
    return std::copysign(std::min(std::abs(radius), std::abs(side) / 2), side);
}

// The frame in which a box's ellipse is the unit circle.
class UnitFrame {
  public:
    using Point = std::complex<double>;

    explicit UnitFrame(const WorldBox& box)
        : a_((double{box.x1} - box.x0) / 2),
          b_((double{box.y1} - box.y0) / 2),
          x_(box.x0 + a_),
          y_(box.y0 + b_) {}

    std::optional<double> AngleOf(WorldPoint2D point) const {
        if (a_ == 0 || b_ == 0) return std::nullopt;
        const Point unit((point.x - x_) / a_, (point.y - y_) / b_);
        // Written with >= so that a NaN, which fails the comparison, also ends in nullopt.
        if (std::abs(unit) >= kNegligible) return std::arg(unit);
        return std::nullopt;
    }

    WorldPoint2D ToWorld(Point unit) const {
        return {static_cast<float>(x_ + a_ * unit.real()), static_cast<float>(y_ + b_ * unit.imag())};
    }

  private:
    // Initialised in this order: x_ and y_ are computed from a_ and b_.
    double a_, b_, x_, y_;
};

}  // namespace

ArcChain EllipseChain(const WorldBox& box) {
    const auto [x0, y0, x1, y1] = box;
    const float cx = (x0 + x1) / 2;
    const float cy = (y0 + y1) / 2;
    const float kx = (x1 - x0) * kEllipseControl;
    const float ky = (y1 - y0) * kEllipseControl;
    // clang-format off
    return {{{x0, cy},
             {x0, cy - ky}, {cx - kx, y0}, {cx, y0},
             {cx + kx, y0}, {x1, cy - ky}, {x1, cy},
             {x1, cy + ky}, {cx + kx, y1}, {cx, y1},
             {cx - kx, y1}, {x0, cy + ky}, {x0, cy}}};
    // clang-format on
}

std::array<CornerArc, kQuarters> RoundRectCorners(const WorldBox& box, WorldPoint2D radii) {
    const auto [x0, y0, x1, y1] = box;
    const float rx = CornerRadius(radii.x, x1 - x0);
    const float ry = CornerRadius(radii.y, y1 - y0);
    const float gx = rx * kCornerControl;
    const float gy = ry * kCornerControl;
    return {CornerArc{{{x0, y0 + ry}, {x0, y0 + ry - gy}, {x0 + rx - gx, y0}, {x0 + rx, y0}}},
            CornerArc{{{x1 - rx, y0}, {x1 - rx + gx, y0}, {x1, y0 + ry - gy}, {x1, y0 + ry}}},
            CornerArc{{{x1, y1 - ry}, {x1, y1 - ry + gy}, {x1 - rx + gx, y1}, {x1 - rx, y1}}},
            CornerArc{{{x0 + rx, y1}, {x0 + rx - gx, y1}, {x0, y1 - ry + gy}, {x0, y1 - ry}}}};
}

std::optional<Wedge> PieWedge(const WorldBox& box, WorldPoint2D start, WorldPoint2D end) {
    const UnitFrame frame(box);
    const std::optional<double> first = frame.AngleOf(start);
    const std::optional<double> last = frame.AngleOf(end);
    if (!first || !last) return std::nullopt;
    double angle = *first;
    // The remainder lies between -pi and pi, and one not above the noise gains a full turn. From
    // angle 0 to pi/2 it is -pi/2, which becomes 3 * pi/2 and makes three pieces.
    double sweep = std::remainder(*first - *last, kFullTurn);
    if (sweep <= kAngleNoise) sweep += kFullTurn;

    Wedge wedge{frame.ToWorld({})};
    auto* out = wedge.arc.data();
    *out++ = frame.ToWorld(std::polar(1.0, angle));
    // The limit on pieces keeps the writes within the arc's one starting point and three points
    // for each quarter.
    for (; sweep > kNegligible && wedge.pieces < kQuarters; ++wedge.pieces) {
        const double step = std::min(sweep, kQuarterTurn);
        // The control distance in radii: 0.5523 for a quarter, less for a shorter last piece.
        // Multiplying by (1, -reach) or (1, reach) moves a point of the circle along its tangent.
        const double reach = std::tan(step / 4) * 4 / 3;
        const UnitFrame::Point from = std::polar(1.0, angle);
        const UnitFrame::Point to = std::polar(1.0, angle - step);
        *out++ = frame.ToWorld(from * UnitFrame::Point(1, -reach));
        *out++ = frame.ToWorld(to * UnitFrame::Point(1, reach));
        *out++ = frame.ToWorld(to);
        angle -= step;
        sweep -= step;
    }
    return wedge;
}

}  // namespace varnholt::imaging
