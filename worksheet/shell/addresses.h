// The checks between the cell store and addresses that come from outside. Each answers false after a report.
#pragma once

#include "worksheet/shell/report.h"

namespace varnholt::worksheet {

// Also reports a lack of memory.
bool StoreCell(WksDoc& document, int32_t row, int32_t column, const Cell& cell) noexcept;

bool CheckReadAddress(const WksDoc& document, int32_t row, int32_t column) noexcept;
bool CheckColumn(const WksDoc& document, int32_t column) noexcept;

}  // namespace varnholt::worksheet
