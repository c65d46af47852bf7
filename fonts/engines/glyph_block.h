// Lays polygons out as the bytes of a GlyphOutline.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "varnholt/fonts.h"

namespace varnholt::fonts {

// What the 16 bits of a GlyphAnswer can count.
inline constexpr size_t kMostGlyphBytes = 0xFFFF;

using GlyphPolygon = std::vector<GlyphPoint>;

std::string FilledOutline(std::span<const GlyphPolygon> polygons);
std::string StrokedOutline(std::span<const GlyphPolygon> polygons);
inline std::string EmptyOutline() { return FilledOutline({}); }

}  // namespace varnholt::fonts
