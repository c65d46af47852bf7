// Spreadsheet programs may start the text tables that they write with the byte-order mark of UTF-8. It is no
// part of the first cell.
#pragma once

#include "runtime/source.h"

namespace varnholt::sheetimport {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// At the start of the source, moves past the mark if there is one.
inline void SkipByteOrderMark(Source& source) {
    if (source.position() == 0 && source.RestOfText().starts_with(kByteOrderMark))
        source.Skip(kByteOrderMark.size());
}

}  // namespace varnholt::sheetimport
