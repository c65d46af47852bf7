// A model of the device context that a metafile draws on, and what its state means for the records.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphicsimport/drawing_sink.h"
#include "platform/graphics/dc.h"

namespace varnholt::graphicsimport::metafile {

// What an object holds by pointer stays valid for the states that have it selected after it is deleted.
struct Brush {
    int16_t style = BS_SOLID;
    COLORREF colour = kWhite;
    int16_t hatch = HS_HORIZONTAL;
    std::shared_ptr<const std::string> pattern;
};

struct PaletteEntry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};
using Palette = std::shared_ptr<std::vector<PaletteEntry>>;

// What is saved and restored as one.
struct DeviceState {
    COLORREF background_colour = kWhite;
    COLORREF text_colour = kBlack;
    int16_t background_mode = OPAQUE;
    uint16_t text_alignment = 0;
    POINT window_origin;
    POINT window_extent{32767, 32767};
    LOGPEN pen;
    Brush brush;
    LOGFONT font = {.height = 138, .weight = FW_NORMAL, .face_name = "Helv"};
    Palette palette;

    // The records have x to the right and y up, whichever way the window runs.
    bool FlipsX() const { return window_extent.x < 0; }
    bool FlipsY() const { return window_extent.y >= 0; }

    DrawingPoint Convert(POINT logical) const {
        const int x = FlipsX() ? window_origin.x + window_extent.x - logical.x : logical.x;
        const int y = FlipsY() ? window_origin.y + window_extent.y - logical.y : logical.y;
        return {static_cast<double>(x), static_cast<double>(y)};
    }
    Figure Convert(const RECT& logical) const;

    // Where a bitmap of that size goes.
    ExtentRect Destination(POINT corner, POINT size) const;

    LineAttributes PenToLineAttributes(int units_per_inch) const;
    FillAttributes BrushToFill() const;
    TextStyle FontToTextStyle() const;
};

}  // namespace varnholt::graphicsimport::metafile
