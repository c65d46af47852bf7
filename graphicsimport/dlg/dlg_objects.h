// The second pass over a DLG-O file: the chosen elements of the tables are sent as drawing records.
#pragma once

#include <functional>

#include "graphicsimport/dlg/dlg_tables.h"

namespace varnholt::graphicsimport::dlg {

struct DlgSettings {
    bool all_nodes = false;
    bool free_nodes = false;
    bool all_areas = true;
    bool areas_to_curves = false;
    bool all_lines = false;
    bool free_lines = true;
    bool synthesize = false;  // Name each object by a letter and its id.
    bool thin_auto = true;
    Projection projection = Projection::kAlbers;

    Selection selection;
    double deviation = 0;  // In radians; for when `thin_auto` is off.
};

enum class Stage { kNodes, kAreas, kLines };

// Told how far the pass has come, first with `done` at 0 for each stage. It may throw to end the pass.
using StageProgress = std::function<void(Stage stage, size_t done, size_t total)>;

// Around the nodes, and around none when there are none. Like the pass, this throws the format error when the
// file's parameters do not allow the projection.
ExtentRect ExtentsOf(const DlgTables& tables, Projection projection);

void ProcessDlgObjects(const DlgTables& tables, const DlgSettings& settings, DrawingSink& sink,
                       const StageProgress& progress);

}  // namespace varnholt::graphicsimport::dlg
