// A bitmap as the bytes of a PNG file.
#pragma once

#include <string>

#include "platform/kernel/types.h"

namespace platform {

// Empty when it fails.
std::string EncodePng(HBITMAP bitmap);

}  // namespace platform
