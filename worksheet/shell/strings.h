// The library's string table, as far as the engine and the files use it. The parser's ids are in its header.
#pragma once

#include "platform/kernel/modules.h"
#include "varnholt/base.h"

namespace varnholt::worksheet {

enum : uint16_t {
    IDS_WRITING_FILE = 3903,

    IDS_CANNOT_OPEN = 10008,
    IDS_READ_ABORTED = 10015,
    IDS_FILE_OVERFLOW,
    IDS_FILE_CLIPPED,
    IDS_FOREIGN_FILE,
    IDS_CANNOT_DELETE_BACKUP = 10020,
    IDS_CANNOT_RENAME_BACKUP,
    IDS_NO_CLIPBOARD = 10024,
    IDS_CLIPBOARD_GONE,
    IDS_CLIPBOARD_INCOMPATIBLE,
    IDS_MULTIPLE_BLOCKS,
    IDS_MATH_ERROR = 10039,
    IDS_MATH_ERROR_2,
    IDS_TOO_MANY_DOCUMENTS = 10048,
    IDS_TOO_MANY_WINDOWS,
    IDS_OUTSTANDING_DOCUMENTS = 10052,
    IDS_INSUFFICIENT_MEMORY,  // Takes what the memory was for.
    IDS_INTERNAL_ERROR,
    IDS_INTERNAL_ERROR_TEXT,  // Takes a detail.
    IDS_CANNOT_LOAD = 10067,
    IDS_NO_LOCAL_MEMORY,
    IDS_NO_GLOBAL_MEMORY,

    IDS_MAKER_SECTION = 12800,
    IDS_DIRECTORY_KEY,
    IDS_FILTER_SECTION,
    IDS_LOADER_HELP,

    IDS_LOADER_NO_MEMORY = 14300,
    IDS_LOADER_NO_FILTER_FILE = 14303,
    IDS_LOADER_CANNOT_LOAD,
    IDS_LOADER_NO_EXPORT,
    IDS_LOADER_INCOMPATIBLE,
    IDS_LOADER_NO_INSTANCE,
    IDS_LOADER_NO_FILTERS,
    IDS_LOADER_DIALOG_ERROR,

    IDS_REPLACE_DOCUMENT = 29002,
};

StringTable EngineStrings();

}  // namespace varnholt::worksheet
