/*
 * Runs the export file dialog and picks the output processor for a file name. Both entries look up
 * the calling task's instance first, for the window that owns their dialogs, and answer
 * kExportNotChosen without one. The dialog's filters, the match by extension and the list that the
 * user picks from are all built from the process registry, in its order, so a position in that
 * list serves as a registry index.
 */
#include "imaging/export_dialogs.h"

#include "imaging/messages.h"
#include "imaging/process.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"
#include "platform/windowing/file_dialogs.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/locator.h"

namespace varnholt::imaging {
namespace {

constexpr char kModule[] = "kiexport";
constexpr uint16_t kSelectedOnlyBox = 1049;
constexpr uint16_t kTypeList = 100;
constexpr uint16_t kFileNameStatic = 101;

// With the extensions bmp and wmf, the first filter ends up as "*.bmp;*.wmf" and each processor
// gets one of its own after it. The reference to the first filter's patterns is taken anew on each
// turn, because push_back may move the filters.
std::vector<FileFilter> BuildExportFilter(const OpRegistry& registry) {
    std::vector<FileFilter> filters = {{"All Recognized Types", ""}};
    for (const OpRegistryEntry& entry : registry) {
        const std::string pattern = FormatText("*.%s", entry.identity.extension);
        std::string& all = filters.front().patterns;
        all += all.empty() ? pattern : ";" + pattern;
        filters.push_back({FormatText("%s (%s)", entry.identity.name, pattern), pattern});
    }
    filters.push_back({"All Types (*.*)", "*.*"});
    return filters;
}

LRESULT ExportDlgHook(const Message& message, ExportFileRequest& request) {
    const HWND dialog = message.window;
    if (message.id == WM_INITDIALOG) {
        CheckDlgButton(dialog, kSelectedOnlyBox, request.selected_only);
        PlaceWindow(GetParent(dialog), dialog);
        return true;
    }
    if (message.id != WM_COMMAND) return false;
    switch (message.wparam) {
        case kSelectedOnlyBox:
            // Stored at every click, so the request keeps the latest setting even when the dialog
            // is then cancelled.
            request.selected_only = IsDlgButtonChecked(dialog, kSelectedOnlyBox);
            return true;
        case kFileDialogHelp: ShowHelp(dialog, kHelpFile); return true;
        default: return false;
    }
}

// Answers an index only for exactly one match. Two processors that share an extension are treated
// like none at all, and FindOpForFile then asks the user.
std::optional<size_t> OnlyProcessorFor(const OpRegistry& registry, std::string_view extension) {
    const auto matches = [&](const OpRegistryEntry& entry) {
        return EqualsIgnoreCase(entry.identity.extension, extension);
    };
    if (std::ranges::count_if(registry, matches) != 1) return std::nullopt;
    return std::ranges::find_if(registry, matches) - registry.begin();
}

// The names go in registry order, which is what lets the caller use the answer as a registry
// index.
std::optional<size_t> AskForProcessor(const OpRegistry& registry, HWND owner, std::string_view file_name) {
    std::vector<std::string> names;
    for (const OpRegistryEntry& entry : registry) names.emplace_back(entry.identity.name);
    return AskFileType({"EXPTYPEDLG", "Export File Types", kFileNameStatic, kTypeList}, owner, file_name,
                       names);
}

}  // namespace

int16_t ExportFileDialog(const char* title, ExportFileRequest& request) {
    const std::shared_ptr<ImaInstance> instance = FindTaskInstance();
    if (!instance) {
        FailInternally(kModule);
        return kExportNotChosen;
    }
    // Cleared before the dialog opens, so that a cancelled or failed one leaves no earlier name
    // behind.
    SetField(request.file_name, "");
    OPENFILENAME dialog{.instance = LibraryInstance(),
                        .owner = instance->owner,
                        .template_name = "IMAEXPORTDLG",
                        .title = title ? title : "Export",
                        .filters = BuildExportFilter(ThisProcess().registry),
                        .flags = OFN_SHOWHELP | OFN_OVERWRITEPROMPT,
                        .extra = CheckBox(kSelectedOnlyBox, "&Selected objects only"),
                        .hook = [&](const Message& message) { return ExportDlgHook(message, request); }};
    if (GetSaveFileName(dialog)) {
        SetField(request.file_name, dialog.files.front());
        return kExportChosen;
    }
    // The error is zero when the user has merely cancelled, so only a real failure is reported.
    if (const uint32_t error = CommDlgExtendedError())
        FailWith(kModule, kCommonDialogFailed, kFailingWarning, error);
    return kExportNotChosen;
}

int16_t FindOpForFile(std::string_view file_name, int16_t& index) {
    const std::shared_ptr<ImaInstance> instance = FindTaskInstance();
    if (!instance) {
        FailInternally(kModule);
        return kExportNotChosen;
    }
    const OpRegistry& registry = ThisProcess().registry;
    std::optional<size_t> chosen = OnlyProcessorFor(registry, ExtensionOf(file_name));
    if (!chosen) chosen = AskForProcessor(registry, instance->owner, file_name);
    if (!chosen) return kExportNotChosen;
    // The caller's index is written only on success and keeps its value otherwise.
    index = *chosen;
    return kExportChosen;
}

}  // namespace varnholt::imaging
