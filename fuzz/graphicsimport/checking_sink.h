// Drives a graphics reader as a host would that looks at every byte it is promised.
#pragma once

#include <functional>

#include "graphicsimport/drawing_sink.h"
#include "runtime/source.h"

namespace varnholt::graphicsimport {

// Aborts on a record that breaks the rules, and cancels a reading that goes on for long. The errors that end
// an import are caught here.
void FuzzReader(std::string_view input, const std::function<void(Source&, DrawingSink&)>& read);

}  // namespace varnholt::graphicsimport
