/*
 * Packs polygons into bytes, led by a 16-bit polygon count. Filled and stroked outlines differ in
 * where the size of each polygon stands.
 */
#include "fonts/engines/glyph_block.h"

namespace varnholt::fonts {
namespace {

void AppendCount(std::string& block, size_t count) {
    const auto word = static_cast<uint16_t>(count);
    block.append(reinterpret_cast<const char*>(&word), sizeof word);
}

void AppendPoints(std::string& block, const GlyphPolygon& points) {
    block.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(GlyphPoint));
}

}  // namespace

std::string FilledOutline(std::span<const GlyphPolygon> polygons) {
    std::string block;
    AppendCount(block, polygons.size());
    // All sizes come before all points: polygons of 3 and 4 points give 2, 3, 4 and then 7 points.
    for (const GlyphPolygon& polygon : polygons) AppendCount(block, polygon.size());
    for (const GlyphPolygon& polygon : polygons) AppendPoints(block, polygon);
    return block;
}

std::string StrokedOutline(std::span<const GlyphPolygon> polygons) {
    std::string block;
    AppendCount(block, polygons.size());
    for (const GlyphPolygon& polygon : polygons) {
        // Here the same polygons give 2, 3, three points, 4, four points.
        AppendCount(block, polygon.size());
        AppendPoints(block, polygon);
    }
    return block;
}

}  // namespace varnholt::fonts
