// Starting the window system and taking messages from it.
#pragma once

#include <optional>

#include "platform/windowing/window.h"

namespace platform {

// Keeps all windows off the screen, also when there is a display. Call it before any window or font is used.
void UseOffscreenDisplay();

// Starts the window system and answers whether a person can see its windows.
bool HasDisplay();

// Dispatches messages until PostQuitMessage, and answers its code.
int RunMessageLoop();
void PostQuitMessage(int exit_code);

// The code of a quit message that has been posted and not yet ended a loop. It is then taken.
std::optional<int> TakeQuitMessage();

// Dispatches the messages that are waiting. With a window, input for any other top-level window is dropped
// and the posted messages and timers of other windows wait. Each call touches the window system, so a loop
// that runs often paces itself.
void DispatchWaitingMessages(HWND only = {});

// Waits until there is a message to dispatch and dispatches it.
void WaitMessage();

}  // namespace platform
