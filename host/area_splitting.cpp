/*
 * Halves an area again and again until its pieces have few enough points. SplitArea keeps a stack
 * of pieces still to be looked at; one that is too large is measured with Span and cut by Clipped
 * into two halves, which go back on the stack.
 */
#include "host/area_splitting.h"

#include <cmath>
#include <numeric>

namespace varnholt::host {
namespace {

using Axis = float WorldPoint2D::*;

// What lies on one side of a line. Cutting each ring by itself keeps the even-odd fill.
PageArea Clipped(const PageArea& area, Axis axis, float edge, float side) {
    PageArea clipped;
    for (const PageRing& ring : area) {
        PageRing kept;
        for (size_t i = 0; i < ring.size(); ++i) {
            const WorldPoint2D from = ring[i];
            const WorldPoint2D to = ring[(i + 1) % ring.size()];
            // The sign of side chooses the half: -1 keeps what lies below the edge, 1 what lies
            // above. A point on the edge counts as inside for both, so the halves meet without a
            // gap.
            const bool from_inside = (from.*axis - edge) * side >= 0;
            if (from_inside) kept.push_back(from);
            // The triangle (0,0), (4,0), (0,4), cut at x = 2 with side -1, becomes (0,0), (2,0),
            // (2,2), (0,4): both crossings have a share of 0.5.
            if (from_inside == ((to.*axis - edge) * side >= 0)) continue;
            // The ends lie on different sides here, so the divisor is not zero.
            const float share = (edge - from.*axis) / (to.*axis - from.*axis);
            // The coordinate is set to the edge itself, since the interpolated one may be off by
            // rounding.
            kept.emplace_back(WorldPoint2D{std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)}).*
                axis = edge;
        }
        if (kept.size() >= 3) clipped.push_back(std::move(kept));
    }
    return clipped;
}

std::pair<float, float> Span(const PageArea& area, Axis axis) {
    // The range starts inside out, so that the first point sets both ends.
    std::pair range{HUGE_VALF, -HUGE_VALF};
    for (const PageRing& ring : area) {
        for (const WorldPoint2D point : ring)
            range = {std::min(range.first, point.*axis), std::max(range.second, point.*axis)};
    }
    return range;
}

}  // namespace

size_t PointCount(const PageArea& area) {
    return std::accumulate(area.begin(), area.end(), size_t{0},
                           [](size_t sum, const PageRing& ring) { return sum + ring.size(); });
}

std::vector<PageArea> SplitArea(PageArea area, size_t most_points) {
    // Edges that cross everything would double at each cut.
    constexpr int kMostCuts = 1024;
    std::vector<PageArea> pieces;
    std::vector<PageArea> waiting = {std::move(area)};
    for (int cuts = 0; !waiting.empty();) {
        PageArea piece = std::move(waiting.back());
        waiting.pop_back();
        if (PointCount(piece) <= most_points) {
            if (!piece.empty()) pieces.push_back(std::move(piece));
            continue;
        }
        const auto [left, right] = Span(piece, &WorldPoint2D::x);
        const auto [top, bottom] = Span(piece, &WorldPoint2D::y);
        // Many points on one spot cannot be parted by cutting, so a piece under one unit is given
        // up. Past the limit on cuts, pieces that are still too large are dropped too, while those
        // waiting that fit are still kept.
        if (std::max(right - left, bottom - top) < 1 || ++cuts > kMostCuts) continue;
        // Cutting across the longer side keeps pieces compact: 100 wide and 40 high is cut at half
        // its width.
        const bool is_wide = right - left > bottom - top;
        const float edge = is_wide ? std::midpoint(left, right) : std::midpoint(top, bottom);
        for (const float side : {-1.0F, 1.0F})
            waiting.push_back(Clipped(piece, is_wide ? &WorldPoint2D::x : &WorldPoint2D::y, edge, side));
    }
    return pieces;
}

}  // namespace varnholt::host
