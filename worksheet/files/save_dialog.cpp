/*
 * Asks for a name, a type and the save options, and gives them back as a SaveChoice. SaveAsDialog
 * fills a request from the proposal and passes the dialog's messages to a SaveHook, which shares
 * that request: it puts in the list of types and the check on names, and changes the default
 * extension when another type is chosen. The options live in the hook while the dialog runs, and
 * are read from it only after the dialog has been accepted.
 */
#include "worksheet/files/save_dialog.h"

#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"
#include "platform/windowing/file_dialogs.h"
#include "runtime/module.h"
#include "worksheet/files/save_types.h"
#include "worksheet/shell/dialogs.h"
#include "worksheet/shell/report.h"
#include "worksheet/shell/strings.h"

namespace varnholt::worksheet {
namespace {

constexpr uint16_t kSaveDialog = 10171;

enum : uint16_t {
    kBackupBox = 104,
    kCommaButton = 127,
    kSpaceButton,
    kQuoteBox,
    kOptionsGroup,
    kTabButton,
};

constexpr uint16_t kDelimiterButtons[] = {kCommaButton, kSpaceButton, kTabButton};
// The backup box is not among these, since a backup may be kept for either type and the box stays
// enabled.
constexpr uint16_t kLayoutControls[] = {kCommaButton, kSpaceButton, kTabButton, kQuoteBox, kOptionsGroup};

// The places in the list of types.
enum { kAsciiItem, kSylkItem };

DialogItem OptionControls() {
    const DialogItem ascii_options =
        Row({RadioButton(kCommaButton, "&Comma delimit"), RadioButton(kSpaceButton, "&Space delimit"),
             RadioButton(kTabButton, "T&ab delimit"), CheckBox(kQuoteBox, "&Quote text strings")});
    return Column({CheckBox(kBackupBox, "&Backup File"), Group("Options", {ascii_options}, kOptionsGroup)});
}

std::string ReplaceExtension(std::string_view name, std::string_view extension) {
    return std::string(WithoutExtension(name)).append(extension);
}

std::string ReplaceExtension(std::string_view name, DataFileType type) {
    return ReplaceExtension(name, ExtensionFor(type));
}

int ChosenItem(HWND dialog) { return GetListSelection(GetDlgItem(dialog, kFileDialogTypes)); }

// No selection, which is a negative item, counts as ASCII.
DataFileType TypeOfItem(int item) { return item == kSylkItem ? kSylkFile : kAsciiFile; }

// The options of an ASCII file are the person's to choose, except for a name that the reader of delimited
// text takes: the dialog then shows how that name is written, and keeps the person's choice for another.
class SaveHook {
  public:
    // The refusal captures this object, so it must not be copied or moved, and must exist for as
    // long as the request is used.
    SaveHook(const WksCallerInstance& caller, OPENFILENAME& request, uint16_t options)
        : caller_(caller), request_(request), filters_(ImportFiltersOf(caller)), options_(options) {
        request_.filters = SaveFilters(filters_);
        request_.refusal = [this](std::string_view path, int filter_index) {
            // The request counts filters from 1 and the list counts from 0: filter_index 2 is item
            // 1, SYLK.
            return ForeignNameRefusal(path, TypeOfItem(filter_index - 1), filters_);
        };
    }

    uint16_t options() const { return options_; }

    LRESULT operator()(const Message& message) {
        if (message.id == WM_INITDIALOG) ShowOptions(message.window);
        if (message.id == WM_COMMAND) Command(message);
        return DialogColours(caller_, message);
    }

  private:
    void Command(const Message& message) {
        const HWND dialog = message.window;
        if (message.wparam == IDOK) return TakeOptions(dialog);
        if (message.wparam == kFileDialogTypes && NotificationOf(message) == CBN_SELCHANGE)
            return FollowType(dialog);
        if (message.wparam == kFileDialogName && NotificationOf(message) == EN_CHANGE)
            return ShowLayout(dialog);
    }

    void ShowOptions(HWND dialog) {
        CheckDlgButton(dialog, kBackupBox, options_ & kSaveBackup);
        // These controls must be set before ShowLayout, which reads them back into options_
        // through TakeLayout. With kSaveCommas clear, the space button is checked.
        ShowAsciiOptions(dialog, {options_ & kSaveCommas ? ',' : ' ', (options_ & kSaveQuotes) != 0});
        ShowLayout(dialog);
    }

    void ShowAsciiOptions(HWND dialog, AsciiOptions shown) const {
        const uint16_t checked = shown.delimiter == ','   ? kCommaButton
                                 : shown.delimiter == ' ' ? kSpaceButton
                                                          : kTabButton;
        for (const uint16_t button : kDelimiterButtons) CheckDlgButton(dialog, button, button == checked);
        CheckDlgButton(dialog, kQuoteBox, shown.quotes);
    }

