// Turns the curves of a glyph into straight lines.
#pragma once

#include <span>
#include <vector>

#include "platform/graphics/glyphs.h"
#include "varnholt/fonts.h"

namespace varnholt::fonts {

// Halves a piece `depth` times over and appends the end of each part. The piece starts at the last of
// `points`; `rest` are its control points and its end. A line is not halved.
void Flatten(std::vector<POINTFX>& points, std::span<const POINTFX> rest, int depth);

constexpr GlyphPoint GlyphPointOf(POINTFX point) {
    return {static_cast<float>(point.x) / kFixedOne, static_cast<float>(point.y) / kFixedOne};
}

}  // namespace varnholt::fonts
