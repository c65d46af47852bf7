// Summaries of the numbers of a column, or of two columns side by side. Texts do not count.
#pragma once

#include "worksheet/cells/cell_column.h"
#include "worksheet/cells/running_statistics.h"

namespace varnholt::worksheet {

// The ranges mean nothing while the count is 0.
struct NumberSummary {
    void Add(int32_t row, float value);

    int32_t count = 0;
    RowRange rows;
    ValueRange values;
};

// Of all the numbers, or of those within the bounds.
NumberSummary SummariseNumbers(const CellColumn& cells, std::optional<ValueRange> bounds = std::nullopt);

// Of each column, over the rows in which both hold a number.
std::pair<NumberSummary, NumberSummary> SummarisePairs(const CellColumn& a, const CellColumn& b);

RunningStatistics StatisticsOf(const CellColumn& cells);

}  // namespace varnholt::worksheet
