// Sorts whole rows by one or two key columns. Ascending gives numbers and then texts, descending the reverse,
// and empty key cells come last either way. The sort is not stable, but the order in which it leaves equal
// keys is part of its behaviour: the same rows always come out the same. Rows without a key keep their order.
//
// Time and memory follow the cells of the range, not the rows that it spans.
#pragma once

#include "worksheet/cells/cell_store.h"
#include "worksheet/commands/progress.h"
#include "worksheet/commands/settings.h"

namespace varnholt::worksheet {

enum class SortOutcome {
    kSorted,
    kStopped,    // While the rows were put in order: they keep the order that they have reached.
    kAbandoned,  // While the rows were moved: none has.
};

// `progress` is told how far the work has come, in rows of the range. When memory runs out the sort throws
// and changes nothing.
SortOutcome SortRows(CellStore& cells, const SortSettings& settings, const Progress& progress);

}  // namespace varnholt::worksheet
