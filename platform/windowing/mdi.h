// Document windows inside a frame. The frame creates a child of class "mdiclient" and sends it the WM_MDI
// messages.
#pragma once

#include <vector>

#include "platform/windowing/window.h"

namespace platform {

struct MDICREATESTRUCT {
    HINSTANCE instance{};
    std::string_view class_name;
    std::string_view title;
    std::optional<RECT> rect;
    uint32_t style = 0;
    LPARAM parameter = 0;
};

// Keeps the client filling the frame, and hands the focus to the active child.
LRESULT DefFrameProc(const Message& message, HWND client);

// Closes through the client, and lets SC_MINIMIZE happen.
LRESULT DefMDIChildProc(const Message& message);

// The oldest first.
std::vector<HWND> GetMdiChildren(HWND client);

void CascadeChildWindows(HWND client);
void TileChildWindows(HWND client);

}  // namespace platform
