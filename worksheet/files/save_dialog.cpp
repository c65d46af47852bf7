#include "worksheet/files/save_dialog.h"

#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"
#include "platform/windowing/file_dialogs.h"
#include "runtime/module.h"
#include "worksheet/files/filter_list.h"
#include "worksheet/shell/dialogs.h"
#include "worksheet/shell/report.h"
#include "worksheet/shell/strings.h"

namespace varnholt::worksheet {
namespace {

constexpr uint16_t kSaveDialog = 10171;

enum : uint16_t { kBackupBox = 104, kCommaButton = 127, kSpaceButton, kQuoteBox, kOptionsGroup };

constexpr struct {
    uint16_t control;
    uint16_t option;
} kOptionControls[] = {{kCommaButton, kSaveCommas},
                       {kSpaceButton, kSaveSpaces},
                       {kBackupBox, kSaveBackup},
                       {kQuoteBox, kSaveQuotes}};

// The places in the list of types.
enum { kAsciiItem, kSylkItem };

DialogItem OptionControls() {
    const DialogItem ascii_options =
        Row({RadioButton(kCommaButton, "&Comma delimit"), RadioButton(kSpaceButton, "&Space delimit"),
             CheckBox(kQuoteBox, "&Quote text strings")});
    return Column({CheckBox(kBackupBox, "&Backup File"), Group("Options", {ascii_options}, kOptionsGroup)});
}

std::string ReplaceExtension(std::string_view name, std::string_view extension) {
    return std::string(WithoutExtension(name)).append(extension);
}

std::string ReplaceExtension(std::string_view name, DataFileType type) {
    return ReplaceExtension(name, ExtensionFor(type));
}

// An ASCII file reads back under every name that the readers of the two kinds of file saved as ASCII take,
// ASCII data and delimited text, as the profile lists them.
std::vector<FileFilter> SaveFilters(const WksCallerInstance& caller) {
    FileFilter ascii{"ASCII Files (*.DAT)", "*.DAT"};
    constexpr std::string_view kReadAsAscii[] = {"DAT", "TXT"};
    const std::vector<ImportFilterEntry> filters =
        ReadFilterList(LoadModuleString(IDS_FILTER_SECTION), caller.profile_path);
    for (const std::string& extension : ExtensionsReadAlike(filters, kReadAsAscii)) {
        if (!EqualsIgnoreCase(extension, "DAT")) ascii.patterns += ";*." + ToUpper(extension);
    }
    return {ascii, {"SYLK Files (*.SLK)", "*.SLK"}};
}

int ChosenItem(HWND dialog) { return GetListSelection(GetDlgItem(dialog, kFileDialogTypes)); }

void EnableAsciiOptions(HWND dialog) {
    for (uint16_t id = kCommaButton; id <= kOptionsGroup; ++id)
        EnableDlgItem(dialog, id, ChosenItem(dialog) == kAsciiItem);
}

void ShowOptions(HWND dialog, uint16_t options) {
    CheckRadioButton(dialog, kCommaButton, kSpaceButton, options & kSaveCommas ? kCommaButton : kSpaceButton);
    CheckDlgButton(dialog, kBackupBox, options & kSaveBackup);
    CheckDlgButton(dialog, kQuoteBox, options & kSaveQuotes);
    EnableAsciiOptions(dialog);
}

void TakeOptions(HWND dialog, uint16_t& options) {
    for (const auto [control, option] : kOptionControls) {
        options = IsDlgButtonChecked(dialog, control) ? options | option : options & ~option;
    }
}

// A name keeps an extension that the type reads back under, in lower case.
void FollowType(HWND dialog, OPENFILENAME& request) {
    const std::string name = GetDlgItemText(dialog, kFileDialogName);
    const int item = ChosenItem(dialog);
    const DataFileType type = item == kSylkItem ? kSylkFile : kAsciiFile;
    request.default_extension = ExtensionFor(type).substr(1);
    const bool keeps = item >= 0 && request.filters.at(item).NamesExtensionOf(name);
    if (!name.empty()) {
        SetDlgItemText(
            dialog, kFileDialogName,
            keeps ? ReplaceExtension(name, "." + ToLower(ExtensionOf(name))) : ReplaceExtension(name, type));
    }
    EnableAsciiOptions(dialog);
}

LRESULT FILESAVEHOOK(const Message& message, const WksCallerInstance& caller, OPENFILENAME& request,
                     uint16_t& options) {
    if (message.id == WM_INITDIALOG) ShowOptions(message.window, options);
    if (message.id == WM_COMMAND && message.wparam == IDOK) TakeOptions(message.window, options);
    if (message.id == WM_COMMAND && message.wparam == kFileDialogTypes &&
        NotificationOf(message) == CBN_SELCHANGE) {
        FollowType(message.window, request);
    }
    return DialogColours(caller, message);
}

}  // namespace

// For a host's own dialog that opens several files: it is centred and coloured as the worksheet's dialogs are
// for the caller of the running task. The dialog's list of files grows by itself.
extern "C" LRESULT FILEOPENHOOK(const Message& message) {
    return Reported("wksfidlg", [&] {
        const std::shared_ptr<WksCallerInstance> caller = CallerOfCurrentTask();
        return caller ? DialogColours(*caller, message) : LRESULT{0};
    });
}

std::string_view ExtensionFor(DataFileType type) { return type == kSylkFile ? ".slk" : ".dat"; }

std::optional<SaveChoice> SaveAsDialog(const WksCallerInstance& caller, HWND owner,
                                       const SaveChoice& proposal) {
    uint16_t options = proposal.options;
    const std::string name = ToLower(ReplaceExtension(FileNameOf(proposal.path), proposal.type));
    OPENFILENAME request{.instance = LibraryInstance(),
                         .owner = owner,
                         .template_name = std::to_string(kSaveDialog),
                         .title = "Save As",
                         .filters = SaveFilters(caller),
                         .filter_index = 1 + (proposal.type == kSylkFile ? kSylkItem : kAsciiItem),
                         .type_label = "Save File as &Type:",
                         .default_extension = std::string(ExtensionFor(proposal.type).substr(1)),
                         .flags = OFN_OVERWRITEPROMPT,
                         .extra = OptionControls(),
                         .files = {std::string(DirectoryOf(proposal.path)) + name}};
    request.hook = [&](const Message& message) {
        return Reported("wksfidlg", [&] { return FILESAVEHOOK(message, caller, request, options); });
    };
    const ModalNotice notice(owner, kSaveDialog);
    if (!GetSaveFileName(request)) return std::nullopt;
    return SaveChoice{request.files.at(0), request.filter_index == 1 + kSylkItem ? kSylkFile : kAsciiFile,
                      options};
}

}  // namespace varnholt::worksheet
