// Brings windows, and the host, up to date after a change.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// For the grid's present size and column widths, from the present first cell or another.
void LayoutWksWnd(WksWnd& window);
void LayoutWksWnd(WksWnd& window, CellAddress origin);

void SetWksScrollBars(const WksWnd& window);

void InvalidatePixels(const WksWnd& window, const RECT& pixels);
void InvalidateCell(const WksWnd& window, CellAddress cell);

// Null is the whole grid. The edit line is loaded again when the active cell is among the cells.
void InvalidateBlock(WksWnd& window, const MarkRect* block);

enum class Refresh {
    kCells,
    kLayoutAndTitle,  // Column widths or the document's name may have changed too.
};

// Repaints a block, or with null everything, in the document's windows and tells the host. Answers what the
// host does.
LRESULT NotifyCellsChanged(const WksDoc& document, const MarkRect* block, Refresh refresh = Refresh::kCells);

// The columns from this one on have other widths or places.
void NotifyColumnsChanged(const WksDoc& document, int32_t first_column);

}  // namespace varnholt::worksheet
