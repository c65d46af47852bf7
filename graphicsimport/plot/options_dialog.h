// The pen-plot filter's options dialog, with the pen width and File Info dialogs that it opens.
#pragma once

#include "graphicsimport/plot/plot_reader.h"
#include "runtime/import/import_context.h"

namespace varnholt::graphicsimport::plot {

// Edits the pens in place, and leaves the summary of a File Info pass. False when it was cancelled.
bool RunPlotOptionsDialog(ImportContext& context, PlotSetup& setup);

}  // namespace varnholt::graphicsimport::plot
