// The statistics of the numbers in marked blocks.
#pragma once

#include <span>

#include "worksheet/cells/cell_store.h"
#include "worksheet/cells/running_statistics.h"
#include "worksheet/commands/progress.h"

namespace varnholt::worksheet {

// Blocks that do not overlap and together cover the marks, as far as the last row and column used. Marks that
// merely touch stay apart.
std::vector<MarkRect> MarkedRuns(std::span<const MarkRect> marks, const UsedExtents& extents);

int64_t CellCount(std::span<const MarkRect> runs);

// `progress` is told the number of cells passed, empty ones included, though those take no time. Nothing when
// it stops the work.
std::optional<RunningStatistics> ComputeStatistics(const CellStore& cells, std::span<const MarkRect> runs,
                                                   const Progress& progress);

}  // namespace varnholt::worksheet
