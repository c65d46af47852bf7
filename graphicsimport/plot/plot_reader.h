// Plays the commands of a Linecast file: each run of draws becomes a polyline and each symbol a text.
#pragma once

#include <bitset>
#include <functional>
#include <string>

#include "graphicsimport/drawing_sink.h"
#include "graphicsimport/plot/pens.h"
#include "runtime/import/extents.h"
#include "runtime/source.h"

namespace varnholt::graphicsimport::plot {

struct SymbolFace {
    // The height, in design units, that a symbol's size stands for.
    static constexpr int16_t kNominalEm = 21;

    std::string name;
    uint16_t style_word = kPlainTextStyle;
    uint16_t pitch_and_family = 0x22;  // Swiss, of variable pitch.
    double width_ratio = 1;
    int16_t em = kNominalEm;
};

// What a pass has learnt about the file.
struct PlotSummary {
    ExtentRect extents = InitExtents();
    std::bitset<kPenCount> pens_used = 1;  // A plot starts with the first pen.
};

struct PlotSetup {
    Pens pens = BuiltInPens();

    // Answers the face of a symbol set, by the name that the file gives it.
    std::function<SymbolFace(std::string_view name)> select_symbol_set;

    // Of an earlier pass, whose extents the begin record then carries.
    std::optional<PlotSummary> summary;
};

// Whether the source comes to a draw or a symbol. Throws the format error for a faulty command before that.
bool CheckPlotFile(Source& source);

PlotSummary ReadPlotObjects(Source& source, const PlotSetup& setup, DrawingSink& sink);

}  // namespace varnholt::graphicsimport::plot
