// Reads the cells and column formats of a SYLK (symbolic link) file.
#pragma once

#include <optional>

#include "runtime/source.h"
#include "sheetimport/cell_sink.h"

namespace varnholt::sheetimport {

// Reads the first line. Nothing unless it is an ID record.
std::optional<FileTypeCode> CheckSylkType(Source& source);

// Throws what import_error.h lists.
void ReadSylkRecords(Source& source, CellSink& sink);

}  // namespace varnholt::sheetimport
