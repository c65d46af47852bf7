// Circles and arcs as an insertion leaves them: scaled, turned, mirrored, and perhaps no longer round.
#pragma once

#include <optional>
#include <vector>

#include "graphicsimport/drawing_sink.h"
#include "graphicsimport/dxf/transform.h"

namespace varnholt::graphicsimport::dxf {

class Curve {
  public:
    // Counter-clockwise from the start to the end, in degrees, before the transform.
    Curve(const BlockTransform& transform, DrawingPoint centre, double radius, double start = 0,
          double end = 360);

    // Nothing unless it lies on an ellipse whose axes are upright, which is all that a record can hold.
    std::optional<Figure> AsFigure() const;
    std::vector<DrawingPoint> AsPolyline() const;

    void Widen(ExtentRect& extents) const;

  private:
    DrawingPoint At(double radians) const;

    BlockTransform transform_;
    DrawingPoint centre_;  // Transformed.
    double radius_;
    double start_;  // These two in radians.
    double sweep_;
    DrawingPoint start_point_;
    DrawingPoint end_point_;
};

}  // namespace varnholt::graphicsimport::dxf
