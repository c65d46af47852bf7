/*
 * Holds the mapping between logical and device coordinates as a pair of origins and a pair of
 * extents. The ratio of the extents is the scale of each axis and its sign the direction, so no
 * extent may be 0.
 */
#include "platform/graphics/mapping.h"

#include <cmath>

namespace platform {

void Mapping::SetMode(int new_mode, QSize dots_per_inch) {
    // Indexed from MM_LOMETRIC; the last entry gives MM_ISOTROPIC its starting units, tenths of a
    // millimetre.
    constexpr int kUnitsPerInch[] = {254, 2540, 100, 1000, 1440, 254};
    if (new_mode == MM_TEXT) {
        window_extent = viewport_extent = {1, 1};
    } else if (new_mode != MM_ANISOTROPIC && new_mode != mode) {
        const int units = kUnitsPerInch[new_mode - MM_LOMETRIC];
        window_extent = {units, units};
        // Negative because y points up in these modes and down on the device.
        viewport_extent = {dots_per_inch.width(), -dots_per_inch.height()};
    }
    mode = new_mode;
}

void Mapping::SetExtents(POINT window, POINT viewport) {
    // The modes before MM_ISOTROPIC have fixed extents.
    if (mode < MM_ISOTROPIC || window.x == 0 || window.y == 0 || viewport.x == 0 || viewport.y == 0) return;
    window_extent = window;
    viewport_extent = viewport;
    if (mode != MM_ISOTROPIC) return;
    const double scale = std::min(Scale().width(), Scale().height());
    const auto fitted = [scale](int extent, int sign) {
        // A window of 100 by 100 and a viewport of 200 by -50 give the smaller scale, 0.5, and the
        // viewport becomes 50 by -50. At least 1 is kept, so that no extent becomes 0.
        return static_cast<int>(std::copysign(std::max(1.0, std::round(std::abs(extent) * scale)), sign));
    };
    viewport_extent = {fitted(window.x, viewport.x), fitted(window.y, viewport.y)};
}

QRect Mapping::ToDevice(const RECT& rect) const {
    const QPoint a = ToDevice(POINT(rect.left, rect.top));
    const QPoint b = ToDevice(POINT(rect.right, rect.bottom));
    // A negative extent swaps the corners, so they are put in order again.
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y())};
}

POINT Mapping::ToLogical(POINT point) const {
    return {Map(point.x - viewport_origin.x, window_extent.x, viewport_extent.x) + window_origin.x,
            Map(point.y - viewport_origin.y, window_extent.y, viewport_extent.y) + window_origin.y};
}

QSizeF Mapping::Scale() const {
    return {std::abs(1.0 * viewport_extent.x / window_extent.x),
            std::abs(1.0 * viewport_extent.y / window_extent.y)};
}

}  // namespace platform
