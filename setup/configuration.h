// What is set up once the files are in place: the INI files, the registration and the program group.
#pragma once

#include "setup/installation.h"

namespace varnholt::setup {

// Stops at the first step that fails. What was changed until then stays.
bool ConfigureInstall(Installation& run);

}  // namespace varnholt::setup
