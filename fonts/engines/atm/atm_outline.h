// Gathers the path that Adobe Type Manager traces for a glyph.
#pragma once

#include <optional>
#include <string>

#include "fonts/engines/atm/atm_client.h"

namespace varnholt::fonts {

// The bytes of a GlyphOutline; nothing when the glyph cannot be traced. Throws a warning for one with too
// many polygons or points.
std::optional<std::string> TraceOutline(const AtmClient& atm, HDC dc, uint8_t code);

}  // namespace varnholt::fonts
