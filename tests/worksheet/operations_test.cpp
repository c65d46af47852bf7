/*
 * Checks shifting, sorting, undo, statistics, formula destinations and the reading of typed
 * entries, without a window. The long random test applies the same edits to a cell store and to a
 * plain map and compares the two after each step. Its undo record is filled before an edit, so
 * that a later step can replay it. The sorting tests compare against written-out orders instead,
 * and one stops the sort through its progress callback.
 */
#include <map>
#include <random>
#include <set>

#include <gmock/gmock.h>

#include "worksheet/commands/block_statistics.h"
#include "worksheet/commands/column_transform.h"
#include "worksheet/commands/row_sort.h"
#include "worksheet/commands/undo_record.h"
#include "worksheet/window/entry_text.h"

namespace varnholt::worksheet {
namespace {

// Passed as the progress callback where the work should run to its end; answering true would stop
// it.
bool GoOn(int64_t) { return false; }

// By row and column, as the edit line shows them.
using CellMap = std::map<std::pair<int32_t, int32_t>, std::string>;

// Reads the store through its own iteration, so a cell outside the recorded extents fails here
// even if its text is right.
CellMap MapOf(const CellStore& cells) {
    CellMap map;
    for (int32_t column = 0; column <= kLastColumn; ++column) {
        cells.column(column).ForEach(kAllRows, [&](int32_t row, const Cell& cell) {
            EXPECT_TRUE(Contains(cells.extents(), row, column));
            map[{row, column}] = EntryFromCell(kDefaultFormat, cell);
        });
    }
    return map;
}

// Models a shift independently of the store. Deleting drops the entries inside the area and moves
// the affected ones back, so a vertical distance of 2 takes row 9 to row 7. Inserting moves them
// on, and those pushed past the last row or column are lost.
CellMap Shifted(const CellMap& map, const Shift& shift) {
    CellMap shifted;
    const int32_t offset = shift.Inserts() ? shift.Distance() : -shift.Distance();
    for (const auto& [place, text] : map) {
        auto [row, column] = place;
        if (!shift.Inserts() && Contains(shift.area, row, column)) continue;
        if (Contains(shift.Affected(), row, column)) (shift.IsVertical() ? row : column) += offset;
        if (row <= kLastRow && column <= kLastColumn) shifted[{row, column}] = text;
    }
    return shifted;
}

// Numbers have one digit and texts are letters, so the entries sort as their cells do.
void ExpectSorted(const CellMap& before, const CellMap& after, RowRange rows, int32_t key) {
    const auto rows_of = [&](const CellMap& map) {
        std::map<int32_t, std::map<int32_t, std::string>> by_row;
        for (const auto& [place, text] : map) by_row[place.first][place.second] = text;
        std::multiset<std::pair<int32_t, std::map<int32_t, std::string>>> all;
        // Rows inside the sorted range share the label -1, so they may trade places but must
        // arrive whole; a row outside keeps its number and must not move. The multiset still
        // counts identical rows separately.
        for (const auto& [row, cells] : by_row)
            all.emplace(row >= rows.first && row <= rows.last ? -1 : row, cells);
        return all;
    };
    EXPECT_EQ(rows_of(before), rows_of(after));
    // A missing key reads as a tilde, which follows digits and letters in ASCII, so rows without a
    // key must come last.
    const auto key_at = [&](int32_t row) { return after.contains({row, key}) ? after.at({row, key}) : "~"; };
    for (int32_t row = rows.first; row < rows.last; ++row) EXPECT_LE(key_at(row), key_at(row + 1));
}

TEST(Operations, AgreeWithAPlainMapThroughRandomEditsAndUndos) {
    std::mt19937 random(7);
    const auto below = [&](int32_t limit) { return static_cast<int32_t>(random() % limit); };
    // Near the start of the sheet, across a boundary between blocks of rows, and at the very end.
    const auto any_block = [&] {
        // Up to 39 rows and 3 columns are added to these starts, which reaches the last row and
        // column exactly but never passes them.
        const int32_t row = std::array{0, 240, kLastRow - 39}[below(3)];
        const int32_t column = below(4) == 0 ? kLastColumn - 3 : 0;
        const auto any_cell = [&] { return CellRect(row + below(40), column + below(4)); };
        return RectUnion(any_cell(), any_cell());
    };
    CellStore cells;
    CellMap expected;
    CellMap former;
    UndoRecord record(0);
    for (int step = 0; step < 1500 && !HasFailure(); ++step) {
        const int choice = below(8);
        const MarkRect block = any_block();
        if (choice == 0) {
            // A replay must leave the record able to go the other way, so two in a row undo and
            // then redo. Swapping the maps mirrors that.
            record.Replay(cells);
            std::swap(expected, former);
            EXPECT_EQ(MapOf(cells), expected) << step;
            continue;
        }
        former = expected;
        record = UndoRecord(0);
        if (choice <= 2) {
            const Shift shift{static_cast<Direction>(below(4)), block};
            record.SnapshotShift(cells, shift);
            ShiftCells(cells, shift);
            expected = Shifted(former, shift);
        } else if (choice == 3) {
            // A sort carries whole rows, so the snapshot spans the full width and not just the
            // block's columns.
            record.SnapshotBlock(cells, {0, block.first_row, kLastColumn, block.last_row});
            SortRows(cells, {RowsOf(block), {block.first_column}}, GoOn);
            // The order among equal keys is not modelled, so the result is read from the store and
            // then checked for its properties.
            expected = MapOf(cells);
            ExpectSorted(former, expected, RowsOf(block), block.first_column);
        } else {
            record.SnapshotBlock(cells, block);
            for (int32_t row = block.first_row; row <= block.last_row; row += 1 + below(6)) {
                // Gives a digit or a text of 0, 100, 200 or 300 letters; the empty one clears the
                // cell, so its entry is erased from the map below.
                const std::string entry =
                    below(2) ? std::to_string(below(10)) : std::string(below(4) * 100, 'x');
                cells.SetCell(row, block.last_column, *CellFromEntry(entry));
                expected[{row, block.last_column}] = entry;
            }
            std::erase_if(expected, [](const auto& cell) { return cell.second.empty(); });
        }
        EXPECT_EQ(MapOf(cells), expected) << step;
    }
}

// The second column tells where each row came from.
std::vector<int> OrderAfterSorting(const std::vector<Cell>& keys, bool ascending) {
    CellStore cells;
    const auto count = static_cast<int32_t>(keys.size());
    for (int32_t row = 0; row < count; ++row) {
        cells.SetCell(row, 0, keys[row]);
        cells.SetCell(row, 1, Cell::Number(row));
    }
    EXPECT_EQ(SortRows(cells, {{0, count - 1}, {0, ascending}}, GoOn), SortOutcome::kSorted);
    std::vector<int> order;
    for (int32_t row = 0; row < count; ++row) order.push_back(cells.GetCell(row, 1).number);
    return order;
}

TEST(SortRows, OrdersNumbersThenTextsAndLeavesEmptyCellsLast) {
    const std::vector keys{Cell::Number(3),    Cell::Text("b"),   Cell{},           Cell::Number(-1),
                           Cell::Text("\xE9"), Cell::Number(NAN), Cell::Text("ba"), Cell::Number(-2)};
    // NaN follows the other numbers, and \xE9 precedes b although its byte is larger. Descending
    // reverses everything but the empty key of row 2, which stays last.
    EXPECT_THAT(OrderAfterSorting(keys, true), testing::ElementsAre(7, 3, 0, 5, 4, 1, 6, 2));
    EXPECT_THAT(OrderAfterSorting(keys, false), testing::ElementsAre(6, 1, 4, 5, 0, 3, 7, 2));
}

TEST(SortRows, LeavesEqualKeysInASettledOrder) {
    // Ties are not kept in their old order: row 11, with the smallest key, trades places with row
    // 0, where a stable sort would give 11, 0, 1 and so on.
    std::vector<Cell> keys(12, Cell::Number(1));
    keys.back() = Cell::Number(0);
    EXPECT_THAT(OrderAfterSorting(keys, true), testing::ElementsAre(11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0));

    // Enough rows to be partitioned.
    keys.clear();
    // The keys repeat 4, 2, 0, 3, 1, so each value occurs eight times and the first eight rows
    // expected below share key 0.
    for (int row = 0; row < 40; ++row) keys.push_back(Cell::Number(static_cast<float>((row * 3 + 4) % 5)));
    const std::vector order{17, 22, 7,  27, 37, 32, 2,  12, 34, 19, 24, 14, 39, 29, 4,  9,  31, 36, 6,  1,
                            21, 26, 16, 11, 3,  28, 18, 38, 33, 23, 8,  13, 35, 0,  15, 30, 10, 5,  25, 20};
    EXPECT_THAT(OrderAfterSorting(keys, true), testing::ElementsAreArray(order));
}

TEST(SortRows, MovesRowsWithoutAKeyBelowTheOthersInTheirOrder) {
    CellStore cells;
    // The key stands before the bar. A row without one moves down by the number of keyed rows that
    // were below it: a passes two and lands on row 2, c passes one and lands on 40,000,001, and e
    // passes none.
    const std::pair<int32_t, const char*> filled[] = {
        {0, "|a"}, {1, "2|b"}, {40'000'000, "|c"}, {kLastRow - 1, "1|d"}, {kLastRow, "|e"}};
    for (const auto& [row, entry] : filled) {
        const std::string text(entry);
        const size_t bar = text.find('|');
        if (bar > 0) cells.SetCell(row, 0, *CellFromEntry(text.substr(0, bar)));
        cells.SetCell(row, 1, *CellFromEntry(text.substr(bar + 1)));
    }
    EXPECT_EQ(SortRows(cells, {kAllRows}, GoOn), SortOutcome::kSorted);
    const std::pair<int32_t, const char*> sorted[] = {
        {0, "1d"}, {1, "2b"}, {2, "a"}, {40'000'001, "c"}, {kLastRow, "e"}};
    CellMap expected;
    for (const auto& [row, text] : sorted) {
        const std::string_view both(text);
        if (both.size() == 2) expected[{row, 0}] = both.substr(0, 1);
        expected[{row, 1}] = both.substr(both.size() - 1);
    }
    EXPECT_EQ(MapOf(cells), expected);
    EXPECT_EQ(cells.extents(), (UsedExtents{0, 0, 1, kLastRow}));
}

// Cancel comes while the cells are being moved, after one column was: it goes back.
TEST(SortRows, LeavesTheCellsAloneWhenStoppedWhileMovingThem) {
    CellStore cells;
    for (int32_t row = 0; row < 1000; ++row) {
        cells.SetCell(row * 1000, 0, Cell::Number(1000 - row));
        cells.SetCell(row * 1000, 1, Cell::Number(row));
    }
    const CellMap before = MapOf(cells);
    const int64_t rows = 1'000'000;
    int64_t latest = 0;
    // Asks to stop once progress exceeds 625,000 of the million rows. Progress may not run
    // backwards, and the later check on latest proves that the stop came from here.
    const auto late = [&](int64_t done) {
        EXPECT_GE(done, latest);
        latest = done;
        return done > rows * 5 / 8;
    };
    EXPECT_EQ(SortRows(cells, {{0, rows - 1}}, late), SortOutcome::kAbandoned);
    EXPECT_GT(latest, rows * 5 / 8);
    EXPECT_EQ(MapOf(cells), before);
}

TEST(Statistics, CountOverlapsOnceAndSkipEmptyStretches) {
    CellStore cells;
    for (const int32_t row : {0, 1, kLastRow}) cells.SetCell(row, 1, Cell::Number(2));
    cells.SetCell(1, 2, Cell::Number(4));
    cells.SetCell(0, 2, Cell::Number(100));
    // The first mark is column 1, the second rows 1 to 5 of every column. Their shared cell counts
    // once, giving 2 + 2 + 2 + 4 = 10 from four cells; the 100 in row 0 lies outside both.
    const MarkRect marks[] = {{1, 0, 1, kLastRow}, {0, 1, kLastColumn, 5}};
    const auto statistics = ComputeStatistics(cells, MarkedRuns(marks, cells.extents()), GoOn);
    EXPECT_EQ(statistics->count(), 4);
    EXPECT_EQ(statistics->sum(), 10);
}

TEST(Transform, FindsTheDestination) {
    // Case and outer spaces do not matter, but a space within the name does. IV is column 255, the
    // last one, so IW is refused.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {" c = a", 2}, {"iV=1", 255}, {"IW=1", {}}, {"AB1=1", {}}, {"A B=1", {}}, {"=1", {}}, {"C", {}}};
    for (const auto& [formula, column] : cases) EXPECT_EQ(DestinationColumn(formula), column) << formula;
}

TEST(EntryText, TellsNumbersFromTexts) {
    // Leading spaces are allowed in a number, trailing ones are not. An apostrophe is dropped only
    // where the rest would read as a number, and 1e40 gives no cell because it exceeds the range
    // of a float.
    const std::pair<const char*, std::optional<Cell>> cases[] = {{" -1.5e+3", Cell::Number(-1500)},
                                                                 {"1e", Cell::Number(1)},
                                                                 {".", Cell::Number(0)},
                                                                 {"1 ", Cell::Text("1 ")},
                                                                 {"1e2.0", Cell::Text("1e2.0")},
                                                                 {"1-2", Cell::Text("1-2")},
                                                                 {"'12", Cell::Text("12")},
                                                                 {"'abc", Cell::Text("'abc")},
                                                                 {"", Cell{}},
                                                                 {"1e40", std::nullopt}};
    for (const auto& [entry, cell] : cases) EXPECT_TRUE(CellFromEntry(entry) == cell) << entry;
}

}  // namespace
}  // namespace varnholt::worksheet
