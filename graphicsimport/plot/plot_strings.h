// The ids of the pen-plot filter's own strings.
#pragma once

#include <cstdint>

namespace varnholt::graphicsimport::plot {

enum : uint16_t {
    PLT_PEN_KEY = 2000,
    PLT_PEN_WORD,
    PLT_PEN_LABEL = 2003,
    PLT_INVALID_VALUE,
    PLT_BAD_WIDTH,
    PLT_BAD_COLOUR,
    PLT_ENGINE_FILE,

    PLT_ENGINE_NOT_FOUND = 14600,
    PLT_ENGINE_NOT_LOADED,
    PLT_ENGINE_NO_EXPORT,
    PLT_ENGINE_INCOMPATIBLE,
    PLT_ENGINE_NO_INSTANCE,
};

}  // namespace varnholt::graphicsimport::plot
