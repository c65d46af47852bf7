/*
 * Hands the program's own path to SetupMain, or prints an error and returns 1 without a display.
 */
#include <iostream>

#include "platform/kernel/modules.h"
#include "platform/windowing/message_loop.h"
#include "setup/setup_flow.h"

int main() {
    if (platform::HasDisplay())
        return varnholt::setup::SetupMain(platform::GetModuleFileName(platform::GetProgramModule()));
    std::cerr << "VLSETUP: there is no display to show its dialogs on\n";
    return 1;
}
