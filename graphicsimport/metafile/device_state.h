// A model of the device context that a metafile draws on, and what its state means for the records.
#pragma once

#include <memory>
#include <optional>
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

struct Window {
    static constexpr POINT kUnsetExtent{32767, 32767};

    POINT origin;
    POINT extent = kUnsetExtent;

    // The records have x to the right and y up, whichever way the window runs.
    DrawingPoint Upright(DrawingPoint logical) const {
        return {extent.x < 0 ? origin.x + extent.x - logical.x : logical.x,
                extent.y >= 0 ? origin.y + extent.y - logical.y : logical.y};
    }
};

// What is saved and restored as one.
struct DeviceState {
    COLORREF background_colour = kWhite;
    COLORREF text_colour = kBlack;
    int16_t background_mode = OPAQUE;
    uint16_t text_alignment = 0;
    Window window;
    // A picture inside another is placed by saving the state and stretching a window of its own over the
    // page. This is the page's window, in whose units all the records are.
    std::optional<Window> page;
    bool is_anisotropic = false;
    bool has_viewport = false;
    LOGPEN pen;
    Brush brush;
    LOGFONT font = {.height = 138, .weight = FW_NORMAL, .face_name = "Helv"};
    Palette palette;

    // For the state that goes on after a save.
    void NotePage();
    // The records' units in a logical one, across and up.
    DrawingPoint Scale() const;
    DrawingPoint Convert(double x, double y) const;
    DrawingPoint Convert(DrawingPoint logical) const { return Convert(logical.x, logical.y); }
    DrawingPoint Convert(POINT logical) const { return Convert(logical.x, logical.y); }
    Figure Convert(const RECT& logical) const;

    // The logical point that lies `distance` logical units from another along a baseline, whose angle is the
    // records' one. Converted, the way there flips and stretches with the axes.
    DrawingPoint AlongBaseline(POINT from, double distance, double angle) const;

    // Where a bitmap of that size goes.
    ExtentRect Destination(POINT corner, POINT size) const;

    LineAttributes PenToLineAttributes(int units_per_inch) const;
    FillAttributes BrushToFill() const;
    TextStyle FontToTextStyle() const;
    // The font that a text record is drawn with: the face of the state's font, plain, at a cell height of the
    // font's size, whichever sign that has.
    LOGFONT DrawnFont() const;
};

}  // namespace varnholt::graphicsimport::metafile
