// The edit line, in which the active cell is shown and changed, and the reference box that names the cell.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// Makes both as children of the grid.
bool CreateEditLine(WksWnd& window);

// Shows the active cell, dropping whatever was typed.
void LoadEditLine(WksWnd& window);

// Gives the edit line the focus.
void StartEditing(WksWnd& window, Editing mode);

// If the active cell is being edited: stores the entry if it was changed, keeping the cell for Undo when the
// entry changes it, and gives the focus back to the grid.
void CommitEdit(WksWnd& window);

// Serves a notification that the edit line sends the grid.
void OnEditLineNotice(WksWnd& window, uint16_t code);

extern "C" LRESULT WKSEDITWNDPROC(const Message& message);

}  // namespace varnholt::worksheet
