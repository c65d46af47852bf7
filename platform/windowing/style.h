// Inside the platform layer: the style of the standard controls.
#pragma once

namespace platform {

// Sets the application's style to the desktop's, with scroll bars that are drawn on the calling thread.
void UseCallingThreadStyle();

}  // namespace platform
