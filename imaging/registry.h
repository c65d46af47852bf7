// The output processors that the profile names. A processor's library stays loaded while anybody holds it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/plugin_binding.h"
#include "varnholt/imaging.h"

namespace varnholt::imaging {

using OpLibrary = PluginLibrary<OpEntryTable>;

struct OpRegistryEntry {
    OpIdentity identity;
    std::string library_name;  // Not cut, as that of the identity is.
    bool native = false;
    std::weak_ptr<OpLibrary> library;
};

// The native processor comes first.
using OpRegistry = std::vector<OpRegistryEntry>;

// Empty, after a report, when the section is empty or has a bad entry.
OpRegistry LoadOpRegistry(const std::string& profile_path);

// Null after a report.
std::shared_ptr<OpLibrary> LoadOutputProcessor(int index);

int16_t GetOpCount();
bool GetOpInfo(int16_t index, OpDescriptor& descriptor);

}  // namespace varnholt::imaging
