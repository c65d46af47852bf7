// The pixels that a glyph's bitmap spans: the character's cell, widened by the glyph's overhangs and turned
// about its top left corner.
#pragma once

#include "varnholt/fonts.h"

namespace varnholt::fonts {

struct BitmapBox {
    int origin_x;  // As in a GlyphBitmap.
    int origin_y;
    int width;  // At least 1.
    int height;

    bool operator==(const BitmapBox&) const = default;
};

// The request's height must be above 0.
BitmapBox BitmapBoxOf(const CharMetrics& character, int em, float width_ratio,
                      const FontContextRequest& size);

}  // namespace varnholt::fonts
