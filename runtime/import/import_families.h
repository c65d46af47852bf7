// What sets the two families of import filters apart.
#pragma once

#include "runtime/plugin_frame.h"

namespace varnholt {

// A filter's names and keys are at these distances from its family's first string.
enum ImportString : uint16_t {
    kMakerString,
    kDirectoryKeyString,
    kLongNameString,
    kShortNameString,
    kExtensionString,
    kCreditsString,
    kOptionsSectionString,
    kHelpFileString,
    kVersionWordString,
    kVersionString,
    kAboutItemString = 11,
    kLineWordString,
};

struct ImportFamily {
    PluginFamily plugin;
    std::span<const std::byte> (*entry_table)();
    uint16_t first_string;

    // The messages that the frame raises.
    uint16_t no_resource;
    uint16_t no_memory;
    uint16_t inconsistent;
    uint16_t no_status;
    uint16_t cannot_open;
    uint16_t read_error;
    uint16_t wrong_format;  // 0 where a failed check is not reported.
    uint16_t bad_parameter;
    ReportSite null_file_request;
    ReportSite null_data_request;

    const char* status_template;
    const char* status_text;
    uint32_t status_delay;  // The milliseconds before the status dialog shows.
    const char* about_template;
    const char* about_caption;

    const char* String(ImportString which, const char* fallback = "") const {
        return LoadModuleString(first_string + which, fallback);
    }
};

extern const ImportFamily kSheetImport;
extern const ImportFamily kGraphicsImport;

}  // namespace varnholt
