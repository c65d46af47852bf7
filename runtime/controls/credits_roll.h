// Credits that rise through a dialog, white on black.
#pragma once

#include <string_view>

#include "varnholt/base.h"

namespace varnholt {

// Covers the dialog until the text has left it at the top, or until a key or a click.
void RollCredits(HWND dialog, std::string_view text);

}  // namespace varnholt
