// The ids of the DLG-O filter's own strings.
#pragma once

#include <cstdint>

namespace varnholt::graphicsimport::dlg {

enum : uint16_t {
    DLG_BUILDING_TABLES = 2000,
    DLG_PROCESSING_NODES,
    DLG_PROCESSING_AREAS,
    DLG_PROCESSING_LINES,
    DLG_BAD_ID_RANGE = 2006,
    DLG_BAD_MAJOR_RANGE,
    DLG_BAD_MINOR_RANGE,
    DLG_NONE = 2010,
    DLG_GETTING_FILE_INFO,
};

}  // namespace varnholt::graphicsimport::dlg
