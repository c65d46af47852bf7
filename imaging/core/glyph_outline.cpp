/*
 * Unpacks a glyph's outline into one list of polygon sizes and one of points. In a stroke face
 * each size is followed directly by its points; otherwise all sizes come first and the points
 * follow in the same order. An empty block gives empty lists.
 */
#include "imaging/core/glyph_outline.h"

#include "platform/kernel/byte_reader.h"

namespace varnholt::imaging {
namespace {

void ReadPoints(ByteReader& reader, uint16_t count, GlyphPaths& paths) {
    for (int i = 0; i < count; ++i) {
        const auto point = reader.Read<GlyphPoint>();
        paths.points.push_back({point.x, point.y});
    }
}

}  // namespace

void ReadGlyphOutline(std::string_view block, bool stroke_face, GlyphPaths& paths) {
    paths.sizes.clear();
    paths.points.clear();
    if (block.empty()) return;
    paths.points.reserve(block.size() / sizeof(GlyphPoint));
    ByteReader reader(block);
    for (int left = reader.Read<GlyphOutline>().polygon_count; left > 0; --left) {
        paths.sizes.push_back(reader.Read<int16_t>());
        if (stroke_face) ReadPoints(reader, paths.sizes.back(), paths);
    }
    if (stroke_face) return;
    for (const int16_t size : paths.sizes) ReadPoints(reader, size, paths);
}

}  // namespace varnholt::imaging
