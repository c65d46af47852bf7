/*
 * Sends a message to the caller's callback, first as a short record and, if the caller asks for
 * details, once more with every field filled in.
 */
#include "runtime/reporter.h"

#include "runtime/format_text.h"
#include "runtime/module.h"

namespace varnholt {

bool Reporter::Report(ReportSite site, uint16_t string_id, const char* text, uint16_t flags) const noexcept {
    MessageRecord record{flags, string_id, plugin_id, family_code};
    // A missing callback counts as MSGR_CONTINUE. The second call is therefore reached only with a
    // callback that has already answered, and needs no test.
    uint16_t answer = callback ? callback(&record) : uint16_t{MSGR_CONTINUE};
    if (answer == MSGR_DETAILS) {
        record.flags |= MSG_DETAILS;
        record.library = library;
        record.module_name = module_name;
        record.source_module = site.module;
        record.source_line = site.line;
        record.text = text ? text : LoadModuleString(string_id, "");
        record.help_file = help_file;
        answer = callback(&record);
    }
    return answer != MSGR_STOP && !(flags & MSG_FAIL);
}

void Reporter::ReportVersion(ReportSite site, const char* version_text, uint16_t flags) const {
    const std::string path = GetModuleFileName(LibraryInstance());
    if (!path.empty()) Report(site, 0, FormatText("Version: %s\r\n%s", version_text, path).c_str(), flags);
}

}  // namespace varnholt
