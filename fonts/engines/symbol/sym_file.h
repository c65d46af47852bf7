// A SYM file: up to 256 glyphs, each drawn with a pen on a small grid, y up from the baseline.
//
// The file is "SYM" and then, for each glyph, its code, its left and right x, the number of its points, and
// those points, each an x, a y and what the pen does. Every field is one byte.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "fonts/engines/face.h"
#include "fonts/engines/glyph_block.h"

namespace varnholt::fonts {

struct SymPoint {
    int8_t x;
    int8_t y;
    uint8_t pen;
};
static_assert(sizeof(SymPoint) == 3);

struct SymGlyph {
    int8_t left = 0;
    int8_t right = 0;
    std::vector<SymPoint> points;
};

// By code. The space is always there.
using SymGlyphs = std::array<std::optional<SymGlyph>, kCharacterCount>;

enum class SymFault { kInvalid, kDuplicateCode };

std::variant<SymGlyphs, SymFault> ReadSymFile(std::string_view bytes);

// The lines that the pen draws without being lifted.
std::vector<GlyphPolygon> StrokesOf(const SymGlyph& glyph);

FaceData MeasureSymbols(const SymGlyphs& glyphs, const FaceRecord& face);

}  // namespace varnholt::fonts
