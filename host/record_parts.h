// What a record points to, with its size.
#pragma once

#include <cstring>
#include <span>
#include <vector>

#include "platform/graphics/dib.h"
#include "varnholt/drawing_records.h"

namespace varnholt::host {

using Vertices = std::span<const DrawingPoint>;

// A record as what its type says it is.
template <typename Whole, typename Header>
const Whole& As(const Header& record) {
    // The cast is unchecked: the caller must have looked at the record's type first, since a wrong
    // Whole reads memory as fields that are not there. The result refers to the record itself.
    return static_cast<const Whole&>(record);
}

inline Vertices VerticesOf(const PolylineRecord& polyline) {
    return {polyline.vertices, polyline.vertex_count};
}

inline std::vector<Vertices> RingsOf(const PolygonRecord& polygon) {
    std::vector<Vertices> rings;
    const DrawingPoint* next = polygon.vertices;
    // Rings lie end to end in one vertex array: sizes 4 and 3 give views of vertices 0 to 3 and 4
    // to 6.
    for (const uint32_t size : std::span(polygon.ring_sizes, polygon.ring_count))
        next += rings.emplace_back(next, size).size();
    return rings;
}

inline std::vector<double> DashesOf(const LineAttributes& line) {
    std::vector<double> dashes;
    // The count is capped at the array's capacity, so a larger dash_count cannot read past it.
    for (int i = 0; line.style == LinePattern::kCustom &&
                    i < std::min<int>(line.dash_count, LineAttributes::kMostDashes);
         ++i) {
        dashes.push_back(line.dashes[i]);
    }
    return dashes;
}

inline BITMAPINFOHEADER HeaderOf(const char* packed_dib) {
    BITMAPINFOHEADER header;
    // Copied because a char pointer promises no alignment for the header's fields.
    std::memcpy(static_cast<void*>(&header), packed_dib, sizeof header);
    return header;
}

inline std::string_view BytesOf(const char* packed_dib) {
    const auto sizes = packed_dib ? SizesOfDib(HeaderOf(packed_dib)) : std::nullopt;
    return sizes ? std::string_view(packed_dib, sizes->info + sizes->bits) : std::string_view();
}

}  // namespace varnholt::host
