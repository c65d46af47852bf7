/*
 * Checks the cell storage, column naming and statistics code without a window. A column is driven
 * by random edits next to a std::map of formatted texts, and both are compared after each step,
 * along with a snapshot taken before it. The store tests follow the used extents and the modified
 * flag through single and block clears. The seed is fixed, so a failing run can be repeated.
 */
#include "worksheet/cells/cell_store.h"

#include <map>
#include <random>

#include <gtest/gtest.h>

#include "worksheet/cells/column_names.h"
#include "worksheet/cells/running_statistics.h"

namespace varnholt::worksheet {
namespace {

using Rows = std::map<int32_t, std::string>;

// Reads the column twice over: the walk supplies the rows, and Get must give the same cell for
// each of them.
Rows RowsIn(const CellColumn& column) {
    Rows rows;
    column.ForEach(kAllRows, [&](int32_t row, const Cell& cell) {
        EXPECT_EQ(column.Get(row), cell);
        rows[row] = FormatCell(kDefaultFormat, cell);
    });
    return rows;
}

Rows Within(const Rows& rows, RowRange range) {
    // Both ends of a RowRange belong to it, so upper_bound supplies the end iterator that still
    // lets range.last in.
    return {rows.lower_bound(range.first), rows.upper_bound(range.last)};
}

TEST(CellColumn, BehavesLikeAMapAndLeavesItsSnapshotsAlone) {
    std::mt19937 random(1);
    const auto any_row = [&] {
        // Two draws in three fall in rows 0 to 1099, the rest in the last 600 rows, so edits
        // collide often and both ends of the sheet are reached.
        return static_cast<int32_t>(random() % 3 ? random() % 1100 : kLastRow - random() % 600);
    };
    CellColumn column;
    Rows model;
    for (int step = 0; step < 400; ++step) {
        const CellColumn snapshot = column;
        const Rows before = model;
        const auto [first, last] = std::minmax({any_row(), any_row()});
        const Rows inside = Within(model, {first, last});
        ASSERT_EQ(RowsIn(column.Slice({first, last})), inside);
        ASSERT_EQ(column.UsedRows({first, last}),
                  inside.empty() ? std::nullopt
                                 : std::optional(RowRange{inside.begin()->first, inside.rbegin()->first}));

        if (step % 8 == 0) {
            EXPECT_EQ(column.Clear({first, last}), !inside.empty());
            for (const auto& cell : inside) model.erase(cell.first);
        } else if (step % 8 == 1) {
            const int32_t offset = static_cast<int32_t>(random() % 600) - 300;
            // The column is its own source and the ranges may overlap. The model copies from rows
            // gathered beforehand, so no cell may be copied twice. Blank source rows leave their
            // targets alone, and rows shifted off the sheet are dropped.
            column.CopyFrom(column, {first, last}, offset);
            for (const auto& [row, text] : inside) {
                if (IsValidRow(row + offset)) model[row + offset] = text;
            }
        }
        for (int i = 0; i < 12; ++i) {
            const int32_t row = any_row();
            const std::string text = "a text too long to be held inline " + std::to_string(step);
            const Cell cell =
                std::array{Cell::Number(static_cast<float>(step)), Cell::Text(text), Cell{}}[i % 3];
            column.Set(row, cell);
            model[row] = FormatCell(kDefaultFormat, cell);
            if (cell.IsEmpty()) model.erase(row);
        }
        ASSERT_EQ(RowsIn(column), model);
        // The edits above must not show through in the copy made at the start of the step.
        ASSERT_EQ(RowsIn(snapshot), before);
    }
}

TEST(CellColumn, TakesItsOwnText) {
    CellColumn column;
    column.Set(0, Cell::Text("short"));
    for (int32_t row = 1; row < 300; ++row) column.Set(row, column.Get(row - 1));
    EXPECT_EQ(column.Get(299).text, "short");
}

TEST(CellStore, ShrinksOnlyTheEdgesThatAClearedCellLiesOn) {
    CellStore cells;
    for (const int32_t at : {1, 5, 9}) cells.SetCell(at, at, Cell::Number(1));
    cells.SetCell(1, 5, Cell::Number(1));
    // Column 1 is now empty, so the first column becomes 5, but cell (1, 5) still holds row 1 as
    // the first row.
    cells.SetCell(1, 1, {});
    EXPECT_EQ(cells.extents(), (UsedExtents{5, 1, 9, 9}));

    cells.ClearBlock({8, 8, 20, 20});
    EXPECT_EQ(cells.extents(), (UsedExtents{5, 1, 9, 9}));
    // Row 9 is the last used row, so it shrinks to 5. Column 7 is not an edge, so the last column
    // stays 9 although nothing is left there.
    cells.ShrinkExtents(9, 7);
    EXPECT_EQ(cells.extents(), (UsedExtents{5, 1, 9, 5}));

    cells.SetCell(5, 5, {});
    cells.SetCell(1, 5, {});
    EXPECT_EQ(cells.extents(), kNoExtents);
}

TEST(CellStore, IsModifiedByAClearOnlyWhenACellGoes) {
    CellStore cells;
    cells.SetCell(2, 2, Cell::Text("x"));
    cells.set_modified(false);
    cells.SetCell(3, 2, {});
    cells.ClearBlock({0, 0, 1, kLastRow});
    EXPECT_FALSE(cells.modified());
    cells.ClearBlock(kWholeSheet);
    EXPECT_TRUE(cells.modified());
}

TEST(CellStore, WalksAndClearsTheFirstAndLastRowsOfTheSheet) {
    CellStore cells;
    for (int32_t column = 0; column < kColumnCount; ++column) {
        for (const int32_t row : {0, kLastRow}) cells.SetCell(row, column, Cell::Number(1));
    }
    std::vector<std::pair<int32_t, int32_t>> seen;
    cells.ForEachByRow(kWholeSheet,
                       [&](int32_t row, int32_t column, const Cell&) { seen.emplace_back(row, column); });
    EXPECT_EQ(seen.size(), 512);
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    // The block starts at row 1, which leaves out the filled row 0.
    EXPECT_EQ(cells.FirstUsedRow({0, 1, 3, kLastRow}), kLastRow);

    for (int32_t column = 0; column < kColumnCount; ++column) cells.SetCell(0, column, {});
    EXPECT_EQ(cells.extents(), (UsedExtents{0, kLastRow, kLastColumn, kLastRow}));
}

TEST(ColumnNames, GoFromAToIV) {
    for (const auto& [column, name] :
         {std::pair{0, "A"}, {25, "Z"}, {26, "AA"}, {255, "IV"}, {256, ""}, {-1, ""}}) {
        EXPECT_EQ(ColumnLetters(column), name);
    }
    EXPECT_EQ(ParseColumnLetters("Iv"), 255);
    // A digit after two letters is passed over, giving 26 + 2 - 1 = 27, whereas "A1" below is
    // refused.
    EXPECT_EQ(ParseColumnLetters("AB1"), 27);
    for (const char* text : {"", "A1", "ABC", "IW", "1", "zzzzzzzzzzzzzzzz"})
        EXPECT_FALSE(ParseColumnLetters(text)) << text;
}

TEST(RunningStatistics, KeepsTheSpreadOfLargeValues) {
    RunningStatistics statistics;
    // The values are 0, 1 and 2 above 16,000,000 in equal numbers, so the deviation is sqrt(2/3).
    // Summing raw squares would reach about 7.7e19, where a double can no longer resolve so small
    // a spread.
    for (int i = 0; i < 300'000; ++i) statistics.Add(16'000'000 + i % 3);
    EXPECT_NEAR(statistics.StandardDeviation(), 0.8165, 1e-4);
    EXPECT_EQ(statistics.Mean(), 16'000'001);
}

}  // namespace
}  // namespace varnholt::worksheet
