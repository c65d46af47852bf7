// Which files go where for each type of installation, and whether there is room for them.
#pragma once

#include "setup/installation.h"

namespace varnholt::setup {

// False, after a warning, when a system file must be replaced and cannot be.
bool BuildCopyList(Installation& run);

// The drives that lack room, each with the bytes it needs; empty when there is enough.
std::string CheckDiskSpace(Installation& run);

}  // namespace varnholt::setup
