// A document window that shows a drawing, fitted to its size.
#pragma once

#include "host/imaging.h"

namespace varnholt::host {

// The commands that the frame passes on to the view.
enum : uint16_t { IDM_EXPORT = 300, IDM_PRINT };

// The client and the imaging library must outlive the window.
HWND CreateDrawingView(HWND mdi_client, Client& client, const Imaging& imaging, const std::string& path,
                       Artwork artwork, bool maximized);

bool IsDrawingView(HWND window);

}  // namespace varnholt::host
