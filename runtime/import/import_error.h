// How a reader ends an import early. The frame catches these, and also TruncatedInput, which it reports as an
// error in reading, and std::bad_alloc.
#pragma once

#include <exception>

#include "runtime/reporter.h"
#include "varnholt/import.h"

namespace varnholt {

// The messages of the graphics import filters.
enum : uint16_t {
    KTI_NO_RESOURCE = 14100,
    KTI_BAD_PROFILE,
    KTI_NO_LOCAL_MEMORY,
    KTI_NO_MEMORY,
    KTI_INCONSISTENT,
    KTI_BAD_INSTANCE,
    KTI_NO_STATUS,
    KTI_CANNOT_OPEN,
    KTI_READ_ERROR,
    KTI_BAD_FORMAT,
    KTI_NO_LINE_DIALOG,
    KTI_NO_COLOUR_DIALOG,
    KTI_BAD_PARAMETER,
    KTI_BAD_OPTIONS,
};

// The messages of the worksheet import filters.
enum : uint16_t {
    VLI_NO_RESOURCE = 13900,
    VLI_BAD_PROFILE,
    VLI_NO_LOCAL_MEMORY,
    VLI_NO_MEMORY,
    VLI_INCONSISTENT,
    VLI_BAD_INSTANCE,
    VLI_NO_STATUS,
    VLI_CANNOT_OPEN,
    VLI_READ_ERROR,
    VLI_BAD_FORMAT,
    VLI_ENCRYPTED,
    VLI_BAD_PARAMETER,
};

// Is reported as an error with the file's name, and its id becomes the import's result.
struct ImportError : std::exception {
    ImportError(ReportSite where, uint16_t id, int64_t line = 0)
        : site(where), string_id(id), input_line(line) {}
    const char* what() const noexcept override { return "The import failed"; }

    ReportSite site;
    uint16_t string_id;
    int64_t input_line;  // 0 for none.
};

// Ends the import with a result and reports nothing.
struct ImportStopped : std::exception {
    explicit ImportStopped(ImportResult why) : result(why) {}
    const char* what() const noexcept override { return "The import was stopped"; }

    ImportResult result;
};

}  // namespace varnholt
