// Draws a line of text in the way that was chosen for its font, with underline and strike-out.
#pragma once

#include <string_view>

#include "imaging/gdc.h"

namespace varnholt::imaging {

// A NUL must follow the text, for the processors' sake.
bool DrawText2D(Gdc& gdc, const WorldPoint2D& at, std::string_view text);
bool DrawText3D(Gdc& gdc, const WorldPoint3D& at, const TextPlane& plane, std::string_view text);

}  // namespace varnholt::imaging
