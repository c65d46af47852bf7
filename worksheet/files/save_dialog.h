// The Save As dialog, with the choice of the file's type and the save options.
#pragma once

#include <optional>

#include "worksheet/shell/caller.h"

namespace varnholt::worksheet {

struct SaveChoice {
    std::string path;
    DataFileType type;  // ASCII or SYLK.
    uint16_t options;
};

// With its dot, and in lower case.
std::string_view ExtensionFor(DataFileType type);

// Nothing after Cancel.
std::optional<SaveChoice> SaveAsDialog(const WksCallerInstance& caller, HWND owner,
                                       const SaveChoice& proposal);

// The hook that the worksheet offers for a host's own dialog that opens several files.
extern "C" LRESULT FILEOPENHOOK(const Message& message);

}  // namespace varnholt::worksheet
