// The state of RECORDER.DLL, which a test shares with it. The library is an output processor that writes down
// what reaches it, a typeface manager whose faces have round measures, and a font engine that counts the
// glyphs that another one is asked for.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/graphics/dc.h"
#include "varnholt/imaging.h"

namespace varnholt::test {

// In the anisotropic mode a device point has viewport extent / window extent pixels.
struct DeviceState {
    COLORREF pen_colour = 0;
    COLORREF pen_background = 0;
    int16_t pen_background_mode = 0;
    int16_t pen_style = PS_SOLID;
    int16_t pen_width = 0;
    COLORREF brush_colour = 0;
    COLORREF brush_background = 0;
    int16_t brush_background_mode = 0;
    uint16_t brush_style = kBrushSolid;
    POINT brush_origin;
    std::string brush_pattern;
    int16_t map_mode = MM_TEXT;
    POINT window_origin;
    POINT window_extent{1, 1};
    POINT viewport_origin;
    POINT viewport_extent{1, 1};

    bool operator==(const DeviceState&) const = default;
};

struct DrawingCall {
    std::string text;  // Such as "polyline 0,0 4,0".
    std::vector<DevicePoint> points;
    DeviceState state;
};

struct Recorder {
    std::vector<DrawingCall> calls;
    std::vector<std::string> lifecycle;            // "window", "file NAME", "destroy" and so on.
    std::map<ODC, std::vector<DeviceState>> open;  // The state in force comes last.
    int processor_instances = 0;

    OpCaps capability = kOpCapNative;
    std::map<int16_t, int16_t> device_caps = {
        {TECHNOLOGY, DT_RASDISPLAY}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96}};
    bool refuses_instances = false;
    bool refuses_contexts = false;
    bool has_shapes = true;  // Whether new contexts keep the slots that a processor may lack.
    bool records = true;
    std::function<bool()> on_draw;  // Gives the drawing call's answer.

    int face_count = 4;
    int open_fonts = 0;
    std::vector<FontContextRequest> font_requests;

    std::string counted_engine;
    int glyph_requests = 0;
};

// The faces are "Plain", "Stroke", "Underlined" and "Flat", which has no em. The others have an em of 1000
// with a descent of 200, and characters 500 wide whose outline is the triangle (0, 0), (400, 0), (0, 700).
// But W is 1000 wide and code 1 not at all, f overhangs by 20 and 40, O has a second ring, the blank has no
// outline and ? has no glyph.
extern "C" Recorder& SharedRecorder();

}  // namespace varnholt::test
