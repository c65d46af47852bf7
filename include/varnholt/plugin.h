// How a caller binds a plug-in: it loads the library, calls the family's information export to agree on a
// version and copy the entry table, and creates an instance through the table's first slot.
#pragma once

#include "varnholt/messages.h"

namespace varnholt {

// With both flags the long name is given.
enum : uint16_t { kLongNameWanted = 0x0001, kShortNameWanted = 0x0002 };

// The caller fills the first and third fields; the library writes the rest.
struct PluginInfoBlock {
    uint16_t requested_version = 0;
    uint16_t granted_version = 0;  // Written also when the request is refused.
    uint16_t name_flags = 0;
    uint16_t capability = 0;
    uint16_t plugin_id = 0;
    uint16_t family_code = 0;
    uint16_t table_bytes = 0;
    char name[80] = {};
};
static_assert(sizeof(PluginInfoBlock) == 94);

// The handshake of the worksheet and of the imaging library.
struct VersionRequest {
    uint16_t requested_version = 0;
    uint16_t granted_version = 0;
};
static_assert(sizeof(VersionRequest) == 4);

struct ClientInitBlock {
    uint16_t interface_version = 0;
    HINSTANCE instance{};
    const char* name = nullptr;
    const char* profile_path = nullptr;  // The INI file that holds this caller's options.
    MessageCallback callback = nullptr;  // May be null.
    HWND owner{};                        // Owns the library's dialogs.
};

inline constexpr uint16_t kCallerInstanceMagic = 0x4E49;

// A plug-in's record of one caller. Its address is the handle that the caller passes to the entries.
struct CallerInstance {
    uint16_t magic = kCallerInstanceMagic;
    HINSTANCE instance{};
    char name[40] = {};
    char profile_path[kMaxPath] = {};
    MessageCallback callback = nullptr;
    HWND owner{};
    uint16_t plugin_id = 0;
    uint16_t family_code = 0;
    uint16_t interface_version = 0;
};

// Slot 0 of every plug-in's table. Answers null when it fails.
using CreateInstanceEntry = CallerInstance*(const ClientInitBlock* client);

// Slot 1.
using DestroyInstanceEntry = BOOL(CallerInstance* instance);

// Slot 2 and the information export. `table` may be null; otherwise the entry table is copied there.
using PluginInfoEntry = BOOL(PluginInfoBlock* info, void* table);

}  // namespace varnholt
