/*
 * Keeps blocks in a list ordered by use, with a hash index from each key to its list node.
 * Splicing moves a node without copying it, so the index's iterators and key views stay valid.
 */
#include "fonts/cache/block_cache.h"

namespace varnholt::fonts {

BlockCache::BlockCache(size_t limit) : limit_(limit) {
    // In a large cache, each key that shares a bucket costs a trip to memory.
    index_.max_load_factor(0.25);
}

void BlockCache::Store(std::string_view key, std::string_view data) {
    // Allocating the entry in a list of its own lets a failure happen before the cache changes.
    Entries fresh;
    fresh.push_back({std::string(key), std::string(data)});
    const auto [place, is_new] = index_.try_emplace(fresh.front().key, fresh.begin());
    if (is_new) {
        entries_.splice(entries_.begin(), fresh);
    } else {
        bytes_ -= place->second->data.size();
        place->second->data = std::move(fresh.front().data);
        entries_.splice(entries_.begin(), entries_, place->second);
    }
    bytes_ += data.size();
    Trim();
}

std::string_view BlockCache::Lookup(std::string_view key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return {};
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->data;
}

bool BlockCache::Remove(std::string_view key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const Entries::iterator entry = found->second;
    bytes_ -= entry->data.size();
    // The index entry goes first, because its key is a view into the list entry.
    index_.erase(found);
    entries_.erase(entry);
    return true;
}

void BlockCache::SetLimit(size_t limit) {
    limit_ = limit;
    Trim();
}

// Evicts from the back; with limit 100, blocks of 60 and then 50 leave just the 50.
void BlockCache::Trim() {
    while (bytes_ > limit_) Remove(entries_.back().key);
}

}  // namespace varnholt::fonts
