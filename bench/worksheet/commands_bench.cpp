/*
 * Measures the worksheet's sorting, column formulas and grid painting, mostly as ratios from
 * MeasureRatio, with the memory of a sort as counters of its own. Some floors are the bare
 * algorithm on plain vectors; others are the same operation on a smaller or denser sheet, which
 * shows whether cost follows the cells or the rows spanned. Random inputs come from fixed seeds,
 * so runs are comparable.
 */
#include <malloc.h>

#include <numeric>
#include <random>

#include "bench/support/ratio.h"
#include "platform/windowing/painting.h"
#include "tests/worksheet/loaded_worksheet.h"
#include "worksheet/commands/column_transform.h"
#include "worksheet/commands/row_sort.h"
#include "worksheet/commands/undo_record.h"

namespace varnholt::bench {
namespace {

using namespace worksheet;

constexpr int32_t kRows = 1'000'000;

// Progress callback that answers false, which lets the operation run to its end.
bool GoOn(int64_t) { return false; }

CellStore RandomCells(int32_t columns) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> number(0, 1000);
    CellStore cells;
    for (int32_t column = 0; column < columns; ++column) {
        // Every row gets a number. The floors rely on this, as they use a row number as the index
        // into the vectors from NumbersOf.
        for (int32_t row = 0; row < kRows; ++row) cells.SetCell(row, column, Cell::Number(number(random)));
    }
    return cells;
}

template <typename Number>
std::vector<Number> NumbersOf(const CellColumn& column) {
    std::vector<Number> numbers;
    // Row numbers are dropped, so position and row agree only for a column without gaps.
    column.ForEach(kAllRows, [&](int32_t, const Cell& cell) { numbers.push_back(cell.number); });
    return numbers;
}

void SortWithUndo(benchmark::State& state) {
    const CellStore unsorted = RandomCells(5);
    const auto keys = NumbersOf<float>(unsorted.column(0));
    CellStore cells;
    std::vector<int32_t> indices(kRows);
    const auto sort = [&] {
        // The record lives until the closure returns, so the snapshot, the sort and the release of
        // the snapshot are all timed.
        UndoRecord record(0);
        record.SnapshotBlock(cells, cells.extents());
        SortRows(cells, {{0, kRows - 1}}, GoOn);
    };
    const auto floor = [&] {
        // Orders row numbers by the first column's keys and moves no cells.
        std::sort(indices.begin(), indices.end(), [&](int32_t a, int32_t b) { return keys[a] < keys[b]; });
    };
    // Both inputs are restored before each timed run, as the run before left them sorted and a
    // second sort would have an easier task.
    MeasureRatio(state, 4, sort, floor, [&] {
        cells = unsorted;
        std::iota(indices.begin(), indices.end(), 0);
    });
}
BENCHMARK(SortWithUndo);

// In each column `per_column` numbers, `spacing` rows apart, and the columns in rows of their own.
CellStore SpreadCells(int32_t per_column, int32_t spacing) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> number(0, 1000);
    CellStore cells;
    for (int32_t column = 0; column < kColumnCount; ++column) {
        for (int32_t i = 0; i < per_column; ++i)
            cells.SetCell(i * spacing + column, column, Cell::Number(number(random)));
    }
    return cells;
}

// The time follows the cells: the same ones spread over the whole sheet and packed into its first rows.
void SortSparseRange(benchmark::State& state) {
    constexpr int32_t kPerColumn = 3;
    // The last number of a column stands near two thirds of the sheet, so adding the column's
    // offset does not pass kLastRow.
    const CellStore spread = SpreadCells(kPerColumn, kLastRow / kPerColumn);
    // With a spacing of kColumnCount, number i of column c lands in row i * kColumnCount + c. This
    // fills the first 3 * kColumnCount rows with one number each, hence the last row passed below.
    const CellStore packed = SpreadCells(kPerColumn, kColumnCount);
    // The store is taken by value: each run sorts a copy, and the copying counts on both sides.
    const auto sort = [](CellStore cells, int32_t last_row) { SortRows(cells, {{0, last_row}}, GoOn); };
    MeasureRatio(
        state, 2, [&] { sort(spread, kLastRow); }, [&] { sort(packed, kPerColumn * kColumnCount - 1); });
}
BENCHMARK(SortSparseRange);

