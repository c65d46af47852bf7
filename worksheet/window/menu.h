// The worksheet's menu bar and accelerators, which the host installs, and what their commands do.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// Enters the menu resource, and answers the accelerator table.
HACCEL CreateMenuResources();

// Serves WM_INITMENUPOPUP.
void EnableMenuItems(const WksWnd& window, const Message& message);

// Does nothing for a command that is not the worksheet's.
void RunCommand(WksWnd& window, uint16_t id);

}  // namespace varnholt::worksheet
