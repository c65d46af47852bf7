// Sorts whole rows by one or two key columns. Ascending gives numbers and then texts, descending the reverse,
// and empty key cells come last either way. The sort is not stable, but the order in which it leaves equal
// keys is part of its behaviour: the same rows always come out the same.
#pragma once

#include "worksheet/cells/cell_store.h"
#include "worksheet/commands/progress.h"
#include "worksheet/commands/settings.h"

namespace varnholt::worksheet {

// `progress` is told the number of rows in their final place. When it stops the sort, the answer is false and
// the rows keep the order they have reached. Every row of the range needs memory, whether it holds a cell or
// not; without enough the sort throws and changes nothing.
bool SortRows(CellStore& cells, const SortSettings& settings, const Progress& progress);

}  // namespace varnholt::worksheet
