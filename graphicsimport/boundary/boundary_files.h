// What the readers of BNA, KTB and BLN files agree on.
#pragma once

#include "varnholt/drawing_records.h"

namespace varnholt::graphicsimport {

inline constexpr size_t kLongestBoundaryId = 64;

// A tab, or ASCII from the blank on.
constexpr bool IsPlainCharacter(unsigned char c) { return c == '\t' || (c >= ' ' && c <= 127); }

// The same, or a character that ends a line.
constexpr bool IsLineCharacter(unsigned char c) { return IsPlainCharacter(c) || c == '\r' || c == '\n'; }

struct BoundaryOptions {
    bool areas_to_curves = false;
    bool lat_long = true;

    Projection projection() const { return lat_long ? Projection::kLatLong : Projection::kNone; }
};

}  // namespace varnholt::graphicsimport
