// The open contexts of one library, the oldest first. A context's address is its handle, and its record has
// the fields `magic` and `instance`.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "varnholt/plugin.h"

namespace varnholt::fonts {

template <typename Context, uint16_t kMagic>
class ContextList {
  public:
    Context* Add(Context context) {
        context.magic = kMagic;
        return contexts_.emplace_back(std::make_unique<Context>(std::move(context))).get();
    }

    // Reads nothing through a handle that is not on the list.
    bool IsLive(const Context* handle) const {
        return std::ranges::find(contexts_, handle, &Owner::get) != contexts_.end() &&
               handle->magic == kMagic;
    }

    // Null when the instance has no context left.
    Context* FirstOf(const CallerInstance& instance) const {
        const auto found =
            std::ranges::find_if(contexts_, [&](const Owner& open) { return open->instance == &instance; });
        return found == contexts_.end() ? nullptr : found->get();
    }

    void Remove(const Context* handle) {
        std::erase_if(contexts_, [&](const Owner& open) { return open.get() == handle; });
    }

    void Clear() { contexts_.clear(); }

  private:
    using Owner = std::unique_ptr<Context>;

    std::vector<Owner> contexts_;
};

}  // namespace varnholt::fonts
