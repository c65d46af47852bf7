// What the keyboard does in the grid.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

void OnGridKeyDown(WksWnd& window, uint16_t key, int repeats);
void OnGridKeyUp(WksWnd& window, uint16_t key);

// A character starts an entry for the active cell.
void OnGridCharacter(WksWnd& window, const Message& message);

}  // namespace varnholt::worksheet
