#include "worksheet/window/selection.h"

#include "platform/windowing/input.h"
#include "worksheet/window/edit_line.h"
#include "worksheet/window/grid_painting.h"
#include "worksheet/window/refresh.h"
#include "worksheet/window/scrolling.h"
#include "worksheet/window/strings.h"

namespace varnholt::worksheet {
namespace {

RECT PixelsInProgress(const WksWnd& window) {
    const std::optional<MarkRect>& mark = window.marks.in_progress();
    return mark ? window.view.MarkToPixels(*mark) : RECT{};
}

// The strips of one rectangle that lie outside another.
void InvalidateOutside(const WksWnd& window, const RECT& rect, const RECT& other) {
    const RECT common = rect.Intersected(other);
    if (common.IsEmpty()) return InvalidatePixels(window, rect);
    InvalidatePixels(window, {rect.left, rect.top, rect.right, common.top});
    InvalidatePixels(window, {rect.left, common.bottom, rect.right, rect.bottom});
    InvalidatePixels(window, {rect.left, common.top, common.left, common.bottom});
    InvalidatePixels(window, {common.right, common.top, rect.right, common.bottom});
}

// Answers how far the mark reaches on one axis: for the mouse, no further than what showed.
int32_t ScrollTowards(WksWnd& window, ScrollBar bar, int32_t target, int32_t first, int32_t last) {
    if (target >= first && target <= last) return target;
    ScrollWks(window, bar, target < first ? SB_LINEUP : SB_LINEDOWN);
    if (window.marking_by_keyboard) return target;
    RepeatMouseMove();
    return std::clamp(target, first, last);
}

}  // namespace

int32_t NearestVisibleColumn(WksWnd& window, int32_t column, bool prefer_left) {
    column = std::clamp(column, 0, kLastColumn);
    if (const auto visible = FindVisibleColumn(window.cells(), column, prefer_left)) return *visible;
    ColumnAttributes shown = window.cells().attributes(column);
    shown.hidden = false;
    window.cells().SetAttributes(column, shown);
    for (const WindowPtr& other : WindowsOf(window.document->handle)) {
        LayoutWksWnd(*other);
        InvalidatePixels(*other, GetClientRect(other->grid));
    }
    return column;
}

void SetActiveCell(WksWnd& window, CellAddress cell) {
    InvalidateCell(window, window.active);
    window.active = window.cursor = cell;
    InvalidateCell(window, window.active);
    LoadEditLine(window);
}

void LeaveHiddenColumn(WksWnd& window) {
    if (!window.cells().attributes(window.active.column).hidden) return;
    SetActiveCell(window, {NearestVisibleColumn(window, window.active.column), window.active.row});
}

bool StartMark(WksWnd& window, CellAddress anchor) {
    if (!window.marks.Start(anchor)) {
        ReleaseMouse(window);
        return ReportError("wksmark", IDS_TOO_MANY_MARKS);
    }
    InvalidatePixels(window, PixelsInProgress(window));
    if (window.captured) RepeatMouseMove();
    return true;
}

bool ResumeMark(WksWnd& window) { return window.marks.Resume() || StartMark(window, window.active); }

void ExtendMark(WksWnd& window, CellAddress cell) {
    const CellAddress anchor = window.marks.anchor();
    const MarkRect shown = window.view.visible();
    if (anchor.row != kHeading)
        cell.row = ScrollTowards(window, SB_VERT, cell.row, shown.first_row, shown.last_row);
    if (anchor.column != kHeading) {
        cell.column = ScrollTowards(window, SB_HORZ, cell.column, shown.first_column, shown.last_column);
    }
    const RECT before = PixelsInProgress(window);
    window.marks.Extend(cell);
    const RECT after = PixelsInProgress(window);
    InvalidateOutside(window, before, after);
    InvalidateOutside(window, after, before);
}

void FinishMark(WksWnd& window) {
    window.marks.Finish();
    window.marking_by_keyboard = false;
}

// Marking leaves the cursor at the far corner of the mark, which may be a heading; without marks it is the
// active cell again, where the next key moves from.
void RemoveMarks(WksWnd& window) {
    FinishMark(window);
    window.cursor = window.active;
    for (const MarkRect& mark : window.marks.blocks())
        InvalidatePixels(window, window.view.MarkToPixels(mark));
    window.marks.Clear();
}

void ReleaseMouse(WksWnd& window) {
    if (!std::exchange(window.captured, false)) return;
    KillTimer(window.grid, kMarkTimer);
    if (window.drag) {
        InvalidatePixels(window, DragLine(window.view, window.drag->x));
        ClipCursor(nullptr);
        window.drag.reset();
    }
    if (GetCapture() == window.grid) ReleaseCapture();
}

}  // namespace varnholt::worksheet
