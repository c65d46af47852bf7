// Chooses and loads the import filters of a caller's profile, which is read afresh each time. It reports
// under an identity of its own. What answers nothing has been reported, or was cancelled.
#pragma once

#include <optional>

#include "runtime/plugin_binding.h"
#include "runtime/reporter.h"
#include "varnholt/import.h"
#include "worksheet/files/filter_list.h"
#include "worksheet/shell/caller.h"

namespace varnholt::worksheet {

// Unloaded with this object.
struct LoadedFilter {
    PluginLibrary<SheetImportEntryTable> library;
    PluginInstance instance;
};

class ImportLoader {
  public:
    explicit ImportLoader(const WksCallerInstance& caller) : caller_(caller) {}

    std::vector<ImportFilterEntry> ListImportFilters() const;

    // The full paths of the files that the user chooses.
    std::vector<std::string> ImportOpenDialog(std::string_view title) const;

    // Both answer the path of a library. The first asks only when the file's extension does not decide.
    std::optional<std::string> ChooseImportFilter(std::string_view file) const;
    std::optional<std::string> AskImportFileType(std::string_view file) const;

    std::optional<LoadedFilter> LoadImportFilter(std::string_view library_path) const;

  private:
    std::optional<std::string> AskAmong(std::span<const ImportFilterEntry> filters,
                                        std::string_view file) const;
    std::optional<std::string> Locate(const ImportFilterEntry& filter) const;
    void ReportLoaderMessage(ReportSite site, uint16_t string_id, const char* text = nullptr,
                             uint16_t flags = kFailingError) const;

    const WksCallerInstance& caller_;
};

}  // namespace varnholt::worksheet
