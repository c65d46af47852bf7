#include "worksheet/window/grid_view.h"

namespace varnholt::worksheet {
namespace {

constexpr int kReferenceBoxUnits = 10;
constexpr int kBorderReach = 6;

// One more than the digits of the largest row number, and a blank.
int RowHeadingUnits(int32_t bottom_row) {
    int units = 4;
    for (int32_t rest = (bottom_row + 1) / 100; rest > 0; rest /= 10) ++units;
    return units;
}

}  // namespace

std::optional<int32_t> FindVisibleColumn(const CellStore& cells, int32_t column, bool prefer_left) {
    const auto hidden = [&](int32_t candidate) { return cells.attributes(candidate).hidden; };
    while (prefer_left && column > 0 && hidden(column)) --column;
    while (column <= kLastColumn && hidden(column)) ++column;
    if (column <= kLastColumn) return column;
    column = StartOfHiddenRun(cells, kLastColumn) - 1;
    return column > 0 ? std::optional(column) : std::nullopt;
}

int32_t StartOfHiddenRun(const CellStore& cells, int32_t column) {
    while (column > 0 && cells.attributes(column - 1).hidden) --column;
    return column;
}

// With room for every edge, laying out cannot fail.
GridView::GridView(const CharacterMetrics& metrics) : metrics_(metrics) { edges_.reserve(kColumnCount + 1); }

void GridView::Layout(const CellStore& cells, SIZE client, CellAddress origin) {
    client_ = client;
    visible_.first_row = std::clamp(origin.row, 0, kLastRow);
    visible_.last_row = std::min(visible_.first_row + std::max(client.cy / row_height() - 2, 0), kLastRow);

    int32_t column = visible_.first_column = std::clamp(origin.column, 0, kLastColumn);
    edges_.assign(1, RowHeadingUnits(visible_.last_row) * metrics_.unit - metrics_.unit / 2);
    do {
        edges_.push_back(edges_.back() + PixelWidth(cells.attributes(column++)));
    } while (column <= kLastColumn && edges_.back() < client.cx);
    visible_.last_column = column - 1;
}

int GridView::PixelWidth(const ColumnAttributes& column) const {
    return column.hidden ? 0 : (column.width + 1) * metrics_.unit;
}

RECT GridView::ReferenceBox() const { return {1, 1, kReferenceBoxUnits * metrics_.unit, row_height() - 1}; }

RECT GridView::EditLine() const {
    const int left = (kReferenceBoxUnits + 1) * metrics_.unit;
    const int right = std::max(client_.cx - metrics_.unit, left + kReferenceBoxUnits * metrics_.unit);
    return {left, 1, right, row_height() - 1};
}

RECT GridView::CellInterior(CellAddress cell) const {
    return {ColumnLeft(cell.column) + 1, RowTop(cell.row), ColumnLeft(cell.column + 1),
            RowTop(cell.row + 1) - 1};
}

RECT GridView::MarkToPixels(const MarkRect& mark) const {
    const MarkRect shown = RectIntersection(mark, visible_);
    if (IsEmpty(shown)) return {};
    RECT pixels{0, row_height(), right_edge(), bottom_edge()};
    if (!IsWholeColumns(mark)) {
        pixels.top = RowTop(shown.first_row);
        pixels.bottom = std::min(RowTop(shown.last_row + 1) - 1, bottom_edge());
    }
    if (!IsWholeRows(mark)) {
        pixels.left = ColumnLeft(shown.first_column) + 1 + (shown.first_column == mark.first_column);
        pixels.right = ColumnLeft(shown.last_column + 1) - (shown.last_column == mark.last_column);
    }
    return pixels;
}

RECT GridView::ChangeToPixels(const MarkRect& block) const {
    const MarkRect shown = RectIntersection(block, visible_);
    if (IsEmpty(shown)) return {};
    return {block.first_column == kHeading ? 0 : ColumnLeft(shown.first_column) + 1,
            block.first_row < visible_.first_row ? row_height() : RowTop(shown.first_row),
            block.last_column == kLastColumn ? client_.cx : ColumnLeft(shown.last_column + 1),
            RowTop(shown.last_row + 1)};
}

CellAddress GridView::HitTestCell(POINT point) const {
    CellAddress cell{kHeading, kHeading};
    if (point.x > right_edge()) {
        cell.column = visible_.last_column + 1;
    } else if (point.x >= left_edge()) {
        const auto next_edge = std::upper_bound(edges_.begin(), edges_.end() - 1, point.x);
        cell.column = visible_.first_column + static_cast<int32_t>(next_edge - edges_.begin()) - 1;
    }
    if (point.y > bottom_edge()) {
        cell.row = visible_.last_row + 1;
    } else if (point.y >= RowTop(visible_.first_row)) {
        cell.row = visible_.first_row + point.y / row_height() - 2;
    }
    return cell;
}

std::optional<int32_t> GridView::HitColumnBorder(POINT point) const {
    if (point.y < row_height() || point.y >= 2 * row_height() || point.x > client_.cx) return {};
    const auto borders = edges_.begin() + 1;
    auto border = std::lower_bound(borders, edges_.end(), point.x + kBorderReach);
    if (border == borders) return {};
    --border;
    if (point.x >= *border + kBorderReach) return {};
    if (point.x < *border) border = std::lower_bound(borders, border, *border);
    return visible_.first_column + static_cast<int32_t>(border - borders);
}

int GridView::DraggedWidth(int32_t column, int x) const {
    const double width = static_cast<double>(x - ColumnLeft(column)) / metrics_.unit - 0.5;
    return width < 0 ? 0 : std::clamp(static_cast<int>(width), 1, kWidestColumn);
}

// A row that shows only in part belongs to the next page.
int GridView::RowsPerPage() const { return std::max((client_.cy + 1) / row_height() - 2, 1); }

int32_t GridView::ColumnsPagedLeft(const CellStore& cells) const {
    int32_t column = visible_.first_column - 1;
    for (int x = left_edge(); column >= 0; --column) {
        x += PixelWidth(cells.attributes(column));
        if (x > client_.cx) break;
    }
    if (ColumnCount(visible_) > 1) ++column;
    return std::min(column, visible_.first_column - 1);
}

int32_t GridView::ColumnsPagedRight() const {
    const bool last_is_cut = ColumnCount(visible_) > 1 && edges_.back() > client_.cx;
    return visible_.last_column + (last_is_cut ? 0 : 1);
}

int32_t GridView::FirstColumnToShow(const CellStore& cells, int32_t column) const {
    int x = left_edge() + PixelWidth(cells.attributes(column));
    for (; column > visible_.first_column; --column) {
        x += PixelWidth(cells.attributes(column - 1));
        if (x > client_.cx) break;
    }
    return std::max(column, visible_.first_column);
}

}  // namespace varnholt::worksheet
