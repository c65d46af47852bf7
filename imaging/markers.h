// Markers: a built-in figure or a character at each point of a list.
#pragma once

#include "imaging/gdc.h"

namespace varnholt::imaging {

bool SetSymbol(Gdc& gdc, int16_t symbol);
bool DrawSymbols(Gdc& gdc, std::span<const WorldPoint2D> points);

}  // namespace varnholt::imaging
