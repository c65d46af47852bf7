/*
 * Takes a caller from its profile's list of filters to a loaded filter that is ready to import. An
 * entry is chosen by the file's extension or by asking, its library is located, and the resulting
 * path is what LoadImportFilter expects. Failures are reported at the step where they occur and
 * then answered with nothing, so a caller should not report them again. The list is read anew for
 * each choice, and the loader keeps only a reference to the caller instance, which must outlive
 * it.
 */
#include "worksheet/files/import_loader.h"

#include "runtime/boundary.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/format_text.h"
#include "runtime/locator.h"
#include "runtime/module.h"
#include "worksheet/shell/strings.h"

namespace varnholt::worksheet {
namespace {

constexpr char kModule[] = "vliload";
constexpr uint16_t kPluginId = 50;
constexpr uint16_t kFamilyCode = 8;

enum : uint16_t { kTypeList = 101, kTypeFileName = 102 };

// Meant for failures only: every result but the two named here, kBound included, would be called
// incompatible.
uint16_t MessageOf(BindResult failure) {
    if (failure == BindResult::kCannotLoad) return IDS_LOADER_CANNOT_LOAD;
    return failure == BindResult::kNoExport ? IDS_LOADER_NO_EXPORT : IDS_LOADER_INCOMPATIBLE;
}

LRESULT CentreOverParent(const Message& message) {
    if (message.id != WM_INITDIALOG) return 0;
    PlaceWindow(GetParent(message.window), message.window);
    return 1;
}

}  // namespace

std::vector<ImportFilterEntry> ImportLoader::ListImportFilters() const {
    return Guarded(
        [&] {
            auto filters = ReadFilterList(LoadModuleString(IDS_FILTER_SECTION), caller_.profile_path);
            // An empty list has been reported by the time it is returned, here or in the failure
            // handler below, so those who receive one simply stop.
            if (filters.empty()) ReportLoaderMessage(kModule, IDS_LOADER_NO_FILTERS);
            return filters;
        },
        [&](Failure) {
            ReportLoaderMessage(kModule, IDS_LOADER_NO_MEMORY);
            return std::vector<ImportFilterEntry>();
        });
}

std::vector<std::string> ImportLoader::ImportOpenDialog(std::string_view title) const {
    const std::vector<ImportFilterEntry> filters = ListImportFilters();
    // The dialog takes its default extension from the first filter, so the list must not be empty
    // beyond this point.
    if (filters.empty()) return {};
    OPENFILENAME request{.instance = LibraryInstance(),
                         .owner = caller_.dialog_owner,
                         .template_name = "VLIMULTIFILEOPENORD",
                         .title = std::string(title),
                         .filters = FileTypesOf(filters),
                         .default_extension = filters[0].extension,
                         .flags = OFN_ALLOWMULTISELECT,
                         .hook = CentreOverParent};
    if (GetOpenFileName(request)) return std::move(request.files);
    // The dialog also answers false when the user cancels. The error code is then zero, and an
    // empty list is returned without a report.
    if (const uint32_t error = CommDlgExtendedError()) {
        const std::string text = FormatText(LoadModuleString(IDS_LOADER_DIALOG_ERROR), error);
        ReportLoaderMessage(kModule, IDS_LOADER_DIALOG_ERROR, text.c_str(), MSG_WARNING);
    }
    return {};
}

std::optional<std::string> ImportLoader::ChooseImportFilter(std::string_view file) const {
    const std::vector<ImportFilterEntry> filters = ListImportFilters();
    // The pointer leads into the local list, so the list has to live until Locate has made a path
    // of its own from the entry.
    const ImportFilterEntry* filter = FilterByExtension(filters, file);
    // No match, or more than one, leads to the question. With two filters for "txt" the user
    // decides.
    return filter ? Locate(*filter) : AskAmong(filters, file);
}

std::optional<std::string> ImportLoader::AskImportFileType(std::string_view file) const {
    return AskAmong(ListImportFilters(), file);
}

std::optional<LoadedFilter> ImportLoader::LoadImportFilter(std::string_view library_path) const {
    // Members are destroyed in reverse order, so the instance goes before the library whose code
    // it needs. This also holds on the early returns below.
    LoadedFilter filter;
    const BindResult result = filter.library.Bind(library_path, kSheetImportExport, kSheetImportVersion);
    if (result != BindResult::kBound) {
        ReportLoaderMessage(kModule, MessageOf(result));
        return std::nullopt;
    }
    // The table can be used only after Bind has succeeded. The names are passed as pointers into
    // the caller's strings, not as copies made here.
    filter.instance = CreateInstance(filter.library.table(),
                                     {kSheetImportVersion, caller_.instance, caller_.application_name.c_str(),
                                      caller_.profile_path.c_str(), caller_.callback, caller_.dialog_owner});
    if (filter.instance) return filter;
    ReportLoaderMessage(kModule, IDS_LOADER_NO_INSTANCE);
    return std::nullopt;
}

std::optional<std::string> ImportLoader::AskAmong(std::span<const ImportFilterEntry> filters,
                                                  std::string_view file) const {
    if (filters.empty()) return std::nullopt;
    std::vector<std::string> types;
    // The descriptions keep the order of the filters, so the index that is chosen can be used on
    // the list directly.
    for (const ImportFilterEntry& filter : filters) types.push_back(filter.description);
    const auto chosen = AskFileType({"VLITYPEDLG", "Import File Types", kTypeFileName, kTypeList},
                                    caller_.dialog_owner, file, types);
    // No choice means that the user cancelled, which is not reported.
    return chosen ? Locate(filters[*chosen]) : std::nullopt;
}

std::optional<std::string> ImportLoader::Locate(const ImportFilterEntry& filter) const {
    std::optional<std::string> path = LocateFile(LibraryInstance(), filter.library);
    if (!path) ReportLoaderMessage(kModule, IDS_LOADER_NO_FILTER_FILE);
    return path;
}

void ImportLoader::ReportLoaderMessage(ReportSite site, uint16_t string_id, const char* text,
                                       uint16_t flags) const {
    const Reporter reporter{caller_.callback,
                            kPluginId,
                            kFamilyCode,
                            caller_.instance,
                            caller_.application_name.c_str(),
                            LoadModuleString(IDS_LOADER_HELP)};
    reporter.Report(site, string_id, text, flags);
}

}  // namespace varnholt::worksheet
