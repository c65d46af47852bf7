// The records of a filter whose source is a script: after a leading '>', '!' fails the import, '?' raises a
// warning, '+' reads beyond the end, '#' reads all the rest and sends its greatest letter, and any other
// letter is sent as a record. Its options step writes the keys Key0 to Key19 with the number of imports since
// the library was loaded, after OK in its dialog when that is asked for, and then fails the import if the
// options string says Fail.
#pragma once

#include "varnholt/import.h"

namespace varnholt::test {

struct ScriptedRecord {
    char letter;
    int imports_since_load;
    ImportContext* context;
    uint32_t source_position = 0;
};

}  // namespace varnholt::test
