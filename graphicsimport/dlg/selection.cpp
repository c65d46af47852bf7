/*
 * Turns the text of a selection field into a range, and tests elements against the ranges.
 */
#include "graphicsimport/dlg/selection.h"

#include "runtime/numbers.h"
#include "varnholt/base.h"

namespace varnholt::graphicsimport::dlg {

bool ParseSelectionRange(std::string_view text, RangeOf what, SelectionRange& range) {
    range = {};
    text = TrimLeft(text);
    if (text.empty()) return true;

    const std::string_view low = text.substr(0, text.find_first_of("- "));
    if (!std::ranges::all_of(low, IsDigit)) return false;
    range.low = TextToLong(low);
    // Ids count from 1, so 0 is refused for them but remains a possible attribute code.
    if (range.low == 0 && what == RangeOf::kIds) return false;
    range.high = range.low;

    const size_t minus = text.find('-');
    if (minus == std::string_view::npos) return true;
    // A reversed range such as "9-5" is accepted and contains nothing.
    range.high = TextToLong(text.substr(minus + 1));
    return range.high != 0;
}

bool Selection::InSelection(int32_t id, std::span<const AttributePair> pairs) const {
    // Both codes must match within the same pair. An element without pairs is not selected, even
    // by the default ranges.
    return InSelection(id) && std::ranges::any_of(pairs, [&](AttributePair pair) {
               return major.Contains(pair.major) && minor.Contains(pair.minor);
           });
}

}  // namespace varnholt::graphicsimport::dlg
