// Reads Lotus worksheets: WKS and WK1 files, and the first sheet of WK3 and WK4 files.
#pragma once

#include <optional>

#include "runtime/source.h"
#include "sheetimport/cell_sink.h"

namespace varnholt::sheetimport {

inline constexpr uint16_t kEmptyWorksheetMessage = 15400;

// Nothing unless the bytes start with the BOF record of a known version.
std::optional<FileTypeCode> CheckLotusType(std::string_view bytes);

// Throws what import_error.h lists.
void ReadLotusRecords(Source& source, CellSink& sink);

}  // namespace varnholt::sheetimport
