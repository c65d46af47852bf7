// Which cells a grid shows and where: its geometry and the arithmetic of scrolling, without a window.
//
// From the top there are the strip with the reference box and the edit line, the row of column letters and
// the rows of cells, each one row height high. A line of the grid is the last pixel of the row above it, and
// lies on the edge between two columns.
#pragma once

#include <vector>

#include "worksheet/cells/cell_store.h"

namespace varnholt::worksheet {

// The row of the column letters, and the column of the row numbers.
inline constexpr int32_t kHeading = -1;

struct CellAddress {
    int32_t column = 0;
    int32_t row = 0;

    bool operator==(const CellAddress&) const = default;
};

// Of the font in which the grid is drawn.
struct CharacterMetrics {
    int unit = 8;  // The width of a digit, in which columns are measured.
    int point_width = 4;
    int minus_width = 4;
    int height = 16;
};

// The column itself when it is visible. Otherwise the nearest visible one on the preferred side, then on the
// other; nothing when the search ends at the first column with none found to the right.
std::optional<int32_t> FindVisibleColumn(const CellStore& cells, int32_t column, bool prefer_left);

// A run of hidden columns at the left of a view is shown from its first column.
int32_t StartOfHiddenRun(const CellStore& cells, int32_t column);

class GridView {
  public:
    explicit GridView(const CharacterMetrics& metrics = {});

    // Shows the sheet from a cell on, which is kept within the sheet. There is always one row and one column.
    void Layout(const CellStore& cells, SIZE client, CellAddress origin);

    const CharacterMetrics& metrics() const { return metrics_; }
    int row_height() const { return metrics_.height + 3; }
    SIZE client() const { return client_; }

    // The cells that show at least in part.
    const MarkRect& visible() const { return visible_; }
    CellAddress origin() const { return {visible_.first_column, visible_.first_row}; }

    // Edges of the visible rows and columns, and of the one after the last.
    int ColumnLeft(int32_t column) const { return edges_[column - visible_.first_column]; }
    int RowTop(int32_t row) const { return (row - visible_.first_row + 2) * row_height(); }

    // The edges of the area that the cells take up.
    int left_edge() const { return edges_.front(); }
    int right_edge() const { return std::min(edges_.back(), client_.cx); }
    int bottom_edge() const { return std::min(RowTop(visible_.last_row + 1) - 1, client_.cy); }

    RECT ReferenceBox() const;
    RECT EditLine() const;

    // The inside of a visible cell, without the lines around it.
    RECT CellInterior(CellAddress cell) const;

    // What a mark covers: for whole rows and columns their headings too. Empty when it is out of view.
    RECT MarkToPixels(const MarkRect& mark) const;

    // What has to be painted again after a change in a block, whose first row or column may be kHeading.
    RECT ChangeToPixels(const MarkRect& block) const;

    // Before the cells a coordinate is kHeading, and beyond them one more than the last visible.
    CellAddress HitTestCell(POINT point) const;

    // The column whose right border is within reach of a point in the row of letters. Just right of a border
    // that is the last of the hidden columns there, so that it can be dragged open.
    std::optional<int32_t> HitColumnBorder(POINT point) const;

    // The width in characters of a column whose border is let go at x; 0 hides it.
    int DraggedWidth(int32_t column, int x) const;

    // The first row or column of the view after paging.
    int64_t RowsPagedUp(int count) const { return visible_.first_row - int64_t{RowsPerPage()} * count; }
    int64_t RowsPagedDown(int count) const { return visible_.first_row + int64_t{RowsPerPage()} * count; }
    int32_t ColumnsPagedLeft(const CellStore& cells) const;
    int32_t ColumnsPagedRight() const;

    // The leftmost first column, from the present one on, with which a column shows whole.
    int32_t FirstColumnToShow(const CellStore& cells, int32_t column) const;

  private:
    int RowsPerPage() const;
    int PixelWidth(const ColumnAttributes& column) const;

    CharacterMetrics metrics_;
    SIZE client_;
    MarkRect visible_;
    std::vector<int> edges_{0, 0};
};

inline constexpr int kWidestColumn = 120;

// How the rows of a sheet map to the positions of the vertical scroll bar, of which there are at most 1000.
class RowScale {
  public:
    explicit RowScale(const UsedExtents& extents) : range_(ScrollRangeFor(extents.last_row)) {}

    // A bar reaches to the last row or column used, and some way even in an empty sheet.
    static int32_t ScrollRangeFor(int32_t last_used) { return std::max(last_used, kLeastRange); }

    int positions() const { return std::min(range_, kMostPositions); }
    int PositionOf(int32_t row) const { return int64_t{std::min(row, range_)} * positions() / range_; }
    int32_t RowAt(int position) const {
        return int64_t{std::min(position, positions())} * range_ / positions();
    }

  private:
    static constexpr int32_t kLeastRange = 19;
    static constexpr int32_t kMostPositions = 1000;

    int32_t range_;
};

}  // namespace varnholt::worksheet
