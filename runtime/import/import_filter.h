// What an import filter of either family gives the frame. The frame supplies the exports, the entry table,
// the string table, the run order and the status dialog.
#pragma once

#include <memory>

#include "runtime/import/import_context.h"

namespace varnholt {

// A filter's part of one import. The frame calls the steps in this order, each of which may throw what
// import_error.h lists.
class Importer {
  public:
    virtual ~Importer() = default;

    // Reads the options, shows their dialog for IMPF_OPTIONS and writes them back. False when it was
    // cancelled.
    virtual bool ReadOptions() { return true; }

    // For IMPF_CHECK, with the source at its start. After false, the frame of a worksheet filter reports the
    // wrong format; after an error, the result is IMPR_WRONGTYPE as well.
    virtual bool Check(Source& source) = 0;

    // For IMPF_READ, with the source at its start again. Sends every record from the begin to the end record.
    virtual void Read(Source& source) = 0;
};

struct ImportFilter {
    const ImportFamily& family;
    uint16_t plugin_id = 0;
    uint16_t capability = 0;
    const char* short_name = "";
    const char* long_name = "";
    const char* extension = "";
    const char* version_text = "";
    const char* source_module = "";  // Named in the frame's reports.

    // Makes the filter's part, which lives for the one call. See NewImporter.
    std::unique_ptr<Importer> (*SetupImport)(ImportContext& context) = nullptr;

    StringTable strings;  // Besides the family's and those that the fields above give.
    const char* credits = nullptr;
    bool has_palette = false;
    // The reader opens the file by its name, so the source of a file holds none of its bytes.
    bool reads_file_by_name = false;
};

// Defined by each filter.
const ImportFilter& ThisFilter();

template <typename FilterImporter>
std::unique_ptr<Importer> NewImporter(ImportContext& context) {
    return std::make_unique<FilterImporter>(context);
}

}  // namespace varnholt
