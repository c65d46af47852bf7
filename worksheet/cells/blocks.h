// Arithmetic on blocks of cells.
#pragma once

#include <algorithm>

#include "varnholt/worksheet.h"

namespace varnholt::worksheet {

// Treats a block as four inclusive edges, and as empty when a first edge lies past its last.
// Blocks that do not meet intersect in such reversed edges by themselves, so that RectIntersection
// needs no special case and a loop from first to last runs zero times.
inline constexpr int32_t kColumnCount = kLastColumn + 1;
inline constexpr MarkRect kWholeSheet{0, 0, kLastColumn, kLastRow};

constexpr bool IsValidColumn(int64_t column) { return column >= 0 && column <= kLastColumn; }
constexpr bool IsValidRow(int64_t row) { return row >= 0 && row <= kLastRow; }

// The block that any union replaces.
constexpr MarkRect RectEmpty() { return {0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF}; }

// The row comes first here, but MarkRect lists the column first.
constexpr MarkRect CellRect(int32_t row, int32_t column) { return {column, row, column, row}; }

constexpr bool IsEmpty(const MarkRect& block) {
    return block.first_column > block.last_column || block.first_row > block.last_row;
}

// Both ends count: rows 3 to 5 are 3 rows. Testing for an empty block first keeps the edges of
// RectEmpty out of the subtraction, which would overflow.
constexpr int32_t RowCount(const MarkRect& block) {
    return IsEmpty(block) ? 0 : block.last_row - block.first_row + 1;
}

constexpr int32_t ColumnCount(const MarkRect& block) {
    return IsEmpty(block) ? 0 : block.last_column - block.first_column + 1;
}

constexpr bool IsWholeRows(const MarkRect& block) {
    return block.first_column == 0 && block.last_column == kLastColumn;
}

constexpr bool IsWholeColumns(const MarkRect& block) {
    return block.first_row == 0 && block.last_row == kLastRow;
}

constexpr RowRange RowsOf(const MarkRect& block) { return {block.first_row, block.last_row}; }

constexpr bool Contains(const MarkRect& block, int32_t row, int32_t column) {
    return row >= block.first_row && row <= block.last_row && column >= block.first_column &&
           column <= block.last_column;
}

// Encloses both blocks, with whatever lies between them. Only the edges of RectEmpty are sure to
// leave the other block as it is.
constexpr MarkRect RectUnion(const MarkRect& a, const MarkRect& b) {
    return {std::min(a.first_column, b.first_column), std::min(a.first_row, b.first_row),
            std::max(a.last_column, b.last_column), std::max(a.last_row, b.last_row)};
}

// Columns 0 to 2 and 5 to 7 give columns 5 to 2, which IsEmpty recognises.
constexpr MarkRect RectIntersection(const MarkRect& a, const MarkRect& b) {
    return {std::max(a.first_column, b.first_column), std::max(a.first_row, b.first_row),
            std::min(a.last_column, b.last_column), std::min(a.last_row, b.last_row)};
}

}  // namespace varnholt::worksheet
