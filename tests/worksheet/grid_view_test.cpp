/*
 * Checks the geometry of the grid without a window: ViewOf lays out a view for given cells, origin
 * and client size, and the tests ask it which cells show, where paging leads and what a point
 * hits.
 */
#include "worksheet/window/grid_view.h"

#include <gtest/gtest.h>

namespace varnholt::worksheet {
namespace {

// Rows are 19 pixels high, and the columns' edges lie at 28, 108, 188 and so on.
GridView ViewOf(const CellStore& cells, CellAddress origin = {}, SIZE client = {400, 200}) {
    GridView view;
    view.Layout(cells, client, origin);
    return view;
}

TEST(GridView, WidensTheRowNumbersAndEndsWithTheSheet) {
    const CellStore cells;
    EXPECT_EQ(ViewOf(cells).visible(), (MarkRect{0, 0, 4, 8}));
    // Nine rows show, so from row index 90 the last number is 99, and from 91 it is 100, whose
    // third digit takes 8 more pixels.
    EXPECT_EQ(ViewOf(cells, {0, 90}).left_edge(), 28);
    EXPECT_EQ(ViewOf(cells, {0, 91}).left_edge(), 36);
    const GridView end = ViewOf(cells, {kLastColumn, kLastRow});
    EXPECT_EQ(end.visible(), CellRect(kLastRow, kLastColumn));
    EXPECT_EQ(end.HitTestCell({399, 199}), (CellAddress{kLastColumn + 1, kLastRow + 1}));
}

TEST(GridView, PagesToWhatShowedOnlyInPart) {
    const CellStore cells;
    const GridView view = ViewOf(cells, {10, 20});
    EXPECT_EQ(view.RowsPagedDown(1), view.visible().last_row);
    EXPECT_EQ(ViewOf(cells, {}, {400, 208}).RowsPagedDown(1), 9);
    // Columns 10 to 14 show and 14 is cut off, so it comes first on the next page.
    EXPECT_EQ(view.ColumnsPagedRight(), 14);
    EXPECT_EQ(view.ColumnsPagedLeft(cells), 6);
    const RowScale scale({0, 0, 0, 5000});
    EXPECT_EQ(scale.PositionOf(2500), 500);
    EXPECT_EQ(scale.RowAt(250), 1250);
}

TEST(GridView, ReachesHiddenColumnsFromTheRightOfTheirBorder) {
    CellStore cells;
    cells.SetAttributes(1, {.hidden = true});
    cells.SetAttributes(2, {.hidden = true});
    const GridView view = ViewOf(cells);
    EXPECT_EQ(view.HitColumnBorder({105, 25}), 0);
    // Column 3 starts at 108, where column 0 ends. Just right of that edge the last hidden column,
    // 2, is taken.
    EXPECT_EQ(view.HitColumnBorder({110, 25}), 2);
    EXPECT_EQ(view.HitColumnBorder({114, 25}), std::nullopt);
    EXPECT_EQ(view.HitTestCell({110, 40}), (CellAddress{3, 0}));
    EXPECT_EQ(view.DraggedWidth(0, 31), 0);
    EXPECT_EQ(view.DraggedWidth(0, 5000), kWidestColumn);
}

}  // namespace
}  // namespace varnholt::worksheet
