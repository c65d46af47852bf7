// Selecting elements by their id and their attribute codes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace varnholt::graphicsimport::dlg {

struct AttributePair {
    int16_t major = 0;
    int16_t minor = 0;

    auto operator<=>(const AttributePair&) const = default;
};

// Both bounds are included.
struct SelectionRange {
    int32_t low = 0;
    int32_t high = 65535;

    bool Contains(int32_t value) const { return value >= low && value <= high; }
    bool operator==(const SelectionRange&) const = default;
};

enum class RangeOf { kIds, kAttributes };

// Reads "", "7" or "5-9". After false, the range is as far as it was read.
bool ParseSelectionRange(std::string_view text, RangeOf what, SelectionRange& range);

struct Selection {
    SelectionRange ids;
    SelectionRange major;
    SelectionRange minor;

    // For a node, whose attributes do not count.
    bool InSelection(int32_t id) const { return id != 0 && ids.Contains(id); }

    // For a line or an area, of which one pair has to match.
    bool InSelection(int32_t id, std::span<const AttributePair> pairs) const;
};

}  // namespace varnholt::graphicsimport::dlg
