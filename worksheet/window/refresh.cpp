#include "worksheet/window/refresh.h"

#include "platform/windowing/painting.h"
#include "worksheet/window/edit_line.h"

namespace varnholt::worksheet {

void LayoutWksWnd(WksWnd& window) { LayoutWksWnd(window, window.view.origin()); }

void LayoutWksWnd(WksWnd& window, CellAddress origin) {
    const RECT client = GetClientRect(window.grid);
    const int former_edge = window.view.left_edge();
    window.view.Layout(window.cells(), {client.right, client.bottom}, origin);
    if (window.view.left_edge() != former_edge) InvalidatePixels(window, client);
}

void SetWksScrollBars(const WksWnd& window) {
    const UsedExtents& extents = window.cells().extents();
    const RowScale rows(extents);
    SetScrollRange(window.window, SB_VERT, 0, rows.positions());
    SetScrollPos(window.window, SB_VERT, rows.PositionOf(window.view.origin().row));
    SetScrollRange(window.window, SB_HORZ, 0, RowScale::ScrollRangeFor(extents.last_column));
    SetScrollPos(window.window, SB_HORZ, window.view.origin().column);
}

void InvalidatePixels(const WksWnd& window, const RECT& pixels) {
    if (!pixels.IsEmpty()) InvalidateRect(window.grid, &pixels, true);
}

void InvalidateCell(const WksWnd& window, CellAddress cell) {
    InvalidatePixels(window, window.view.ChangeToPixels(CellRect(cell.row, cell.column)));
}

void InvalidateBlock(WksWnd& window, const MarkRect* block) {
    if (!block || Contains(*block, window.active.row, window.active.column)) LoadEditLine(window);
    InvalidatePixels(window, block ? window.view.ChangeToPixels(*block) : GetClientRect(window.grid));
}

LRESULT NotifyCellsChanged(const WksDoc& document, const MarkRect* block, Refresh refresh) {
    for (const WindowPtr& window : WindowsOf(document.handle)) {
        if (refresh == Refresh::kLayoutAndTitle) {
            LayoutWksWnd(*window);
            SetWindowText(window->window, DocTitle(document));
        }
        SetWksScrollBars(*window);
        InvalidateBlock(*window, block);
    }
    return document.caller->Notify(WKSM_CELLSCHANGED, document.handle, reinterpret_cast<LPARAM>(block));
}

void NotifyColumnsChanged(const WksDoc& document, int32_t first_column) {
    const MarkRect block{first_column, kHeading, kLastColumn, kLastRow};
    NotifyCellsChanged(document, &block, Refresh::kLayoutAndTitle);
}

}  // namespace varnholt::worksheet
