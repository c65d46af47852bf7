// Writes a sheet as an ASCII data file, one line for each row from the top of the sheet.
#pragma once

#include "worksheet/cells/cell_store.h"
#include "worksheet/files/text_output.h"

namespace varnholt::worksheet {

struct AsciiOptions {
    // With a comma or a tab every cell keeps its column. A blank stands once between cells, however far
    // apart.
    char delimiter = ',';
    bool quotes = true;
};

void WriteAsciiFile(const CellStore& cells, AsciiOptions options, TextOutput& out);

}  // namespace varnholt::worksheet
