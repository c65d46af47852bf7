// The DXF options dialog: the palette of colours, the projection, and the way to File Info.
#pragma once

#include "graphicsimport/dxf/dxf_options.h"
#include "graphicsimport/dxf/tables.h"

namespace varnholt::graphicsimport::dxf {

// Answers false after Cancel. If File Info has read the drawing, `tables` then has its tables, with the
// layers frozen as the user chose.
bool AskDxfOptions(ImportContext& context, DxfOptions& options, std::optional<DxfTables>& tables);

}  // namespace varnholt::graphicsimport::dxf
