// The entries that the tables of both families start with.
#pragma once

#include "varnholt/import.h"

namespace varnholt {

HostCallbackTable CommonImportEntries(PluginInfoEntry* info_export);

}  // namespace varnholt
