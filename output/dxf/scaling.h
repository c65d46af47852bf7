// The scaling rectangle, which says where two corners of the page lie in the DXF drawing, and the mapping of
// device points that follows from it.
#pragma once

#include <array>
#include <optional>

#include "varnholt/imaging.h"

namespace varnholt::output::dxf {

enum ScalingValue {
    kPageLeft,
    kPageBottom,
    kDxfLeft,
    kDxfBottom,
    kPageRight,
    kPageTop,
    kDxfRight,
    kDxfTop,
    kScalingValueCount,
};

using ScalingRectangle = std::array<float, kScalingValueCount>;

// The request's page, in page units and in drawing units.
ScalingRectangle ScalingOf(const ExportRequest& request);

// A device point less `device_corner`, times `factor`, plus `dxf_corner` is the DXF point.
struct DeviceMapping {
    WorldPoint2D device_corner;
    WorldPoint2D factor;
    WorldPoint2D dxf_corner;
};

// Nothing when the rectangle has no area on the device, or a value is beyond the numbers.
std::optional<DeviceMapping> MappingOf(const ScalingRectangle& scaling, const ExportRequest& request);

}  // namespace varnholt::output::dxf
