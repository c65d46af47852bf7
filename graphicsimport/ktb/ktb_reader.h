// Reads binary boundary files: a header with extents and a kind of coordinates, then areas, curves and points
// with two IDs each, up to an end marker.
#pragma once

#include "graphicsimport/boundary/boundary_files.h"
#include "graphicsimport/drawing_sink.h"
#include "runtime/source.h"

namespace varnholt::graphicsimport::ktb {

// Whether the source has the header.
bool TestKtbFile(Source& source);

void ImportKtb(Source& source, const BoundaryOptions& options, DrawingSink& sink);

}  // namespace varnholt::graphicsimport::ktb
