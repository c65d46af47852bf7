// The two-call protocol by which every library reports to its caller. The libraries and loaders differ only
// in the identity that they fill in.
#pragma once

#include <source_location>

#include "varnholt/messages.h"

namespace varnholt {

// Where a message is raised. A source module's name converts to it, with the line on which it is written.
struct ReportSite {
    constexpr ReportSite(const char* source_module,
                         uint16_t source_line = std::source_location::current().line())
        : module(source_module), line(source_line) {}

    const char* module;
    uint16_t line;
};

struct Reporter {
    MessageCallback callback = nullptr;
    uint16_t plugin_id = 0;
    uint16_t family_code = 0;
    HINSTANCE library{};
    const char* module_name = "";
    const char* help_file = nullptr;

    // Without a text, the module's string of that id is sent. Answers whether the operation goes on: not
    // after MSG_FAIL, nor when the caller answered MSGR_STOP. Allocates nothing.
    bool Report(ReportSite site, uint16_t string_id, const char* text, uint16_t flags) const noexcept;

    // The notice of the library's version and file.
    void ReportVersion(ReportSite site, const char* version_text, uint16_t flags) const;
};

}  // namespace varnholt
