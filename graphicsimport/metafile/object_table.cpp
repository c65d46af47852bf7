/*
 * Hands out slot numbers by keeping objects in place and the emptied slots in a heap with the
 * lowest on top. With 2 and then 1 deleted, the next object takes 1.
 */
#include "graphicsimport/metafile/object_table.h"

namespace varnholt::graphicsimport::metafile {

void ObjectTable::AddGdiObject(Object object) {
    if (!emptied_.empty()) {
        slots_[emptied_.top()] = std::move(object);
        emptied_.pop();
    } else if (slots_.size() < capacity_) {
        slots_.emplace_back(std::move(object));
    } else {
        throw ImportError("wmfrec", KTI_INCONSISTENT);
    }
}

const Object& ObjectTable::At(uint16_t slot) const {
    if (slot >= slots_.size() || !slots_[slot]) throw ImportError("wmfrec", KTI_BAD_FORMAT);
    return *slots_[slot];
}

void ObjectTable::Delete(uint16_t slot) {
    // Called for its checks. A second delete would otherwise queue the slot twice, and two objects
    // would get it.
    At(slot);
    slots_[slot].reset();
    emptied_.push(slot);
}

}  // namespace varnholt::graphicsimport::metafile
