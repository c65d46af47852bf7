// The worksheet's menu bar and accelerators, which the host installs, and what their commands do.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// Enters the menu resource, and answers the accelerator table.
HACCEL CreateMenuResources();

// Serves WM_INITMENUPOPUP.
void EnableMenuItems(WksWnd& window, const Message& message);

// Does nothing for a command that is not the worksheet's.
void RunCommand(WksWnd& window, uint16_t id);

// Both first end a mark that Shift still stretches, as releasing Shift would: an accelerator such as
// Shift+Del comes while Shift is held, and its command is offered and run on the mark as it stands.

}  // namespace varnholt::worksheet
