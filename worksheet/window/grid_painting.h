// Paints a grid from its window's record. Only the cells within the invalid area are read.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// Of the font that the grid is painted in.
CharacterMetrics MeasureCharacters(HWND grid);

// Serves WM_PAINT.
void PaintGrid(const WksWnd& window);

// The line that shows where a dragged column border is.
RECT DragLine(const GridView& view, int x);

}  // namespace varnholt::worksheet
