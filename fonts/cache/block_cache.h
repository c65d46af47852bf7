// Byte blocks under keys, within a limit on the blocks' bytes. The least recently used go first, and every
// operation takes the same time however many there are.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace varnholt::fonts {

class BlockCache {
  public:
    explicit BlockCache(size_t limit);
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;

    // A block beyond the limit empties the cache. An exception leaves the cache as it was.
    void Store(std::string_view key, std::string_view data);

    // Makes the block the most recent. Empty when there is none. Allocates nothing.
    std::string_view Lookup(std::string_view key);

    bool Remove(std::string_view key);

    size_t limit() const { return limit_; }
    void SetLimit(size_t limit);

  private:
    struct Entry {
        std::string key;
        std::string data;
    };
    using Entries = std::list<Entry>;

    void Trim();

    Entries entries_;                                                // The most recent first.
    std::unordered_map<std::string_view, Entries::iterator> index_;  // The keys lie in the entries.
    size_t bytes_ = 0;
    size_t limit_;
};

}  // namespace varnholt::fonts
