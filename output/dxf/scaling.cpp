/*
 * Converts between the request's page and the scaling rectangle, and derives from a rectangle the
 * mapping of device points. Both functions rest on the same device units per page unit and on
 * device y running downwards while page y runs upwards.
 */
#include "output/dxf/scaling.h"

#include <cmath>

namespace varnholt::output::dxf {
namespace {

double DeviceUnitsPerPageUnit(const ExportRequest& request) {
    return double{request.scale} * request.resolution;
}

bool IsFinite(WorldPoint2D point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

ScalingRectangle ScalingOf(const ExportRequest& request) {
    const double unit = DeviceUnitsPerPageUnit(request);
    // A zero unit makes all page values 0, and MappingOf then rejects the rectangle as having no
    // area.
    const auto to_page = [unit](double distance) { return unit == 0 ? 0 : distance / unit; };
    ScalingRectangle scaling{};
    scaling[kPageLeft] = to_page(request.device_page.left - double{request.origin_x});
    // With a unit of 300, an origin at 3300 and the bottom at 3000, the page bottom is 1.
    scaling[kPageBottom] = to_page(double{request.origin_y} - request.device_page.bottom);
    scaling[kPageRight] = to_page(request.device_page.right - double{request.origin_x});
    scaling[kPageTop] = to_page(double{request.origin_y} - request.device_page.top);
    scaling[kDxfLeft] = request.drawing_page.left;
    scaling[kDxfBottom] = request.drawing_page.bottom;
    scaling[kDxfRight] = request.drawing_page.right;
    scaling[kDxfTop] = request.drawing_page.top;
    return scaling;
}

std::optional<DeviceMapping> MappingOf(const ScalingRectangle& scaling, const ExportRequest& request) {
    const double unit = DeviceUnitsPerPageUnit(request);
    const bool has_area = scaling[kPageLeft] != scaling[kPageRight] &&
                          scaling[kPageBottom] != scaling[kPageTop] &&
                          scaling[kDxfLeft] != scaling[kDxfRight] && scaling[kDxfBottom] != scaling[kDxfTop];
    if (!has_area || unit == 0) return std::nullopt;
    const auto size = [&](ScalingValue from, ScalingValue to) { return double{scaling[to]} - scaling[from]; };

    DeviceMapping mapping;
    mapping.device_corner.x = request.origin_x + scaling[kPageLeft] * unit;
    mapping.device_corner.y = request.origin_y - scaling[kPageBottom] * unit;
    mapping.factor.x = std::abs(size(kDxfLeft, kDxfRight) / size(kPageLeft, kPageRight) / unit);
    // The absolute value lets the sign express only the direction of y, so corners given in
    // reverse order never mirror the drawing. In x, 10 page units over 20 DXF units at 300 give 20
    // / 10 / 300, or 1/15.
    mapping.factor.y = -std::abs(size(kDxfBottom, kDxfTop) / size(kPageBottom, kPageTop) / unit);
    mapping.dxf_corner = {scaling[kDxfLeft], scaling[kDxfBottom]};
    // Catches overflow and factors that shrink to 0. The DXF corner needs no test: an infinite or
    // NaN value there makes the factor infinite or NaN too.
    const bool is_usable = IsFinite(mapping.device_corner) && IsFinite(mapping.factor) &&
                           mapping.factor.x != 0 && mapping.factor.y != 0;
    return is_usable ? std::optional(mapping) : std::nullopt;
}

}  // namespace varnholt::output::dxf
