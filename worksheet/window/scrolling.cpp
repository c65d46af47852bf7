#include "worksheet/window/scrolling.h"

#include "worksheet/window/refresh.h"

namespace varnholt::worksheet {
namespace {

std::optional<int64_t> ComputeScrollTarget(const WksWnd& window, ScrollBar bar, uint16_t code, int value) {
    const GridView& view = window.view;
    const bool vertical = bar == SB_VERT;
    const int64_t first = vertical ? view.origin().row : view.origin().column;
    const int count = std::max(value, 1);
    switch (code) {
        case SB_LINEUP: return first - count;
        case SB_LINEDOWN: return first + count;
        case SB_PAGEUP: return vertical ? view.RowsPagedUp(count) : view.ColumnsPagedLeft(window.cells());
        case SB_PAGEDOWN: return vertical ? view.RowsPagedDown(count) : view.ColumnsPagedRight();
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: return vertical ? RowScale(window.cells().extents()).RowAt(value) : value;
        default: return {};
    }
}

void ScrollPixels(const WksWnd& window, const RECT& area, int64_t dx, int64_t dy) {
    if (std::abs(dx) >= area.Width() || std::abs(dy) >= area.Height()) return InvalidatePixels(window, area);
    if (dx != 0 || dy != 0) ScrollWindow(window.grid, static_cast<int>(dx), static_cast<int>(dy), area);
}

void ScrollRows(WksWnd& window, int64_t target) {
    const GridView& view = window.view;
    const CellAddress former = view.origin();
    const int former_edge = view.left_edge();
    LayoutWksWnd(window, {former.column, Saturate<int32_t>(target)});
    if (view.left_edge() != former_edge) return;
    ScrollPixels(window, {0, view.RowTop(view.origin().row), view.client().cx, view.client().cy}, 0,
                 int64_t{former.row - view.origin().row} * view.row_height());
}

// How far right of a view's first column a later one starts.
int DistanceTo(const GridView& view, int32_t column) {
    return column > view.visible().last_column ? view.client().cx
                                               : view.ColumnLeft(column) - view.left_edge();
}

// Hidden columns at the left of the view go out of it together with the column after them.
int32_t LeftColumnFor(const CellStore& cells, int32_t present, int64_t target) {
    int32_t shown = present;
    while (shown < kLastColumn && cells.attributes(shown).hidden) ++shown;
    if (shown > present && shown < kLastColumn && target >= present && target <= shown) target = shown + 1;
    return StartOfHiddenRun(cells, std::clamp(Saturate<int32_t>(target), 0, kLastColumn));
}

void ScrollColumns(WksWnd& window, int64_t target) {
    const GridView& view = window.view;
    const CellAddress former = view.origin();
    const int32_t column = LeftColumnFor(window.cells(), former.column, target);
    const int forward = DistanceTo(view, std::max(column, former.column));
    LayoutWksWnd(window, {column, former.row});
    const int backward = DistanceTo(view, std::max(column, former.column));
    ScrollPixels(window, {view.left_edge() + 1, view.row_height(), view.client().cx, view.client().cy},
                 backward - forward, 0);
}

void MoveView(WksWnd& window, ScrollBar bar, int64_t target) {
    // Pixels that are out of date must not be moved.
    UpdateWindow(window.grid);
    bar == SB_VERT ? ScrollRows(window, target) : ScrollColumns(window, target);
    UpdateWindow(window.grid);
}

}  // namespace

void ScrollWks(WksWnd& window, ScrollBar bar, uint16_t code, int value) {
    const std::optional<int64_t> target = ComputeScrollTarget(window, bar, code, value);
    if (!target) return;
    MoveView(window, bar, *target);
    if (code != SB_THUMBTRACK) SetWksScrollBars(window);
}

void ScrollTo(WksWnd& window, ScrollBar bar, int64_t target) {
    MoveView(window, bar, target);
    SetWksScrollBars(window);
}

}  // namespace varnholt::worksheet
