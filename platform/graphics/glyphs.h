// The metrics and outlines of the font that is selected into a device context: in its logical units, unhinted
// and unrotated, y up from the baseline. There is no answer unless the font is one of the listed faces and
// its file can be read.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/graphics/drawing.h"

namespace platform {

struct OUTLINETEXTMETRIC : TEXTMETRIC {
    int italic_angle = 0;  // Tenths of a degree, clockwise negative.
    int smallest_size = 0;
    int strike_out_size = 0;
    int strike_out_position = 0;
    int underscore_size = 0;  // 0 when the file says nothing of these lines.
    int underscore_position = 0;
    uint8_t first_char = ' ';
    uint8_t last_char = 0xFF;
    uint8_t default_char = 0x7F;  // No character has this code, so it draws the face's missing glyph.
    uint8_t break_char = ' ';
};

// 16.16 fixed point.
using FIXED = int32_t;
inline constexpr FIXED kFixedOne = 0x10000;

struct POINTFX {
    FIXED x = 0;
    FIXED y = 0;

    bool operator==(const POINTFX&) const = default;
};

// A piece of a contour that starts where the one before it ends.
struct OutlineSegment {
    int degree;                     // 1 is a line, 2 a quadratic curve and 3 a cubic one.
    std::array<POINTFX, 3> points;  // As many as the degree: the control points, then the end.
};

// A straight line back to the start is implied.
struct OutlineContour {
    POINTFX start;
    std::vector<OutlineSegment> segments;
};

struct GLYPHMETRICS {
    // The black box, rounded to whole units.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int advance = 0;
};

std::optional<OUTLINETEXTMETRIC> GetOutlineTextMetrics(HDC dc);

// A code is Windows-1252, or the face's own when that is a symbol face.
std::optional<int> GetCharWidth(HDC dc, uint8_t code);
std::optional<GLYPHMETRICS> GetGlyphMetrics(HDC dc, uint8_t code);
std::optional<std::vector<OutlineContour>> GetGlyphOutline(HDC dc, uint8_t code);

}  // namespace platform
