// The ids of the DXF filter's own strings.
#pragma once

#include <cstdint>

namespace varnholt::graphicsimport::dxf {

enum : uint16_t {
    kColourKeyString = 2000,
    kColourWordString = 2001,
    kFirstKindString = 2004,  // One for each EntityKind.
    kLatLongKeyString = 2022,
    DXF_BAD_RGB = 2023,
    DXF_INCOMPLETE_ENTITY = 14900,
    DXF_INSERTION_PASSED_OVER,
    DXF_BLOCK_NOT_DEFINED,
    DXF_TYPES_PASSED_OVER,
    DXF_DRAWING_TOO_LARGE,
};

}  // namespace varnholt::graphicsimport::dxf
