// Reads delimited text: a line is a row, and one character separates its cells. Quotes, dollar signs and
// thousands separators do not keep a field from being a number.
#pragma once

#include "runtime/source.h"
#include "sheetimport/cell_sink.h"
#include "sheetimport/field_scanner.h"

namespace varnholt::sheetimport {

void ReadTextCells(Source& source, CellSink& sink, char delimiter, QuoteRule quotes);

}  // namespace varnholt::sheetimport
