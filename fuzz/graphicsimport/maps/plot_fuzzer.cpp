/*
 * Checks the input as a plot file, then reads its objects in a second, separate run.
 */
#include "fuzz/fuzz_target.h"
#include "fuzz/graphicsimport/checking_sink.h"
#include "graphicsimport/plot/plot_reader.h"

using namespace varnholt;
using namespace varnholt::graphicsimport;

void FuzzOne(std::string_view input) {
    FuzzReader(input, [](Source& source, DrawingSink&) { plot::CheckPlotFile(source); });
    // Answers any symbol set name with a face of that name, so no name in the input is refused
    // here.
    const plot::PlotSetup setup{
        .select_symbol_set = [](std::string_view name) { return plot::SymbolFace{std::string(name)}; }};
    FuzzReader(input, [&](Source& source, DrawingSink& sink) { plot::ReadPlotObjects(source, setup, sink); });
}
