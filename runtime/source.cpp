/*
 * Finds where an image's text ends, for RestOfText, which keeps the result while the position
 * stays inside.
 */
#include "runtime/source.h"

#include <algorithm>

namespace varnholt {

void Source::FindTextEnd() const {
    const std::string_view rest = Rest();
    scanned_from_ = position();
    text_end_ = position() +
                (std::ranges::find_if(rest, [](char c) { return c == '\0' || c == kCtrlZ; }) - rest.begin());
}

}  // namespace varnholt
