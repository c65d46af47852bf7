// The objects that a metafile has created. Its records know each by the slot that it took, which is the first
// empty one.
#pragma once

#include <optional>
#include <variant>

#include <queue>

#include "graphicsimport/metafile/device_state.h"

namespace varnholt::graphicsimport::metafile {

// One that a record too short for its header has made has no bounds, and paints nothing.
struct Region {
    std::optional<Figure> bounds;
};

// Of a kind that is not drawn with.
struct Placeholder {};

using Object = std::variant<Placeholder, LOGPEN, Brush, LOGFONT, Palette, Region>;

class ObjectTable {
  public:
    explicit ObjectTable(uint16_t capacity) : capacity_(capacity) {}

    // A full table is the error KTI_INCONSISTENT.
    void AddGdiObject(Object object);

    // For these two, a slot that is empty or beyond the table is the error KTI_BAD_FORMAT.
    const Object& At(uint16_t slot) const;
    void Delete(uint16_t slot);

  private:
    uint16_t capacity_;
    std::vector<std::optional<Object>> slots_;
    std::priority_queue<uint16_t, std::vector<uint16_t>, std::greater<>> emptied_;
};

}  // namespace varnholt::graphicsimport::metafile
