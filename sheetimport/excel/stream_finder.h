// Finds the run of BIFF records in a file: the file itself, the workbook stream of a compound document, or,
// failing these, whatever follows the first BIFF5 workbook BOF anywhere in it.
#pragma once

#include <optional>
#include <string>

#include "varnholt/cell_records.h"

namespace varnholt::sheetimport {

struct BiffStream {
    FileTypeCode version{};
    bool is_workbook = false;  // Else it is a single worksheet.
    size_t start = 0;          // In the file; 0 for an extracted stream.
    std::optional<std::string> extracted;

    // The records, from the BOF on.
    std::string_view BytesIn(std::string_view file) const {
        return extracted ? *extracted : file.substr(start);
    }
};

// Nothing for any other file, and for one that has only a BIFF8 workbook.
std::optional<BiffStream> CheckBiffType(std::string_view file);

// Whether the bytes start with the BOF of a worksheet.
bool StartsWorksheet(std::string_view bytes);

}  // namespace varnholt::sheetimport
