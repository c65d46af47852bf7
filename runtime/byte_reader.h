// The libraries take outside bytes through the same reader as the platform layer's decoders.
#pragma once

#include "platform/kernel/byte_reader.h"

namespace varnholt {

using platform::ByteReader;
using platform::TruncatedInput;

}  // namespace varnholt
