/*
 * Thins a line by copying its ends and the inner vertices that a rule keeps. Reduce does the
 * walking and copying, and the two public functions supply the rule.
 */
#include "graphicsimport/dlg/vertex_reduction.h"

#include <cmath>
#include <new>
#include <numbers>

namespace varnholt::graphicsimport::dlg {
namespace {

constexpr size_t kSmallestRing = 4;

DrawingPoint Step(const DrawingPoint& from, const DrawingPoint& to) { return {to.x - from.x, to.y - from.y}; }

// Asks `keeps` about each inner vertex in turn, with the steps to it and from it.
template <typename Keeps>
void Reduce(std::vector<DrawingPoint>& line, Keeps keeps) {
    if (line.size() <= kSmallestRing) return;
    std::vector<DrawingPoint> kept;
    try {
        kept.reserve(line.size());
    } catch (const std::bad_alloc&) {
        return;  // The line is as good unreduced.
    }
    kept.push_back(line.front());
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        // Both steps are between neighbours in the original line, whether or not the previous
        // vertex was kept.
        if (keeps(Step(line[i - 1], line[i]), Step(line[i], line[i + 1]))) kept.push_back(line[i]);
    }
    kept.push_back(line.back());
    if (line.front() != line.back() || kept.size() >= kSmallestRing) line = std::move(kept);
}

}  // namespace

void ReduceVerticesAuto(std::vector<DrawingPoint>& line) {
    Reduce(line, [](DrawingPoint before, DrawingPoint after) {
        // A step (2, 1) followed by (3, -1) turns back in y and keeps the vertex; followed by (3,
        // 0) it does not.
        return after.x != 0 && after.y != 0 && (before.x * after.x < 0 || before.y * after.y < 0);
    });
}

void ReduceVerticesByAngle(std::vector<DrawingPoint>& line, double angle) {
    if (angle <= 0 || line.size() < 2) return;
    const DrawingPoint first = Step(line[0], line[1]);
    double direction = std::atan2(first.y, first.x);
    Reduce(line, [&](DrawingPoint, DrawingPoint after) {
        // A repeated vertex has no direction. It is dropped, and the last direction stays for the
        // next comparison.
        if (after == DrawingPoint{}) return false;
        const double former = std::exchange(direction, std::atan2(after.y, after.x));
        const double turn = std::abs(direction - former);
        // Angles jump at pi: from 3.0 to -3.0 the difference is 6.0, but the turn is only about
        // 0.28.
        return std::min(turn, 2 * std::numbers::pi - turn) > angle;
    });
}

}  // namespace varnholt::graphicsimport::dlg
