// Reads boundary-line files: objects of a line with a count, a blanking flag and a name, and a line a point.
#pragma once

#include "graphicsimport/boundary/boundary_files.h"
#include "graphicsimport/drawing_sink.h"
#include "runtime/source.h"

namespace varnholt::graphicsimport::bln {

// Whether the source starts with plain text and an object. Throws the format error for a faulty object.
bool TestBlnFile(Source& source);

void ImportBln(Source& source, const BoundaryOptions& options, DrawingSink& sink);

}  // namespace varnholt::graphicsimport::bln
