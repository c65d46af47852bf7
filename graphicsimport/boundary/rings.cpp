/*
 * Splits one run of points into an outer ring and its islands. WalkRings ends each ring where its
 * first point recurs, and CheckIsland tests an island before it is added. The rings are views,
 * good only as long as the caller's points. After a faulty island, `rings` still holds those found
 * before it, so use it only when no fault is returned.
 */
#include "graphicsimport/boundary/rings.h"

namespace varnholt::graphicsimport {
namespace {

// Three corners and the closing point, as in A, B, C, A.
constexpr size_t kSmallestRing = 4;

// The points up to and including the recurrence of the first; 0 when it does not recur.
size_t CountRingPoints(std::span<const DrawingPoint> points) {
    if (points.empty()) return 0;
    // Starts at the second point, or the first would match itself.
    const auto closing = std::find(points.begin() + 1, points.end(), points.front());
    return closing == points.end() ? 0 : closing - points.begin() + 1;
}

// For the island of `size` points at `start`, which is 0 points when it does not close.
std::optional<RingFault> CheckIsland(std::span<const DrawingPoint> points, size_t start, size_t size,
                                     RingRules rules) {
    // An island that does not close is taken to run to the end of the points.
    const size_t end = size == 0 ? points.size() : start + size;
    if (rules == RingRules::kStrict) {
        // Runs before the size test, so that an island meeting the area's first point gets this
        // fault and not the more general one. In A, B, C, A, D, E, A the island D never closes,
        // and the fault is at vertex 7.
        for (size_t i = start; i < end; ++i) {
            if (points[i] == points.front()) return RingFault{RingFault::kIslandAtFirstPoint, i + 1};
        }
        if (size < kSmallestRing) return RingFault{RingFault::kNotClosed, end};
    }
    // Has to come before the next line, which reads points[end]. It also catches an island that
    // does not close under kLayoutOnly.
    if (end == points.size()) return RingFault{RingFault::kNotClosed, end};
    if (points[end] != points.front()) return RingFault{RingFault::kNotClosed, end + 1};
    return std::nullopt;
}

}  // namespace

std::optional<RingFault> WalkRings(std::span<const DrawingPoint> points, RingRules rules,
                                   std::vector<Ring>& rings) {
    const size_t outer = CountRingPoints(points);
    if (outer == 0) return RingFault{RingFault::kNotClosed, points.size()};
    if (rules == RingRules::kStrict && outer < kSmallestRing)
        return RingFault{RingFault::kTooFewPoints, outer};
    rings.assign(1, points.first(outer));

    for (size_t start = outer; start < points.size();) {
        const size_t size = CountRingPoints(points.subspan(start));
        if (const auto fault = CheckIsland(points, start, size, rules)) return fault;
        rings.push_back(points.subspan(start, size));
        // The extra 1 steps over the area's first point. For A, B, C, A, D, E, F, D, A the island
        // starts at 4 with 4 points, and the next start is 9, the end.
        start += size + 1;
    }
    return std::nullopt;
}

}  // namespace varnholt::graphicsimport
