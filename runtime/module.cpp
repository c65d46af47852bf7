/*
 * Keeps the library's handle and Windows version, which StartModule must set before strings are
 * loaded or the version is compared.
 */
#include "runtime/module.h"

#include "platform/kernel/system.h"

namespace varnholt {
namespace {

HINSTANCE library_instance{};
uint16_t windows_version = 0;

}  // namespace

void StartModule(HINSTANCE instance, std::initializer_list<StringTable> strings) {
    const uint16_t version = LOWORD(GetVersion());
    // GetVersion has the major version in the low byte: 3.10 arrives as 0x0A03 and becomes 0x030A,
    // which compares in order.
    windows_version = version << 8 | version >> 8;
    library_instance = instance;
    for (const StringTable table : strings) AddStrings(instance, table);
}

HINSTANCE LibraryInstance() { return library_instance; }

uint16_t WindowsVersion() { return windows_version; }

bool IsProtectedMode() { return (GetWinFlags() & WF_PMODE) != 0; }

const char* LoadModuleString(uint16_t id, const char* fallback) {
    const char* text = LoadString(library_instance, id);
    return text ? text : fallback;
}

}  // namespace varnholt
