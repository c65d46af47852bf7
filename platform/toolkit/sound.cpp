// MMSYSTEM.DLL: plays a sound file through one of the desktop's players, without waiting for it.

#include "platform/kernel/files.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"
#include "platform/toolkit/tasks.h"

using namespace platform;

BOOL LibMain(HINSTANCE /*instance*/) { return true; }

BOOL WEP() { return true; }

extern "C" BOOL SNDPLAYSOUND(const char* file, uint16_t /*flags*/) try {
    if (!file || !FileExists(file)) return false;
    for (const char* name : {"paplay", "aplay"}) {
        if (const auto player = SearchPath(name))
            return toolkit::WinExec({*player, FullPath(file)}).error == 0;
    }
    return false;
} catch (...) {
    return false;
}
