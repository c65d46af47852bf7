// Which files go where for each type of installation, and whether there is room for them.
#pragma once

#include "setup/installation.h"

namespace varnholt::setup {

// False, after a warning, when a system file must be replaced and cannot be.
bool BuildCopyList(Installation& run);

// The bytes that the copy still needs. The list STP_NEEDS then has them for each drive, A to Z.
int64_t CheckDiskSpace(Installation& run);

// The drives that lack room, each with the bytes it needs, as far as a line holds them.
std::string ShortageText(Installation& run);

}  // namespace varnholt::setup
