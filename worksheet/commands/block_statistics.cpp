/*
 * Turns marked blocks, which may overlap, into separate runs of cells and gathers the statistics
 * of the numbers in them. MarkedRuns cuts the sheet into bands of rows and merges overlapping
 * marks within each band, so that ComputeStatistics, walking the runs column by column, meets no
 * cell twice. CellCount over the same runs gives the total that the progress count works up to.
 */
#include "worksheet/commands/block_statistics.h"

#include <set>

namespace varnholt::worksheet {
namespace {

constexpr int32_t kRowsPerReport = 1000;

// Adds the runs of rows in which no mark starts or ends. The marks are in the order of their first columns.
void AddRuns(std::vector<MarkRect>& runs, std::span<const MarkRect> marks, const MarkRect& band) {
    // Runs before this index belong to the bands above and must not be merged with those of this
    // band.
    const size_t first = runs.size();
    for (const MarkRect& mark : marks) {
        const MarkRect part = RectIntersection(mark, band);
        if (IsEmpty(part)) continue;
        if (runs.size() > first && part.first_column <= runs.back().last_column) {
            // Both parts have the full height of the band, so their union takes in no unmarked
            // cell.
            runs.back() = RectUnion(runs.back(), part);
        } else {
            runs.push_back(part);
        }
    }
}

}  // namespace

std::vector<MarkRect> MarkedRuns(std::span<const MarkRect> marks, const UsedExtents& extents) {
    std::vector<MarkRect> from_left(marks.begin(), marks.end());
    std::ranges::sort(from_left, {}, &MarkRect::first_column);
    std::set<int32_t> band_ends;
    // Rows 0-9 of columns 0-2 and rows 5-14 of columns 2-4 give the ends -1, 4, 9 and 14: an empty
    // band, then bands with columns 0-2, 0-4 and 2-4.
    for (const MarkRect& mark : marks) band_ends.insert({mark.first_row - 1, mark.last_row});

    std::vector<MarkRect> runs;
    int32_t top = 0;
    for (const int32_t bottom : band_ends) {
        AddRuns(runs, from_left, {0, top, extents.last_column, std::min(bottom, extents.last_row)});
        top = bottom + 1;
    }
    return runs;
}

int64_t CellCount(std::span<const MarkRect> runs) {
    int64_t count = 0;
    for (const MarkRect& run : runs) count += int64_t{RowCount(run)} * ColumnCount(run);
    return count;
}

std::optional<RunningStatistics> ComputeStatistics(const CellStore& cells, std::span<const MarkRect> runs,
                                                   const Progress& progress) {
    RunningStatistics statistics;
    const auto add = [&](int32_t, const Cell& cell) {
        if (cell.IsNumber()) statistics.Add(cell.number);
    };
    int64_t passed = 0;
    for (const MarkRect& run : runs) {
        for (int32_t column = run.first_column; column <= run.last_column; ++column) {
            auto row = cells.column(column).NextRow(run.first_row);
            // Each batch starts at a used row, so gaps cost nothing, yet a long column can still
            // be stopped between batches.
            for (; row && *row <= run.last_row; row = cells.column(column).NextRow(*row + kRowsPerReport)) {
                if (progress(passed + *row - run.first_row)) return {};
                cells.column(column).ForEach({*row, std::min(*row + kRowsPerReport - 1, run.last_row)}, add);
            }
            passed += RowCount(run);
        }
    }
    return statistics;
}

}  // namespace varnholt::worksheet
