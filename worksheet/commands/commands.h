// The commands of the worksheet's menu that work on the cells. Each reports its own failures.
//
// A command takes its document and the marks from the window before it lets the host in: during a dialog, a
// report or the status window, the window may be given another document or be destroyed.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// Offers to save a modified document. False when the user cancels or saving fails.
bool MayDiscardCells(const WksWnd& window);

void NewCommand(WksWnd& window);

// Empties the marked cells as the undoable operation of that string id. False when nothing was done.
bool ClearMarks(WksWnd& window, uint16_t operation);
void ClearCommand(WksWnd& window);

void DeleteCells(WksWnd& window);
void InsertCells(WksWnd& window);

// Of the dialog in which those two ask for a direction. It ends with the button that is chosen.
extern "C" LRESULT WKSSHIFTDLGPROC(const Message& message);

// These three work on the marked columns, or without a mark on the active one.
void ColumnWidthCommand(WksWnd& window);
void NumericFormatCommand(WksWnd& window);
void TextAlignmentCommand(WksWnd& window);

void SortCommand(WksWnd& window);
void StatisticsCommand(WksWnd& window);
void TransformCommand(WksWnd& window);

}  // namespace varnholt::worksheet
