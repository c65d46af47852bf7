// What the user can choose about a DXF import, and how it is remembered.
#pragma once

#include "graphicsimport/dxf/colour_table.h"
#include "runtime/import/import_context.h"

namespace varnholt::graphicsimport::dxf {

struct DxfOptions {
    ColourTable colours = BuiltInColours();
    bool lat_long = false;
};

// A colour that cannot be read is reported and ends the import.
DxfOptions ReadDxfImportOptions(const ImportContext& context);

// Only the colours that differ from the built-in ones keep a key.
void WriteDxfImportOptions(const Options& stored, const DxfOptions& options);

}  // namespace varnholt::graphicsimport::dxf
