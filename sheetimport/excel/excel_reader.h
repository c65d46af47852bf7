// Reads an Excel worksheet of BIFF2 to BIFF5, or one sheet of a BIFF5 workbook.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/source.h"
#include "sheetimport/cell_sink.h"

namespace varnholt::sheetimport {

// Is given the names of a workbook's worksheets, if it has any, and answers the index of one. With no answer
// the import ends without cells.
using SheetPicker = std::function<std::optional<size_t>(const std::vector<std::string>& names)>;

// Throws what import_error.h lists.
void ReadBiffRecords(Source& source, CellSink& sink, const SheetPicker& pick_worksheet);

}  // namespace varnholt::sheetimport
