// The plotter's sixteen pens. The user counts them from 1, the code from 0.
#pragma once

#include <array>

#include "varnholt/drawing_records.h"

namespace varnholt::graphicsimport::plot {

inline constexpr int kPenCount = 16;

using Pens = std::array<LineAttributes, kPenCount>;

// Eight colours, solid and then again dashed.
constexpr Pens BuiltInPens() {
    constexpr BgrColour kColours[] = {
        {},
        {.blue = 255},
        {.green = 255},
        {.blue = 255, .green = 255},
        {.red = 255},
        {.blue = 255, .red = 255},
        {.green = 255, .red = 255},
        {255, 255, 255},
    };
    Pens pens;
    for (size_t i = 0; i < pens.size(); ++i) {
        pens[i].colour = kColours[i % std::size(kColours)];
        pens[i].style = i < std::size(kColours) ? LinePattern::kSolid : LinePattern::kDash;
    }
    return pens;
}

}  // namespace varnholt::graphicsimport::plot
