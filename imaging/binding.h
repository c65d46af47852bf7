// Finds and loads a library that this one works through, and reports the step that fails.
#pragma once

#include "imaging/messages.h"
#include "runtime/locator.h"
#include "runtime/plugin_binding.h"

namespace varnholt::imaging {

template <typename Table>
bool BindLibrary(ReportSite site, PluginLibrary<Table>& library, std::string_view file_name,
                 const char* info_export, uint16_t version) {
    const std::optional<std::string> path = LocateFile(LibraryInstance(), file_name);
    if (!path) return FailWith(site, kCannotFind, kFailingError, file_name);
    switch (library.Bind(*path, info_export, version)) {
        case BindResult::kBound: return true;
        case BindResult::kCannotLoad: return FailWith(site, kCannotLoad, kFailingError, *path);
        default: return FailWith(site, kIncompatibleVersion, kFailingError, file_name);
    }
}

}  // namespace varnholt::imaging