    void Take(HWND dialog, uint16_t control, uint16_t option) {
        options_ = IsDlgButtonChecked(dialog, control) ? options_ | option : options_ & ~option;
    }

    // The controls show the person's choice while they are enabled.
    void TakeLayout(HWND dialog) {
        // While the name decides the layout, the controls show that layout, and reading them would
        // overwrite the person's choice.
        if (laid_out_by_name_) return;
        Take(dialog, kCommaButton, kSaveCommas);
        Take(dialog, kSpaceButton, kSaveSpaces);
        Take(dialog, kQuoteBox, kSaveQuotes);
    }

    void TakeOptions(HWND dialog) {
        TakeLayout(dialog);
        Take(dialog, kBackupBox, kSaveBackup);
    }

    // Brings the controls in step with the name and the type. Typing data.csv first takes the
    // person's choice, then shows commas and quotes and disables the controls. Changing to a name
    // that decides nothing finds laid_out_by_name_ still set, so the controls are not read and
    // options_ gives the earlier choice back.
    void ShowLayout(HWND dialog) {
        const std::string name = GetDlgItemText(dialog, kFileDialogName);
        const std::optional<AsciiOptions> by_name = LayoutByName(name, filters_);
        TakeLayout(dialog);
        if (by_name || laid_out_by_name_) ShowAsciiOptions(dialog, AsciiLayout(name, options_, filters_));
        // Changed only now, because the steps above need to know how the controls were filled last
        // time.
        laid_out_by_name_ = by_name.has_value();
        // SYLK has no delimiters or quotes to choose, so its item disables these controls too. The
        // tab button is never enabled: it only shows what a name has decided.
        const bool chosen = ChosenItem(dialog) == kAsciiItem && !laid_out_by_name_;
        for (const uint16_t control : kLayoutControls)
            EnableDlgItem(dialog, control, chosen && control != kTabButton);
    }

    // A name keeps an extension that the type reads back under, in lower case.
    void FollowType(HWND dialog) {
        const std::string name = GetDlgItemText(dialog, kFileDialogName);
        const int item = ChosenItem(dialog);
        const DataFileType type = TypeOfItem(item);
        request_.default_extension = ExtensionFor(type).substr(1);
        // With nothing selected the item is negative, and at() would throw.
        const bool keeps = item >= 0 && request_.filters.at(item).NamesExtensionOf(name);
        if (!name.empty()) {
            // With ASCII chosen, SHEET.TXT becomes SHEET.txt if that type's filter has TXT; with
            // SYLK chosen and no such extension in its filter, it becomes SHEET.slk.
            SetDlgItemText(dialog, kFileDialogName,
                           keeps ? ReplaceExtension(name, "." + ToLower(ExtensionOf(name)))
                                 : ReplaceExtension(name, type));
        }
        // Needed for an empty name as well, because the type alone can enable or disable the
        // controls.
        ShowLayout(dialog);
    }

    const WksCallerInstance& caller_;
    OPENFILENAME& request_;
    // Read once, so that the list of types, the refusals and the layouts agree for the whole
    // dialog.
    std::vector<ImportFilterEntry> filters_;
    uint16_t options_;
    bool laid_out_by_name_ = false;
};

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
    // Only the file's name is put in lower case, and the directory stays as given: SHEET.TXT
    // proposed as ASCII shows as sheet.dat.
    const std::string name = ToLower(ReplaceExtension(FileNameOf(proposal.path), proposal.type));
    OPENFILENAME request{.instance = LibraryInstance(),
                         .owner = owner,
                         .template_name = std::to_string(kSaveDialog),
                         .title = "Save As",
                         .filter_index = 1 + (proposal.type == kSylkFile ? kSylkItem : kAsciiItem),
                         .type_label = "Save File as &Type:",
                         .default_extension = std::string(ExtensionFor(proposal.type).substr(1)),
                         .flags = OFN_OVERWRITEPROMPT,
                         .extra = OptionControls(),
                         .files = {std::string(DirectoryOf(proposal.path)) + name}};
    // Built before the dialog runs, since it adds the filters and the refusal to the request. The
    // request's functions refer to it, so it has to stay alive until GetSaveFileName returns.
    SaveHook save_hook(caller, request, proposal.options);
    request.hook = [&](const Message& message) {
        return Reported("wksfidlg", [&] { return save_hook(message); });
    };
    const ModalNotice notice(owner, kSaveDialog);
    if (!GetSaveFileName(request)) return std::nullopt;
    return SaveChoice{request.files.at(0), TypeOfItem(request.filter_index - 1), save_hook.options()};
}

}  // namespace varnholt::worksheet
