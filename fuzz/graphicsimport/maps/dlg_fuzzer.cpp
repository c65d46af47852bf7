/*
 * Runs the DLG format check by itself, then takes the input through header, reference tables and
 * objects once for each choice of settings.
 */
#include "fuzz/fuzz_target.h"
#include "fuzz/graphicsimport/checking_sink.h"
#include "graphicsimport/dlg/dlg_objects.h"

using namespace varnholt;
using namespace varnholt::graphicsimport;

void FuzzOne(std::string_view input) {
    FuzzReader(input, [](Source& source, DrawingSink&) { dlg::CheckDlgFormat(source); });
    // The two choices set different options, so that code behind either is reached.
    const dlg::DlgSettings choices[] = {
        {.free_nodes = true, .synthesize = true},
        {.all_nodes = true,
         .areas_to_curves = true,
         .all_lines = true,
         .thin_auto = false,
         .projection = Projection::kLatLong,
         .deviation = 0.1},
    };
    for (const dlg::DlgSettings& settings : choices) {
        FuzzReader(input, [&](Source& source, DrawingSink& sink) {
            const auto parameters = dlg::ParseDlgHeader(source);
            // Without parameters there is nothing to build tables from, and the reading ends
            // quietly.
            if (!parameters) return;
            const dlg::DlgTables tables = dlg::BuildReferenceTables(source, *parameters, sink);
            // Run for its own sake; the result is dropped.
            dlg::DistinctPairs(tables);
            dlg::ProcessDlgObjects(tables, settings, sink, [](dlg::Stage, size_t, size_t) {});
        });
    }
}
