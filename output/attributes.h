// The pen and the brush of an output device context. Setting one only records it: a processor keeps the
// values that it last realised, and does that work again when it draws and finds them changed.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/objects.h"
#include "varnholt/output.h"

namespace varnholt::output {

struct PenAttributes {
    COLORREF colour = kBlack;
    COLORREF background_colour = kBlack;
    int16_t background_mode = 0;
    int16_t style = PS_SOLID;
    int16_t width = 0;

    bool operator==(const PenAttributes&) const = default;
};

struct BrushAttributes {
    COLORREF colour = kBlack;
    COLORREF background_colour = kBlack;
    int16_t background_mode = 0;
    uint16_t style = kBrushSolid;

    // A whole packed bitmap, or null. Saved states share it, and a pattern set anew counts as another.
    std::shared_ptr<const std::string> pattern;
    POINT origin;

    bool operator==(const BrushAttributes&) const = default;
};

struct Attributes {
    PenAttributes pen;
    BrushAttributes brush;
};

}  // namespace varnholt::output
