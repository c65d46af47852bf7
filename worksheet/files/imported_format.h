// What the records of an import filter mean for a column and for a document.
#pragma once

#include "varnholt/cell_records.h"
#include "worksheet/cells/cell_store.h"

namespace varnholt::worksheet {

// Changes the attributes that the format names, and keeps the others.
void ApplyColumnFormat(const ColumnFormat& format, ColumnAttributes& column);

// The later Excel and Lotus formats have none.
DataFileType DataFileTypeOf(FileTypeCode code);

}  // namespace varnholt::worksheet
