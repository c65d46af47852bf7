// The window class WksDoc: the MDI child that shows a document. It keeps the host informed of its life, and
// carries out the menu's commands.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// Makes the library's window classes and its menu, the first time, and answers the accelerator table. 0 after
// a report.
HACCEL RegisterWindowClasses();

// In the MDI client of the document's caller. `rect` may be null. 0 when it cannot be made.
HWND DocWindowCreate(const WksDoc& document, uint32_t style, const RECT* rect);

// Neither asks about saving.
void DocWindowDestroy(WksWnd& window);
void DestroyWindowsOf(const WksDoc& document);

extern "C" LRESULT WKSDOCWNDPROC(const Message& message);

}  // namespace varnholt::worksheet
