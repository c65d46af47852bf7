/*
 * Works out font and pen sizes in device units from the current mapping, and gives the
 * capabilities common to full-colour devices.
 */
#include "platform/graphics/device.h"

#include <cmath>

namespace platform {

const RealFont& DcState::RealisedFont() const {
    const QSizeF scale = mapping.Scale();
    // The height keeps its sign, which in GDI tells character height from cell height.
    return font->Realised(
        {std::abs(font->description.width) * scale.width(), font->description.height * scale.height()});
}

int DcState::PenPixels() const {
    // Width 6 with extents of 100 over 200 gives 3; width 0 gives 1.
    return std::max(
        1, std::abs(MulDiv(pen->description.width, mapping.viewport_extent.x, mapping.window_extent.x)));
}

int FullColourCapability(int index) {
    switch (index) {
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        case NUMCOLORS: return -1;  // More than any table holds.
        case RASTERCAPS: return RC_BITBLT;
        case ASPECTX:
        case ASPECTY: return 36;
        // The diagonal of 36 by 36, 50.9 rounded up.
        case ASPECTXY: return 51;
        default: return 0;
    }
}

}  // namespace platform
