/*
 * Follows the left button from press to release. OnGridPress records the cell, captures the mouse
 * and starts either a width drag or a selection; moves then shift the drag line or extend the
 * mark, and OnGridRelease applies the result. `captured`, `drag` and `pressed` in WksWnd carry
 * this between messages. A plain press on a cell becomes a mark only when OnMarkTimer fires with
 * the button still down.
 */
#include "worksheet/window/grid_mouse.h"

#include "platform/windowing/input.h"
#include "worksheet/window/edit_line.h"
#include "worksheet/window/grid_painting.h"
#include "worksheet/window/refresh.h"
#include "worksheet/window/selection.h"

namespace varnholt::worksheet {
namespace {

// In milliseconds. A shorter click only picks the active cell.
constexpr int kMarkDelay = 200;

bool IsInSheet(CellAddress cell) { return IsValidColumn(cell.column) && IsValidRow(cell.row); }

void StartWidthDrag(WksWnd& window, int32_t column, int x) {
    const GridView& view = window.view;
    // The pointer is held within the line of column headings and cannot go left of the column's
    // own left edge.
    const POINT first = ClientToScreen(window.grid, {view.ColumnLeft(column), view.row_height()});
    const POINT last = ClientToScreen(window.grid, {view.client().cx, 2 * view.row_height()});
    const RECT limits{first.x, first.y, last.x, last.y};
    ClipCursor(&limits);
    window.drag = WidthDrag{column, x};
    InvalidatePixels(window, DragLine(view, x));
}

void ApplyDraggedWidth(WksWnd& window, int32_t column, int x) {
    if (column < window.view.visible().first_column || column > window.view.visible().last_column) return;
    const int width = window.view.DraggedWidth(column, x);
    const ColumnAttributes former = window.cells().attributes(column);
    ColumnAttributes attributes = former;
    // Dragging to width 0 hides the column but keeps its former width in the attributes.
    attributes.hidden = width == 0;
    if (width > 0) attributes.width = static_cast<uint8_t>(width);
    if (attributes == former) return;
    window.cells().SetAttributes(column, attributes);
    LeaveHiddenColumn(window);
    NotifyColumnsChanged(*window.document, column);
}

void ShiftClickMark(WksWnd& window) {
    // A Shift click on a heading counts as one on the first row or column.
    window.pressed = {std::max(window.pressed.column, 0), std::max(window.pressed.row, 0)};
    if (ResumeMark(window)) ExtendMark(window, window.pressed);
}

void StartMouseSelection(WksWnd& window, WPARAM keys) {
    FinishMark(window);
    if (keys & MK_SHIFT) return ShiftClickMark(window);
    const bool on_cell = IsInSheet(window.pressed);
    if (on_cell) SetActiveCell(window, window.pressed);
    window.marks.EndContinuation();
    if (!(keys & MK_CONTROL)) RemoveMarks(window);
    // Only a plain press on a cell waits for the timer. With Ctrl, or on a heading, the mark
    // starts at once; a heading leaves the active cell as it was.
    if (on_cell && !(keys & MK_CONTROL)) {
        SetTimer(window.grid, kMarkTimer, kMarkDelay);
    } else {
        StartMark(window, window.pressed);
    }
}

}  // namespace

void SetGridCursor(const WksWnd& window) {
    const POINT at = ScreenToClient(window.grid, GetCursorPos());
    const StandardCursor in_sheet = window.view.HitColumnBorder(at) ? IDC_SPLITWE : IDC_CROSS;
    SetCursor(LoadCursor(at.y < window.view.row_height() ? IDC_ARROW : in_sheet));
}

void OnGridPress(WksWnd& window, POINT at, WPARAM keys) {
    if (at.y < window.view.row_height()) return;
    // Commits while the old cell is still active, before the selection can move it.
    CommitEdit(window);
    SetFocus(window.grid);
    const std::optional<int32_t> border = window.view.HitColumnBorder(at);
    window.pressed = window.view.HitTestCell(at);
    // Beyond the end of the sheet only a column border still answers, so that the last column can
    // be dragged too.
    if (!border && (window.pressed.column > kLastColumn || window.pressed.row > kLastRow)) return;
    SetCapture(window.grid);
    window.captured = true;
    border ? StartWidthDrag(window, *border, at.x) : StartMouseSelection(window, keys);
}

void OnGridMouseMove(WksWnd& window, POINT at) {
    if (window.drag) {
        // Both the old and the new place of the line are repainted; the exchange stores the new
        // `x` on the way.
        InvalidatePixels(window, DragLine(window.view, std::exchange(window.drag->x, at.x)));
        InvalidatePixels(window, DragLine(window.view, at.x));
    } else if (window.captured && window.marks.in_progress()) {
        ExtendMark(window, window.view.HitTestCell(at));
    }
}

void OnGridRelease(WksWnd& window, POINT at) {
    if (!window.captured) return;
    // Copied before the mouse is released, so the drag can be applied whatever ReleaseMouse does
    // to the window's state.
    const std::optional<WidthDrag> drag = window.drag;
    ReleaseMouse(window);
    if (drag) return ApplyDraggedWidth(window, drag->column, at.x);
    if (!window.marks.in_progress()) return;
    FinishMark(window);
    // The cursor stays where the mark ended, so that Shift and the arrow keys go on from there.
    window.cursor = window.view.HitTestCell(at);
}

void OnMarkTimer(WksWnd& window) {
    // A timer repeats until it is killed, and one firing is enough.
    KillTimer(window.grid, kMarkTimer);
    if (window.captured) StartMark(window, window.pressed);
}

// A width drag is dropped without being applied, while a mark is kept as far as it got.
void OnGridCancel(WksWnd& window) {
    ReleaseMouse(window);
    FinishMark(window);
}

}  // namespace varnholt::worksheet
