// The cells of a document, the formats and widths of its columns, its used extents and its modified flag.
//
// Columns, and rows that are stored into, must be valid: the shell checks what comes from outside. A change
// may throw std::bad_alloc, after which the extents still enclose every cell. A copy of a store shares the
// cells, as a copy of a column does.
#pragma once

#include "worksheet/cells/cell_column.h"
#include "worksheet/cells/number_format.h"

namespace varnholt::worksheet {

// No operation on cells changes these.
struct ColumnAttributes {
    FormatWord format = kDefaultFormat;
    uint8_t width = 9;  // In characters.
    bool hidden = false;

    bool operator==(const ColumnAttributes&) const = default;
};

class CellStore {
  public:
    const UsedExtents& extents() const { return extents_; }
    bool modified() const { return modified_; }
    void set_modified(bool modified) { modified_ = modified; }

    const CellColumn& column(int32_t column) const { return columns_[column]; }
    const ColumnAttributes& attributes(int32_t column) const { return attributes_[column]; }

    // A new width or format modifies the document, since its file keeps them; hiding a column does not.
    void SetAttributes(int32_t column, const ColumnAttributes& attributes) noexcept;

    Cell GetCell(int32_t row, int32_t column) const { return columns_[column].Get(row); }

    // Clearing a cell that is empty changes nothing.
    void SetCell(int32_t row, int32_t column, const Cell& cell);

    // Clears the cells and shrinks the extents at the block's two corners.
    void ClearBlock(const MarkRect& block);

    // Clears rows of one column and leaves the extents alone.
    void ZapCol(int32_t column, RowRange rows);

    // Puts other cells in place of all those of a column, and widens the extents to them. It cannot fail, so
    // an operation that builds its columns first happens whole or not at all.
    void ReplaceColumn(int32_t column, CellColumn cells) noexcept;

    // After a cell was cleared: moves those edges of the extents on which it lies up to the nearest cell.
    void ShrinkExtents(int32_t row, int32_t column) noexcept;

    // Moves all four edges up to the cells.
    void FitExtents() noexcept { extents_ = Bounds(); }

    // Removes every cell and clears the modified flag.
    void Clear() noexcept;

    // The nearest row of a block, from its top, that holds a cell in one of its columns.
    std::optional<int32_t> FirstUsedRow(const MarkRect& block) const;

    // Calls `visit(row, column, cell)` for the cells of a block that are not empty, row by row and from the
    // left. It must not change the store.
    template <typename Visit>
    void ForEachByRow(const MarkRect& block, Visit&& visit) const {
        constexpr int32_t kNoRow = kLastRow + 1;
        const MarkRect used = RectIntersection(block, extents_);
        std::array<int32_t, kColumnCount>
            next_rows{};  // No cell of the column lies between the row and this.
        for (int32_t row = used.first_row; row <= used.last_row;) {
            int32_t nearest = kNoRow;
            for (int32_t column = used.first_column; column <= used.last_column; ++column) {
                int32_t& next = next_rows[column];
                if (next <= row) {
                    const Cell cell = GetCell(row, column);
                    if (!cell.IsEmpty()) visit(row, column, cell);
                    next = cell.IsEmpty() ? columns_[column].NextRow(row).value_or(kNoRow) : row + 1;
                }
                nearest = std::min(nearest, next);
            }
            row = nearest;
        }
    }

  private:
    UsedExtents Bounds() const noexcept;

    std::array<CellColumn, kColumnCount> columns_;
    std::array<ColumnAttributes, kColumnCount> attributes_;
    UsedExtents extents_ = kNoExtents;
    bool modified_ = false;
};

}  // namespace varnholt::worksheet
