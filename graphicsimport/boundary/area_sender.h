// Sends an area's rings as one polygon, or each as a polyline.
#pragma once

#include "graphicsimport/boundary/rings.h"
#include "graphicsimport/drawing_sink.h"

namespace varnholt::graphicsimport {

class AreaSender {
  public:
    AreaSender(DrawingSink& sink, bool as_curves) : sink_(sink), as_curves_(as_curves) {}

    // Sends nothing of points that are no area, and answers why they are none.
    std::optional<RingFault> Send(std::span<const DrawingPoint> points, RingRules rules,
                                  const Traits& traits);

  private:
    void SendPolygon(const Traits& traits);

    DrawingSink& sink_;
    bool as_curves_;

    // Kept from one area to the next, for their memory.
    std::vector<Ring> rings_;
    std::vector<uint32_t> sizes_;
    std::vector<DrawingPoint> vertices_;
};

}  // namespace varnholt::graphicsimport
