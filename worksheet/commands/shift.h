// Opening and closing a gap among the cells. The cost follows the cells that move.
#pragma once

#include "worksheet/cells/cell_store.h"

namespace varnholt::worksheet {

enum class Direction { kDown, kUp, kRight, kLeft };

// Down and right open the area; up and left close it.
struct Shift {
    Direction direction;
    MarkRect area;

    bool IsVertical() const { return direction == Direction::kDown || direction == Direction::kUp; }
    bool Inserts() const { return direction == Direction::kDown || direction == Direction::kRight; }
    int32_t Distance() const { return IsVertical() ? RowCount(area) : ColumnCount(area); }

    Shift Inverse() const;

    // The area and everything beyond it, as far as the sheet goes.
    MarkRect Affected() const;

    // The cells that are lost, and that the inverse leaves empty: the area itself, or what is pushed off the
    // sheet.
    MarkRect Dropped() const;
};

// Happens whole or, with std::bad_alloc, not at all.
void ShiftCells(CellStore& cells, const Shift& shift);

// Moves the formats and widths along with a shift of whole columns. Columns that are vacated keep theirs.
void ShiftColumnAttributes(CellStore& cells, const Shift& shift);

}  // namespace varnholt::worksheet
