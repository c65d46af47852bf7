// Moves a window's active cell and changes its marks, on the screen too.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// The column nearest to a hidden one that shows, by preference to the right. When there is none to be had the
// column itself is shown again.
int32_t NearestVisibleColumn(WksWnd& window, int32_t column, bool prefer_left = false);

// Makes a cell of the sheet the active one, and puts the cursor there.
void SetActiveCell(WksWnd& window, CellAddress cell);

// Moves the active cell to the right if its column is hidden.
void LeaveHiddenColumn(WksWnd& window);

// Both answer false after "Too many marks!". The second goes on with the latest mark if it may, and otherwise
// starts one at the active cell.
bool StartMark(WksWnd& window, CellAddress anchor);
bool ResumeMark(WksWnd& window);

// Stretches the mark in progress towards a cell, and scrolls by a line when that is out of view.
void ExtendMark(WksWnd& window, CellAddress cell);

void FinishMark(WksWnd& window);
void RemoveMarks(WksWnd& window);

// Lets go of the mouse, and of whatever was being dragged with it.
void ReleaseMouse(WksWnd& window);

}  // namespace varnholt::worksheet
