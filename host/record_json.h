// The filters' records as the `records` command prints them.
#pragma once

#include "host/json_line.h"
#include "varnholt/cell_records.h"
#include "varnholt/drawing_records.h"

namespace varnholt::host {

JsonLine ToJson(const CellRecord& record);
JsonLine ToJson(const DrawingRecord& record);

}  // namespace varnholt::host
