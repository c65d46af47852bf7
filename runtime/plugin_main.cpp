// The start-up and exit calls of a plug-in. A library that is not built on the frame defines its own.

#include "runtime/boundary.h"
#include "runtime/plugin_frame.h"

platform::BOOL LibMain(platform::HINSTANCE instance) {
    return varnholt::Guarded([&] { return varnholt::InitLibrary(instance); });
}

platform::BOOL WEP() { return varnholt::ExitLibrary(); }
