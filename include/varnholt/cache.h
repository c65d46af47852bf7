// The cache library: named caches of byte blocks under keys of a fixed size, from which the least recently
// used go first. All callers that open a cache of one name and key size share it.
#pragma once

#include "varnholt/plugin.h"

namespace varnholt {

inline constexpr char kCacheInfoExport[] = "KTC_INFO";
inline constexpr uint16_t kCacheVersion = 1;

// A PluginInfoBlock without the capability word.
struct CacheInfoBlock {
    uint16_t requested_version = 0;
    uint16_t granted_version = 0;
    uint16_t name_flags = 0;
    uint16_t plugin_id = 0;
    uint16_t family_code = 0;
    uint16_t table_bytes = 0;
    char name[80] = {};
};
static_assert(sizeof(CacheInfoBlock) == 92);

// A handle. The record starts with the magic word; the rest is the library's own.
inline constexpr uint16_t kCacheContextMagic = 0x5443;
struct CacheContext;

// A bad argument is reported and answers 0.
struct KtcEntryTable {
    CreateInstanceEntry* CreateCallerInstance;

    // All caches and contexts go with the last instance.
    DestroyInstanceEntry* DestroyCallerInstance;
    BOOL (*KTC_INFO)(CacheInfoBlock* info, void* table);

    // A new cache takes its limit from the section "KT Cache" of the opener's INI file.
    CacheContext* (*KTCOpenCache)(CallerInstance* instance, const char* name, int16_t key_size);

    // A cache goes with its last context.
    BOOL (*KTCCloseCache)(CacheContext* context);

    // Copies the block in, in place of any under that key. Without the memory it answers 0 and changes
    // nothing.
    BOOL (*KTCStore)(CacheContext* context, const void* key, const void* data, int32_t size);

    // The block's size, or 0. A block that is found becomes the most recent, and is copied to the buffer if
    // there is one.
    int32_t (*KTCLookup)(CacheContext* context, const void* key, void* buffer);

    // Whether there was such a block.
    BOOL (*KTCRemove)(CacheContext* context, const void* key);

    // The limit counts the blocks' bytes alone.
    BOOL (*KTCSetMaxSize)(CacheContext* context, int32_t bytes);
    int32_t (*KTCGetMaxSize)(CacheContext* context);

    UnusedSlot unused[8];
};
static_assert(kSlotCount<KtcEntryTable> == 18);

}  // namespace varnholt
