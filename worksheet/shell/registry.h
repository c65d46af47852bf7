// A list of shared objects in which a new one takes the first place that has become free. That order decides
// which of several objects a search finds.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace varnholt::worksheet {

template <typename Object>
class Registry {
  public:
    using Pointer = std::shared_ptr<Object>;

    void Add(Pointer object) {
        const auto free = std::ranges::find(places_, nullptr);
        (free == places_.end() ? places_.emplace_back() : *free) = std::move(object);
    }

    void Remove(const Object& object) noexcept {
        const auto place = std::ranges::find(places_, &object, &Pointer::get);
        if (place != places_.end()) place->reset();
    }

    // The first object that `matches`, or null.
    template <typename Predicate>
    Pointer Find(const Predicate& matches) const {
        for (const Pointer& object : places_) {
            if (object && matches(*object)) return object;
        }
        return nullptr;
    }

    template <typename Predicate>
    std::vector<Pointer> FindAll(Predicate matches) const {
        std::vector<Pointer> found;
        for (const Pointer& object : places_) {
            if (object && matches(*object)) found.push_back(object);
        }
        return found;
    }

    size_t size() const { return places_.size() - std::ranges::count(places_, nullptr); }

  private:
    std::vector<Pointer> places_;
};

}  // namespace varnholt::worksheet
