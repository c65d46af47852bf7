/*
 * Couples the columns with one rectangle, the extents, that encloses every cell. Storing widens it
 * at once, while removing may leave it too large until ShrinkExtents or FitExtents draws it in.
 * Block operations first intersect with it, so that they pass over columns that cannot hold
 * anything; a cell outside it would be missed.
 */
#include "worksheet/cells/cell_store.h"

namespace varnholt::worksheet {
namespace {

UsedExtents Widened(const UsedExtents& extents, int32_t column, const CellColumn& cells) {
    const std::optional<RowRange> rows = cells.UsedRows();
    return rows ? RectUnion(extents, {column, rows->first, column, rows->last}) : extents;
}

}  // namespace

void CellStore::SetCell(int32_t row, int32_t column, const Cell& cell) {
    if (cell.IsEmpty()) {
        // If nothing was removed, the extents and the modified flag stay as they are.
        if (!columns_[column].Clear({row, row})) return;
        ShrinkExtents(row, column);
    } else {
        columns_[column].Set(row, cell);
        extents_ = RectUnion(extents_, CellRect(row, column));
    }
    modified_ = true;
}

void CellStore::SetAttributes(int32_t column, const ColumnAttributes& attributes) noexcept {
    ColumnAttributes& kept = attributes_[column];
    if (attributes.width != kept.width || attributes.format != kept.format) modified_ = true;
    kept = attributes;
}

void CellStore::ClearBlock(const MarkRect& block) {
    // A block beside the extents gives reversed edges: either no column is visited or the rows
    // hold nothing to clear.
    const MarkRect used = RectIntersection(block, extents_);
    for (int32_t column = used.first_column; column <= used.last_column; ++column)
        ZapCol(column, RowsOf(used));
    ShrinkExtents(block.first_row, block.first_column);
    ShrinkExtents(block.last_row, block.last_column);
}

void CellStore::ZapCol(int32_t column, RowRange rows) {
    if (columns_[column].Clear(rows)) modified_ = true;
}

void CellStore::ReplaceColumn(int32_t column, CellColumn cells) noexcept {
    if (cells.empty() && columns_[column].empty()) return;
    // The extents are measured before the move empties the cells. They only widen here, even if
    // the old column reached further.
    extents_ = Widened(extents_, column, cells);
    columns_[column] = std::move(cells);
    modified_ = true;
}

void CellStore::ShrinkExtents(int32_t row, int32_t column) noexcept {
    UsedExtents& used = extents_;
    // A cell that lay on no edge cannot have held one in place, which saves the scan of the
    // columns.
    if (row != used.first_row && row != used.last_row && column != used.first_column &&
        column != used.last_column) {
        return;
    }
    const UsedExtents bounds = Bounds();
    if (IsEmpty(bounds)) {
        used = kNoExtents;
        return;
    }
    // With extents of rows 2 to 9, clearing the only cell of row 9 moves the last row up to 6 if
    // the next cell is there. If first and last are the same row, the cells that remain lie on it,
    // and neither edge has to move.
    if (row == used.first_row) {
        used.first_row = bounds.first_row;
    } else if (row == used.last_row) {
        used.last_row = bounds.last_row;
    }
    if (column == used.first_column) {
        used.first_column = bounds.first_column;
    } else if (column == used.last_column) {
        used.last_column = bounds.last_column;
    }
}

// Formats and widths stay.
void CellStore::Clear() noexcept {
    for (CellColumn& cells : columns_) cells = {};
    extents_ = kNoExtents;
    modified_ = false;
}

std::optional<int32_t> CellStore::FirstUsedRow(const MarkRect& block) const {
    const MarkRect used = RectIntersection(block, extents_);
    std::optional<int32_t> nearest;
    // A cell in the top row ends the search, since no column can offer a nearer one.
    for (int32_t column = used.first_column; column <= used.last_column && nearest != used.first_row;
         ++column) {
        const std::optional<int32_t> row = columns_[column].NextRow(used.first_row);
        // Until a row is found, the limit is the last row of the block, so that cells below it are
        // refused.
        if (row && *row <= nearest.value_or(used.last_row)) nearest = row;
    }
    return nearest;
}

UsedExtents CellStore::Bounds() const noexcept {
    UsedExtents bounds = kNoExtents;
    // Looks only at columns within the present extents, so that it can tighten them but not find a
    // cell outside.
    for (int32_t column = extents_.first_column; column <= extents_.last_column; ++column) {
        bounds = Widened(bounds, column, columns_[column]);
    }
    return bounds;
}

}  // namespace varnholt::worksheet
