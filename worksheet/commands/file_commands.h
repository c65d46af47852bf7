// The commands of the worksheet's menu that move cells to and from files and the clipboard.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// Open replaces the document's cells; Merge adds to them at the active cell.
void OpenCommand(WksWnd& window);
void MergeCommand(WksWnd& window);

void SaveFileCommand(WksWnd& window);
void SaveAsCommand(WksWnd& window);

void CopyCommand(WksWnd& window);
void CutCommand(WksWnd& window);

// Both can be undone.
void PasteCommand(WksWnd& window);
void PasteSpecialCommand(WksWnd& window);

}  // namespace varnholt::worksheet
