/*
 * Keeps callers by handle and contexts by GDC in two tables. Each context holds its own copy of
 * the caller's record, and removing a caller drops the contexts it opened, also those another
 * caller draws with.
 */
#include "mathtext/callers.h"

namespace varnholt::mathtext {

MtxCallerHandle Callers::Add(const MtxCaller& caller) {
    for (uint32_t number = 1; number <= UINT16_MAX; ++number) {
        const auto handle = static_cast<MtxCallerHandle>(number);
        if (callers_.try_emplace(handle, caller).second) return handle;
    }
    return {};
}

size_t Callers::Remove(MtxCallerHandle handle) {
    callers_.erase(handle);
    return std::erase_if(contexts_, [&](const auto& entry) { return entry.second.owner == handle; });
}

const MtxCaller* Callers::Find(MtxCallerHandle handle) const {
    const auto found = callers_.find(handle);
    return found == callers_.end() ? nullptr : &found->second;
}

MtxContext* Callers::OpenContext(MtxCallerHandle handle, GDC gdc) {
    // An open context answers for whatever handle is passed, so the handle counts only on first
    // use.
    if (const auto found = contexts_.find(gdc); found != contexts_.end()) return &found->second;
    const MtxCaller* caller = Find(handle);
    if (!caller || gdc == GDC{}) return nullptr;
    return &contexts_.emplace(gdc, MtxContext{handle, *caller}).first->second;
}

}  // namespace varnholt::mathtext
