// Objects known by 16-bit handles. Handles are given out in rotation, so that a stale one keeps missing for
// as long as possible.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

template <typename Handle, typename Object>
class HandleTable {
  public:
    // Answers 0 when every handle is taken.
    Handle Add(std::shared_ptr<Object> object) {
        if (objects_.size() > kLast - kFirst) return Handle{};
        do {
            latest_ = latest_ == kLast ? kFirst : latest_ + 1;
        } while (objects_.contains(latest_));
        objects_.emplace(latest_, std::move(object));
        return static_cast<Handle>(latest_);
    }

    Object* Find(Handle handle) const {
        const auto found = objects_.find(static_cast<uint16_t>(handle));
        return found == objects_.end() ? nullptr : found->second.get();
    }

    // Keeps the object alive across a call that may remove it.
    std::shared_ptr<Object> Share(Handle handle) const {
        const auto found = objects_.find(static_cast<uint16_t>(handle));
        return found == objects_.end() ? nullptr : found->second;
    }

    // Answers the object, or null for a handle that is not live.
    std::shared_ptr<Object> Remove(Handle handle) {
        auto node = objects_.extract(static_cast<uint16_t>(handle));
        return node ? std::move(node.mapped()) : nullptr;
    }

    // Allocates nothing.
    template <typename Predicate>
    void RemoveIf(Predicate matches) {
        std::erase_if(objects_, [&](const auto& entry) { return matches(*entry.second); });
    }

    // The live handles, in no particular order.
    std::vector<Handle> Handles() const {
        std::vector<Handle> handles;
        handles.reserve(objects_.size());
        for (const auto& entry : objects_) handles.push_back(static_cast<Handle>(entry.first));
        return handles;
    }

    size_t size() const { return objects_.size(); }

  private:
    // Smaller values are error codes in some interfaces, and the largest is -1.
    static constexpr uint16_t kFirst = 32;
    static constexpr uint16_t kLast = 0xFFFE;

    std::unordered_map<uint16_t, std::shared_ptr<Object>> objects_;
    uint16_t latest_ = kLast;
};

}  // namespace platform
