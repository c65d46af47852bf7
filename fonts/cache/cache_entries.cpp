// KTCACHE: the entries, and the caches and contexts of the process.

#include <map>

#include "fonts/cache/block_cache.h"
#include "fonts/context_list.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"
#include "runtime/boundary.h"
#include "runtime/format_text.h"
#include "runtime/plugin_frame.h"
#include "varnholt/cache.h"

namespace varnholt {

// One caller's hold on a cache. Contexts opened with the same name and key size share the
// BlockCache, which lives as long as one of them does.
struct CacheContext {
    uint16_t magic;
    const CallerInstance* instance;  // Null when the context has outlived its opener.
    size_t key_size;
    std::shared_ptr<fonts::BlockCache> cache;

    // Takes exactly key_size bytes, zero bytes included, so the caller's key must be at least that
    // long. The view is meant for the duration of one call.
    std::string_view Key(const void* key) const { return {static_cast<const char*>(key), key_size}; }
};

// Asks GetPluginInfo through a full block and copies the answer back. The granted version is
// written even on refusal, so the caller can see it; the other fields change only on agreement,
// and the name only when one was asked for.
extern "C" BOOL KTC_INFO(CacheInfoBlock* info, void* table) {
    if (!info) return false;
    PluginInfoBlock full{.requested_version = info->requested_version, .name_flags = info->name_flags};
    const BOOL agreed = GetPluginInfo(&full, table);
    info->granted_version = full.granted_version;
    if (!agreed) return false;
    info->plugin_id = full.plugin_id;
    info->family_code = full.family_code;
    info->table_bytes = full.table_bytes;
    if (info->name_flags & (kLongNameWanted | kShortNameWanted)) SetField(info->name, full.name);
    return true;
}

namespace fonts {
namespace {

enum : uint16_t {
    kLongName = 16202,
    kShortName = 16203,
    kProfileSection = 16204,
    kHelpFile = 16205,
    kCannotLoadResource = 16300,
    kBadProfileItem = 16301,
    kOutOfLocalMemory = 16302,
    kOutOfGlobalMemory = 16303,
    kInconsistency = 16304,
    kInvalidInstance = 16305,
    kInvalidContext = 16306,
    kBadParameter = 16307,
};

constexpr StringResource kStrings[] = {
    {kLongName, "Varnholt Cache"},
    {kShortName, "KTCACHE"},
    {kProfileSection, "KT Cache"},
    {kHelpFile, "KTCACHE.HLP"},
    {kCannotLoadResource, "Can't load Caching DLL resource"},
    {kBadProfileItem, "Error reading Caching DLL profile item"},
    {kOutOfLocalMemory, "Out of local memory in Caching DLL"},
    {kOutOfGlobalMemory, "Out of global memory in Caching DLL"},
    {kInconsistency, "Internal inconsistency detected in Caching DLL"},
    {kInvalidInstance, "Invalid Caching DLL caller instance handle"},
    {kInvalidContext, "Invalid Caching DLL cache context handle"},
    {kBadParameter, "Bad parameter passed to Caching DLL"},
};

constexpr size_t kKilobyte = 1024;
// 51,200 bytes, used when the profile gives no size.
constexpr size_t kDefaultLimit = 50 * kKilobyte;

// By name and key size. The contexts own them.
std::map<std::pair<std::string, int>, std::weak_ptr<BlockCache>> caches;
ContextList<CacheContext, kCacheContextMagic> contexts;

// Looks from the most specific item to the most general. For name "Glyphs" and key size 12 it
// tries "Glyphs:12:MaxSize", "Glyphs::MaxSize" and "DEFAULT::MaxSize". A value of 0 counts as
// absent and moves on to the next.
size_t ReadLimit(const CallerInstance& instance, const char* name, int key_size) {
    for (const char* format : {"%s:%u:MaxSize", "%s::MaxSize", "DEFAULT::MaxSize"}) {
        // Sixteen bits of kilobytes give at most 65,535 * 1024 = 67,107,840 bytes, which still
        // fits the int32_t that KTCGetMaxSize returns.
        const auto kilobytes = Saturate<uint16_t>(GetPrivateProfileInt(
            LoadModuleString(kProfileSection), FormatText(format, name, key_size), 0, instance.profile_path));
        if (kilobytes != 0) return kilobytes * kKilobyte;
    }
    return kDefaultLimit;
}

// The profile is read only when a cache is made; joining a live one keeps its present limit and
// blocks.
std::shared_ptr<BlockCache> FindOrMakeCache(const CallerInstance& instance, const char* name, int key_size) {
    // Adds an empty slot for a new name. If making the cache then throws, the slot stays expired
    // until a later close sweeps it out.
    std::weak_ptr<BlockCache>& known = caches[{name, key_size}];
    auto cache = known.lock();
    if (!cache) known = cache = std::make_shared<BlockCache>(ReadLimit(instance, name, key_size));
    return cache;
}

// Has to come before any use of the context's fields, since the handle may be stale. No instance
// can be taken from such a handle, so the message is shown without one.
bool ValidateContext(const CacheContext* context) {
    if (contexts.IsLive(context)) return true;
    ShowInvalidHandle(LoadModuleString(kInvalidContext));
    return false;
}

// Bad arguments are refused even when the context has outlived its opener; there is then nobody to
// report to, and the call just fails.
bool CheckArguments(const CallerInstance* instance, bool are_good, ReportSite site = "ktcinter") {
    if (!are_good && instance) ReportMessage(*instance, site, kBadParameter, nullptr, kFailingError);
    return are_good;
}

// The instance is validated first, because CheckArguments reports through it. A failure while
// making the cache or the context is reported as lack of memory and returns null.
CacheContext* KTCOpenCache(CallerInstance* instance, const char* name, int16_t key_size) {
    if (!ValidateInstance(instance) || !CheckArguments(instance, name && key_size > 0)) return nullptr;
    return Guarded(
        [&] {
            return contexts.Add({.instance = instance,
                                 .key_size = static_cast<size_t>(key_size),
                                 .cache = FindOrMakeCache(*instance, name, key_size)});
        },
        [&](Failure) {
            ReportMessage(*instance, "ktcinter", kOutOfGlobalMemory, nullptr, kFailingError);
            return nullptr;
        });
}

BOOL KTCCloseCache(CacheContext* context) {
    if (!ValidateContext(context)) return false;
    // Destroying the context releases its share of the cache, so the sweep for expired names must
    // follow. When the last context of a name closes, its blocks are gone.
    contexts.Remove(context);
    std::erase_if(caches, [](const auto& named) { return named.second.expired(); });
    return true;
}

// Copies the data into the cache. Empty blocks are refused, which lets KTCLookup use 0 for "not
// found".
BOOL KTCStore(CacheContext* context, const void* key, const void* data, int32_t size) {
    if (!ValidateContext(context) || !CheckArguments(context->instance, key && data && size > 0))
        return false;
    return Guarded([&] {
        context->cache->Store(context->Key(key), std::string_view(static_cast<const char*>(data), size));
        return true;
    });
}

// Returns the block's full size. A null buffer asks for the size alone: a caller may get 300,
// provide 300 bytes and call again. No capacity is passed, so the buffer must hold the whole
// block. Both calls make the block the most recent.
int32_t KTCLookup(CacheContext* context, const void* key, void* buffer) {
    if (!ValidateContext(context) || !CheckArguments(context->instance, key != nullptr)) return 0;
    const std::string_view data = context->cache->Lookup(context->Key(key));
    if (buffer) data.copy(static_cast<char*>(buffer), data.size());
    return static_cast<int32_t>(data.size());
}

BOOL KTCRemove(CacheContext* context, const void* key) {
    return ValidateContext(context) && CheckArguments(context->instance, key != nullptr) &&
           context->cache->Remove(context->Key(key));
}

// Counts in bytes, unlike the profile. The new limit holds for every context that shares the cache
// and may evict blocks at once.
BOOL KTCSetMaxSize(CacheContext* context, int32_t bytes) {
    if (!ValidateContext(context) || !CheckArguments(context->instance, bytes > 0)) return false;
    context->cache->SetLimit(bytes);
    return true;
}

int32_t KTCGetMaxSize(CacheContext* context) {
    return ValidateContext(context) ? static_cast<int32_t>(context->cache->limit()) : 0;
}

// Contexts stay open after their opener leaves, so handles passed to others go on working.
// Clearing the instance also takes the context out of FirstOf's reach, which ends the loop. When
// the count is down to one instance, all contexts and caches are dropped.
bool FreeCacheInstance(CallerInstance& instance) {
    while (CacheContext* context = contexts.FirstOf(instance)) context->instance = nullptr;
    if (InstanceCount() == 1) {
        contexts.Clear();
        caches.clear();
    }
    return true;
}

// Filled by position, so the order must follow the fields of KtcEntryTable.
constexpr KtcEntryTable kEntryTable = {CreateCallerInstance,
                                       DestroyCallerInstance,
                                       KTC_INFO,
                                       KTCOpenCache,
                                       KTCCloseCache,
                                       KTCStore,
                                       KTCLookup,
                                       KTCRemove,
                                       KTCSetMaxSize,
                                       KTCGetMaxSize};

constexpr PluginFamily kFamily = {.interface_version = kCacheVersion,
                                  .family_code = 9,
                                  .long_name = kLongName,
                                  .short_name = kShortName,
                                  .help_file = kHelpFile,
                                  .invalid_instance = kInvalidInstance,
                                  .common_module = "ktccom",
                                  .strings = kStrings};

}  // namespace
}  // namespace fonts

const PluginDescriptor& ThisPlugin() {
    static const PluginDescriptor plugin = {.family = fonts::kFamily,
                                            .plugin_id = 123,
                                            .version_text = "0.04",
                                            .entry_table = EntryTableBytes(fonts::kEntryTable),
                                            .FreePluginInstance = fonts::FreeCacheInstance};
    return plugin;
}

}  // namespace varnholt
