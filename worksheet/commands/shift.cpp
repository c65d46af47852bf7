/*
 * Computes what a shift touches and loses, and moves the cells accordingly. ShiftCells builds
 * every new column from the unchanged store before it replaces the first, so running out of memory
 * while building leaves the sheet intact. Formats and widths move separately, through
 * ShiftColumnAttributes.
 */
#include "worksheet/commands/shift.h"

namespace varnholt::worksheet {
namespace {

CellColumn ShiftedColumn(const CellStore& cells, const Shift& shift, int32_t column) {
    const RowRange rows = RowsOf(shift.Affected());
    const int32_t offset = shift.Inserts() ? shift.Distance() : -shift.Distance();
    CellColumn shifted = cells.column(column);
    shifted.Clear(rows);
    if (shift.IsVertical()) {
        // Opening rows 2 to 4 moves row 2 to row 5, and the last three rows fall off. Closing them
        // moves row 5 to row 2; if the area ends at the last row, the range is empty and nothing
        // is copied.
        const RowRange moved = shift.Inserts() ? RowRange{rows.first, kLastRow - offset}
                                               : RowRange{rows.first - offset, kLastRow};
        if (moved.first <= moved.last) shifted.CopyFrom(cells.column(column), moved, offset);
    } else if (const int32_t source = column - offset;
               source >= shift.area.first_column && source <= kLastColumn) {
        // Opening columns 1 and 2 fills column 3 from column 1. Columns 1 and 2 would draw on -1
        // and 0, which lie before the area, so they stay cleared.
        shifted.CopyFrom(cells.column(source), rows);
    }
    return shifted;
}

}  // namespace

Shift Shift::Inverse() const {
    if (IsVertical()) return {Inserts() ? Direction::kUp : Direction::kDown, area};
    return {Inserts() ? Direction::kLeft : Direction::kRight, area};
}

MarkRect Shift::Affected() const {
    return {area.first_column, area.first_row, IsVertical() ? area.last_column : kLastColumn,
            IsVertical() ? kLastRow : area.last_row};
}

MarkRect Shift::Dropped() const {
    if (!Inserts()) return area;
    MarkRect end = Affected();
    if (IsVertical()) {
        end.first_row = kLastRow + 1 - Distance();
    } else {
        end.first_column = kColumnCount - Distance();
    }
    return end;
}

void ShiftCells(CellStore& cells, const Shift& shift) {
    const MarkRect affected = shift.Affected();
    if (!cells.FirstUsedRow(affected)) return;
    std::vector<CellColumn> columns;
    for (int32_t column = affected.first_column; column <= affected.last_column; ++column) {
        columns.push_back(ShiftedColumn(cells, shift, column));
    }
    int32_t column = affected.first_column;
    for (CellColumn& shifted : columns) cells.ReplaceColumn(column++, std::move(shifted));
    cells.FitExtents();
}

void ShiftColumnAttributes(CellStore& cells, const Shift& shift) {
    const int32_t distance = shift.Distance();
    const int32_t first = shift.area.first_column;
    if (shift.Inserts()) {
        // Runs from the right so that each source is read before it is overwritten; closing runs
        // from the left for the same reason.
        for (int32_t column = kLastColumn; column >= first + distance; --column) {
            cells.SetAttributes(column, cells.attributes(column - distance));
        }
    } else {
        for (int32_t column = first; column <= kLastColumn - distance; ++column) {
            cells.SetAttributes(column, cells.attributes(column + distance));
        }
    }
}

}  // namespace varnholt::worksheet
