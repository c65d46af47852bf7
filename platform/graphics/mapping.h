// Inside the platform layer: the way from logical units to device pixels.
#pragma once

#include <QRect>
#include <QSizeF>

#include "platform/graphics/dc.h"

namespace platform {

struct Mapping {
    // `dots_per_inch` is for the modes with a fixed unit.
    void SetMode(int new_mode, QSize dots_per_inch);
    void SetExtents(POINT window, POINT viewport);

    QPoint ToDevice(POINT point) const {
        return {Map(point.x - window_origin.x, viewport_extent.x, window_extent.x) + viewport_origin.x,
                Map(point.y - window_origin.y, viewport_extent.y, window_extent.y) + viewport_origin.y};
    }

    // Whichever way the axes run, the rectangle has no negative side.
    QRect ToDevice(const RECT& rect) const;
    POINT ToLogical(POINT point) const;

    // Device pixels to a logical unit, without sign.
    QSizeF Scale() const;

    int mode = MM_TEXT;
    POINT window_origin;
    POINT window_extent{1, 1};
    POINT viewport_origin;
    POINT viewport_extent{1, 1};

  private:
    // Far beyond any device, and far from overflowing.
    static constexpr int kFarthest = 1 << 20;

    static int Map(int value, int to, int from) {
        return to == from ? value : std::clamp(MulDiv(value, to, from), -kFarthest, kFarthest);
    }
};

}  // namespace platform
