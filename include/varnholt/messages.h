// How every library tells its caller about errors, questions, warnings and its version.
//
// The callback is called with the first four fields of a record. If it answers MSGR_DETAILS it is called once
// more, with all fields and MSG_DETAILS, and that answer counts.
#pragma once

#include "varnholt/base.h"

namespace varnholt {

enum : uint16_t {
    // The low byte is the kind.
    MSG_ERROR = 1,
    MSG_QUERY = 2,
    MSG_WARNING = 3,
    MSG_INFO = 4,
    MSG_KIND = 0x00FF,

    MSG_INTERNAL = 0x2000,
    MSG_DETAILS = 0x4000,
    MSG_FAIL = 0x8000,  // The operation fails, whatever the answer.

    kFailingError = MSG_FAIL | MSG_ERROR,
    kInternalError = MSG_FAIL | MSG_INTERNAL | MSG_ERROR,
    kFailingWarning = MSG_FAIL | MSG_WARNING,
};

// The callback's answers. Any other value acknowledges, too.
enum : uint16_t { MSGR_DETAILS = 1, MSGR_CONTINUE = 2, MSGR_STOP = 3 };

struct MessageRecord {
    uint16_t flags;
    uint16_t string_id;  // 0 for a text that is not in the library's string table.
    uint16_t plugin_id;
    uint16_t family_code;
    HINSTANCE library;
    const char* module_name;
    const char* source_module;
    uint16_t source_line;
    const char* text;
    const char* help_file;  // A bare file name, or null.
};

using MessageCallback = uint16_t (*)(const MessageRecord* record);

}  // namespace varnholt