// And so does the memory: of five columns over 60,000,000 rows, with a number in every 20,000th row.
void SortSparseMemory(benchmark::State& state) {
    constexpr int32_t kRowsSpanned = 60'000'000;
    constexpr int32_t kSpacing = 20'000;
    // Large blocks are mapped on their own and counted in hblkhd, not in uordblks, so both are
    // needed.
    const auto in_use = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
    std::mt19937 random(1);
    for ([[maybe_unused]] auto iteration : state) {
        const double empty = in_use();
        CellStore cells;
        for (int32_t column = 0; column < 5; ++column) {
            // 60,000,000 / 20,000 gives 3,000 numbers a column and 15,000 in all; starting at
            // `column` keeps the columns in different rows.
            for (int32_t row = column; row < kRowsSpanned; row += kSpacing)
                cells.SetCell(row, column, Cell::Number(random() % 1000));
        }
        const double filled = in_use();
        double peak = filled;
        // The progress callback serves as a probe: memory is sampled whenever the sort calls it,
        // and once more after the sort.
        SortRows(cells, {{0, kRowsSpanned - 1}}, [&](int64_t) {
            peak = std::max(peak, in_use());
            return false;
        });
        state.counters["store_megabytes"] = (filled - empty) / 1e6;
        state.counters["megabytes"] = (std::max(peak, in_use()) - filled) / 1e6;
    }
    state.counters["target"] = 20;
}
BENCHMARK(SortSparseMemory);

void Transform(benchmark::State& state) {
    const CellStore source = RandomCells(2);
    // Taken as double, so that the floor spends no time on conversion.
    const auto a = NumbersOf<double>(source.column(0));
    const auto b = NumbersOf<double>(source.column(1));
    std::vector<double> c(kRows);
    // Must stay the same expression as in the floor below; a and b are columns 0 and 1, and the
    // result goes to column 2.
    const Formula formula = ParseFormula("c=sqrt(a*a+b*b)*0.5+sin(a)");
    RandomGenerator random;
    CellStore cells;
    const auto floor = [&] {
        for (int32_t i = 0; i < kRows; ++i)
            c[i] = std::sqrt(a[i] * a[i] + b[i] * b[i]) * 0.5 + std::sin(a[i]);
        benchmark::DoNotOptimize(c.data());
    };
    // Restoring the two source columns removes the result, so every run fills column 2 anew.
    MeasureRatio(
        state, 3, [&] { TransformColumn(cells, formula, 2, {0, kRows - 1}, random, {GoOn}); }, floor,
        [&] { cells = source; });
}
BENCHMARK(Transform);

// The same page of a long sheet and of a short one.
void PaintPage(benchmark::State& state) {
    test::TestHost host;
    const HWND frame = host.Owner();
    const HWND client = CreateWindow({.class_name = "mdiclient",
                                      .style = WS_CHILD | WS_VISIBLE,
                                      .rect = GetClientRect(frame),
                                      .parent = frame});
    const test::LoadedWorksheet wks(host, frame, client);
    const auto painter = [&](int32_t rows) {
        constexpr uint16_t kGridId = 3080;
        const HWKS document = wks.Create();
        // The sheet is filled when `painter` is called, before any timing; the closure it returns
        // holds just the grid's handle.
        for (int32_t row = 0; row < rows; ++row) wks.Fill(document, "1.5|22.25|333|text|5e9", row);
        const RECT place{0, 0, 700, 500};
        return [grid = GetDlgItem(wks->wksCreateWindow(document, &place, 0), kGridId)] {
            // Without an invalid area the paint message would find nothing to draw. SendMessage
            // returns once the grid has handled it, so the whole painting is timed.
            InvalidateRect(grid, nullptr, true);
            SendMessage(grid, WM_PAINT);
        };
    };
    // A million rows may cost at most a tenth more than 100, so painting has to depend on the
    // visible rows alone.
    MeasureRatio(state, 1.1, painter(kRows), painter(100));
}
BENCHMARK(PaintPage);

}  // namespace
}  // namespace varnholt::bench
