// Reads a drawing in the Drawing Exchange Format.
#pragma once

#include "graphicsimport/drawing_sink.h"
#include "graphicsimport/dxf/tables.h"

namespace varnholt::graphicsimport::dxf {

// Whether the source is binary DXF or starts with a section.
bool CheckDxfFormat(const Source& source);

// One pass from the begin to the end record. The tables may hold what an earlier pass has found.
void ReadDxf(Source& source, DrawingSink& sink, DxfTables& tables, const ColourTable& colours,
             const DrawingInfo& info = {});

}  // namespace varnholt::graphicsimport::dxf
