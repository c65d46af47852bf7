// Reads ASCII data: a line is a row, and its values stand between blanks, tabs or commas. A value in quotes
// is a text.
#pragma once

#include "runtime/source.h"
#include "sheetimport/cell_sink.h"

namespace varnholt::sheetimport {

void ReadDataCells(Source& source, CellSink& sink);

}  // namespace varnholt::sheetimport
