// A bitmap as the bytes of a PNG file.
#pragma once

#include <string>

#include "platform/kernel/types.h"

namespace platform {

// Empty for a handle that is not a live bitmap. Throws std::bad_alloc when memory is short: for a picture
// that could not be made, or one that cannot be encoded.
std::string EncodePng(HBITMAP bitmap);

}  // namespace platform
