// Blocks of memory known by a handle, for data that changes hands: clipboard contents, patterns, draw
// requests.
#pragma once

#include <span>
#include <string_view>

#include "platform/kernel/types.h"

namespace platform {

// A zero-filled block, or 0 without memory.
HGLOBAL GlobalAlloc(size_t size);

// A block that holds a copy of the bytes, or 0 without memory.
HGLOBAL GlobalCopy(std::string_view bytes);

// The block's bytes, which stay in place until it is freed. Empty for a handle that is not live.
std::span<char> GlobalLock(HGLOBAL block);

bool GlobalFree(HGLOBAL block);

}  // namespace platform
