// The colours that a DXF file's colour numbers stand for.
#pragma once

#include <array>

#include "varnholt/import.h"

namespace varnholt::graphicsimport::dxf {

inline constexpr int kColourCount = 255;
inline constexpr int kDefaultColour = 7;

// Colour number n is at index n - 1.
using ColourTable = std::array<BgrColour, kColourCount>;

constexpr ColourTable BuiltInColours() {
    constexpr COLORREF kCycle[] = {
        RGB(255, 0, 0),   RGB(255, 255, 0),  RGB(0, 255, 0),     RGB(0, 255, 255), RGB(0, 0, 255),
        RGB(255, 0, 255), RGB(0, 0, 0),      RGB(128, 128, 128), RGB(193, 0, 0),   RGB(128, 0, 0),
        RGB(0, 191, 0),   RGB(48, 193, 193), RGB(0, 127, 255),   RGB(193, 0, 193), RGB(255, 255, 255),
    };
    ColourTable table;
    for (size_t i = 0; i < table.size(); ++i) table[i] = BgrColourOf(kCycle[i % std::size(kCycle)]);
    return table;
}

}  // namespace varnholt::graphicsimport::dxf
