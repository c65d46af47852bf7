// The pens as options: Pen3=red;green;blue;style;width;count;dash;dash;...
#pragma once

#include "graphicsimport/plot/pens.h"
#include "runtime/import/import_context.h"

namespace varnholt::graphicsimport::plot {

// Nothing unless the text is a number of inches that a pen can be wide.
std::optional<double> ParsePenWidth(std::string_view text);

// The built-in pens, but for those that the options give. A bad value ends the import with KTI_BAD_OPTIONS.
Pens ReadPens(const ImportContext& context);

// Stores the pens that differ from the built-in ones and removes the others. Stops at a write that fails.
bool WritePens(const Options& options, const Pens& pens);

}  // namespace varnholt::graphicsimport::plot
