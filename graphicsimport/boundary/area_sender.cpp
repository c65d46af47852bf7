/*
 * Checks an area with WalkRings and passes its rings to the sink only when all of them hold, so a
 * faulty area leaves no part behind in the drawing.
 */
#include "graphicsimport/boundary/area_sender.h"

namespace varnholt::graphicsimport {

std::optional<RingFault> AreaSender::Send(std::span<const DrawingPoint> points, RingRules rules,
                                          const Traits& traits) {
    if (const auto fault = WalkRings(points, rules, rings_)) return fault;
    if (as_curves_) {
        for (const Ring ring : rings_) sink_.Polyline(ring, traits);
    } else {
        SendPolygon(traits);
    }
    return std::nullopt;
}

// Joins the rings into one run, with their sizes apart: rings of 5 and 4 points give 9 vertices.
// The points are copied because the input also repeats the area's first point after each island.
void AreaSender::SendPolygon(const Traits& traits) {
    sizes_.clear();
    vertices_.clear();
    for (const Ring ring : rings_) {
        sizes_.push_back(ring.size());
        vertices_.insert(vertices_.end(), ring.begin(), ring.end());
    }
    sink_.Polygon(vertices_, sizes_, traits);
}

}  // namespace varnholt::graphicsimport
