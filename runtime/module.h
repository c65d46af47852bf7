// The library that this copy of the runtime is linked into.
#pragma once

#include <initializer_list>

#include "platform/kernel/modules.h"
#include "varnholt/base.h"

namespace varnholt {

inline constexpr uint16_t kWindows310 = 0x030A;

// The first step of every library's LibMain: keeps its handle and the Windows version, and enters its
// strings.
void StartModule(HINSTANCE instance, std::initializer_list<StringTable> strings);

HINSTANCE LibraryInstance();

// The major version in the high byte, as it was at start-up.
uint16_t WindowsVersion();

bool IsProtectedMode();

// One of the library's own strings, or the fallback when it has none of that id.
const char* LoadModuleString(uint16_t id, const char* fallback = nullptr);

}  // namespace varnholt
