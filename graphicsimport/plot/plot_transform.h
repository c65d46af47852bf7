// The plotter's transform: points are scaled, then translated, then turned about a pivot.
#pragma once

#include <cmath>
#include <numbers>

#include "varnholt/import.h"

namespace varnholt::graphicsimport::plot {

class PlotTransform {
  public:
    void Scale(DrawingPoint factors) { scale_ = {scale_.x * factors.x, scale_.y * factors.y}; }
    void Translate(DrawingPoint by) { translation_ = {translation_.x + by.x, translation_.y + by.y}; }

    // The pivot lies in the scaled and translated plane.
    void SetPivot(DrawingPoint pivot) { pivot_ = pivot; }

    void Rotate(double degrees) {
        degrees_ += degrees;
        cosine_ = std::cos(Direction(0));
        sine_ = std::sin(Direction(0));
    }

    // Where a direction given in degrees points after the rotation, in radians.
    double Direction(double degrees) const { return (degrees_ + degrees) * (std::numbers::pi / 180); }

    DrawingPoint Apply(DrawingPoint point) const {
        const double dx = translation_.x + scale_.x * point.x - pivot_.x;
        const double dy = translation_.y + scale_.y * point.y - pivot_.y;
        return {pivot_.x + dx * cosine_ - dy * sine_, pivot_.y + dx * sine_ + dy * cosine_};
    }

  private:
    DrawingPoint scale_{1, 1};
    DrawingPoint translation_;
    DrawingPoint pivot_;
    double degrees_ = 0;
    double cosine_ = 1;
    double sine_ = 0;
};

}  // namespace varnholt::graphicsimport::plot
