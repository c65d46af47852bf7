// Room for a known number of device points, on the stack unless they are many.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "varnholt/output.h"

namespace varnholt::imaging {

using DevicePoints = std::span<const DevicePoint>;

class PointBuffer {
  public:
    explicit PointBuffer(size_t size) : many_(size > kFew ? size : 0), size_(size) {}

    DevicePoint* data() { return many_.empty() ? few_.data() : many_.data(); }
    std::span<DevicePoint> points() { return {data(), size_}; }

  private:
    // A polyline of 100 points, and the one that dashing adds.
    static constexpr size_t kFew = 101;

    std::array<DevicePoint, kFew> few_;
    std::vector<DevicePoint> many_;
    size_t size_;
};

}  // namespace varnholt::imaging
