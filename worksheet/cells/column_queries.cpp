/*
 * Gathers summaries in one pass over the stored cells, so that empty rows cost nothing.
 * ForEachNumber drops the texts and hands each number on with its row, from the top down.
 */
#include "worksheet/cells/column_queries.h"

namespace varnholt::worksheet {
namespace {

template <typename Visit>
void ForEachNumber(const CellColumn& cells, Visit visit) {
    cells.ForEach(kAllRows, [&](int32_t row, const Cell& cell) {
        if (cell.IsNumber()) visit(row, cell.number);
    });
}

}  // namespace

// Rows must come in rising order, since the latest one becomes the last row. The first value
// starts both minimum and maximum, so that no starting limits are needed.
void NumberSummary::Add(int32_t row, float value) {
    if (count++ == 0) {
        rows.first = row;
        values = {value, value};
    }
    rows.last = row;
    values = {std::min(values.minimum, value), std::max(values.maximum, value)};
}

NumberSummary SummariseNumbers(const CellColumn& cells, std::optional<ValueRange> bounds) {
    NumberSummary summary;
    ForEachNumber(cells, [&](int32_t row, float value) {
        // Both bounds are inclusive. A NaN fails the comparisons and is left out, but it counts
        // where no bounds are given.
        if (!bounds || (value >= bounds->minimum && value <= bounds->maximum)) summary.Add(row, value);
    });
    return summary;
}

std::pair<NumberSummary, NumberSummary> SummarisePairs(const CellColumn& a, const CellColumn& b) {
    std::pair<NumberSummary, NumberSummary> summaries;
    ForEachNumber(a, [&](int32_t row, float value) {
        // An empty partner is no number either, so both summaries have the same count and rows.
        const Cell partner = b.Get(row);
        if (!partner.IsNumber()) return;
        summaries.first.Add(row, value);
        summaries.second.Add(row, partner.number);
    });
    return summaries;
}

RunningStatistics StatisticsOf(const CellColumn& cells) {
    RunningStatistics statistics;
    ForEachNumber(cells, [&](int32_t, float value) { statistics.Add(value); });
    return statistics;
}

}  // namespace varnholt::worksheet
