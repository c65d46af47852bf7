// A glyph's outline, taken out of the packed block in which the typeface manager hands it over.
#pragma once

#include <string_view>
#include <vector>

#include "varnholt/imaging.h"

namespace varnholt::imaging {

// The polygons of a filled glyph or the polylines of a stroke glyph, one after the other.
struct GlyphPaths {
    std::vector<int16_t> sizes;
    std::vector<WorldPoint2D> points;
};

// Replaces what `paths` holds, and keeps its room. Throws TruncatedInput for a block that is too short.
void ReadGlyphOutline(std::string_view block, bool stroke_face, GlyphPaths& paths);

}  // namespace varnholt::imaging
