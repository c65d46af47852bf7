// Reads Atlas boundary files: objects of up to two IDs, a signed count of points and their coordinates.
#pragma once

#include <functional>

#include "graphicsimport/boundary/boundary_files.h"
#include "graphicsimport/boundary/rings.h"
#include "graphicsimport/drawing_sink.h"
#include "runtime/source.h"

namespace varnholt::graphicsimport::bna {

struct BadArea {
    RingFault fault;
    std::string_view primary_id;
    int64_t line;  // The line that reading has reached.
};

// Told of each area that is left out. It throws to end the reading.
using BadAreaHandler = std::function<void(const BadArea&)>;

// Whether the source starts with plain text and a whole object.
bool TestBnaFile(Source& source);

void ImportBna(Source& source, const BoundaryOptions& options, DrawingSink& sink,
               const BadAreaHandler& on_bad_area);

}  // namespace varnholt::graphicsimport::bna
