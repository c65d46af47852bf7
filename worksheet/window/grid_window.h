// The window class WksClient: the grid that fills a document window.
#pragma once

#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

bool RegisterGridClass();

// Makes the grid of a document window, with its edit line and reference box.
bool CreateWksClient(WksWnd& window);

// Has it fill the document window.
void FitWksClient(WksWnd& window);

extern "C" LRESULT WKSWNDPROC(const Message& message);

}  // namespace varnholt::worksheet
