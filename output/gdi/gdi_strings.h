// The ids of KTOGDI2's own strings.
#pragma once

#include <cstdint>

namespace varnholt::output::gdi {

enum : uint16_t {
    kClipboardExtension = 2001,

    kPenOutOfSync = 11000,
    kBrushOutOfSync,
    kCannotCreatePen,
    kCannotCreateBrush,
    kColourPatternOnPlotter,
    kCannotCloseMetafile,
};

}  // namespace varnholt::output::gdi
