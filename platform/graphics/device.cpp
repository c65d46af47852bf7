#include "platform/graphics/device.h"

#include <cmath>

namespace platform {

const RealFont& DcState::RealisedFont() const {
    const QSizeF scale = mapping.Scale();
    return font->Realised(
        {std::abs(font->description.width) * scale.width(), font->description.height * scale.height()});
}

int DcState::PenPixels() const {
    return std::max(
        1, std::abs(MulDiv(pen->description.width, mapping.viewport_extent.x, mapping.window_extent.x)));
}

}  // namespace platform
