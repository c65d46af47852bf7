/*
 * Runs Qt's file dialog as a window of the message system, so that a hook can reach its name edit,
 * type list, type label and Help button by id. Run adds the window, Build puts the Qt widget into
 * it, adopts those controls and proposes a name, and messages then come in through Handle. OK goes
 * to TakeChoice first, which checks the paths read from the name edit and writes them into the
 * request; the hook hears of it after that. The request is the caller's, and its files and filter
 * index change only once a choice has passed all checks.
 */
#include "platform/windowing/file_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"
#include "platform/windowing/dialog_frame.h"

namespace platform {
namespace {

constexpr uint32_t CDERR_DIALOGFAILURE = 0xFFFF;

uint32_t extended_error = 0;

// Keeps the order of the filters, so that an index into one list fits the other. "Text" with
// "*.txt;*.*" becomes "Text (*.txt *)": as a wildcard, "*.*" would miss names without a dot, and
// Qt separates patterns by spaces.
QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) {
        names << ToQString(filter.description) + " (" +
                     ToQString(filter.patterns).replace("*.*", "*").replace(';', ' ') + ')';
    }
    return names;
}

// One object serves one run. It holds the request by reference, and the message handler holds the
// object, so both must outlast the dialog.
class FileDialog {
  public:
    FileDialog(OPENFILENAME& request, bool saves) : request_(request), saves_(saves) {}

    bool Run() {
        const DialogTemplate layout{request_.template_name, request_.title};
        const auto dialog = AddDialog(
            request_.instance, layout, request_.owner,
            [this](const Message& message) { return Handle(message); }, true);
        // Set before the dialog runs, so that a cancelled dialog answers false with 0 here and a
        // failed one with the error.
        extended_error = dialog && Build(*dialog) ? 0 : CDERR_DIALOGFAILURE;
        if (extended_error == 0) return RunDialog(*dialog, layout.name, request_.parameter) == IDOK;
        if (dialog) DestroyWindow(dialog->handle);
        return false;
    }

  private:
    // The order matters: the window needs its widget before controls are added under it, and
    // Propose finds the name edit by the id that AdoptControls gives it.
    bool Build(Window& dialog) {
        handle_ = dialog.handle;
        widget_ = new CommandDialog<QFileDialog>(OwnerWidget(request_.owner));
        SetWidget(dialog, widget_);
        SetWindowText(handle_, request_.title);
        // They only choose names: the files and folders that they list cannot be deleted, renamed or made.
        widget_->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                            QFileDialog::ReadOnly);
        widget_->setViewMode(QFileDialog::List);
        widget_->setAcceptMode(saves_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        widget_->setFileMode(saves_                                  ? QFileDialog::AnyFile
                             : request_.flags & OFN_ALLOWMULTISELECT ? QFileDialog::ExistingFiles
                                                                     : QFileDialog::ExistingFile);
        const QStringList filters = NameFilters(request_.filters);
        widget_->setNameFilters(filters);
        // The index counts from 1, so 2 picks the second filter. An index out of range gives an
        // empty text instead of reading past the list.
        widget_->selectNameFilter(filters.value(request_.filter_index - 1));
        AdoptControls();
        Propose(request_.files.empty() ? std::string() : request_.files.front());

        std::unique_ptr<QLayout> extra = BuildLayout(dialog, request_.extra);
        auto* grid = qobject_cast<QGridLayout*>(widget_->layout());
        if (!extra || !grid) return false;
        // The grid takes ownership, so the layout is released only now that nothing can fail;
        // before this the unique_ptr frees it. It fills a new last row from column 1 to the right
        // edge.
        grid->addLayout(extra.release(), grid->rowCount(), 1, 1, -1);
        return true;
    }

    void Propose(std::string_view path) {
        const std::string directory = FullPath(JoinPath(DirectoryOf(path), "."));
        widget_->setDirectory(QString::fromStdString(DirectoryExists(directory) ? directory : FullPath(".")));
        SetDlgItemText(handle_, kFileDialogName, FileNameOf(path));
    }

    // Gives a widget that Qt has already made a child window with an id, so that GetDlgItem and
    // notifications work on it.
    template <typename Widget>
    Widget* Adopt(Widget* widget, const char* class_name, uint16_t id) {
        SetWidget(*AddWindow({request_.instance, {}, {}, WS_CHILD | WS_TABSTOP, std::nullopt, handle_, id},
                             {{}, class_name, DefWindowProc}),
                  widget);
        return widget;
    }

    // The children are looked up by the object names that Qt's own dialog gives them. A native
    // dialog has no such children, so DontUseNativeDialog must be set before this.
    void AdoptControls() {
        auto* name = Adopt(widget_->findChild<QLineEdit*>("fileNameEdit"), "edit", kFileDialogName);
        QObject::connect(name, &QLineEdit::textChanged,
                         [control = HandleOf(name)] { NotifyParent(control, EN_CHANGE); });
        auto* types = Adopt(widget_->findChild<QComboBox*>("fileTypeCombo"), "combobox", kFileDialogTypes);
        // Qt emits activated when the user picks an entry, not when the program changes it, so
        // ShowFilter has to send its own notice.
        QObject::connect(types, &QComboBox::activated,
                         [control = HandleOf(types)] { NotifyParent(control, CBN_SELCHANGE); });
        auto* type_label =
            Adopt(widget_->findChild<QLabel*>("fileTypeLabel"), "static", kFileDialogTypeLabel);
        type_label->setBuddy(types);  // For the mnemonic of a label that has one.
        if (!request_.type_label.empty()) SetWindowText(HandleOf(type_label), request_.type_label);
        auto* help =
            Adopt(widget_->findChild<QDialogButtonBox*>()->addButton("&Help", QDialogButtonBox::HelpRole),
                  "button", kFileDialogHelp);
        QObject::connect(help, &QPushButton::clicked,
                         [control = HandleOf(help)] { NotifyParent(control, BN_CLICKED); });
        help->setVisible(request_.flags & OFN_SHOWHELP);
    }

    // A refused OK stops here: the hook does not see it and the dialog stays open. An accepted OK
    // or a Cancel reaches the hook and then ends the dialog, whatever the hook answers.
    LRESULT Handle(const Message& message) {
        const bool is_ok = message.id == WM_COMMAND && message.wparam == IDOK;
        if (is_ok && !TakeChoice()) return 1;
        const LRESULT answer = request_.hook ? request_.hook(message) : 0;
        if (is_ok || (message.id == WM_COMMAND && message.wparam == IDCANCEL))
            EndDialog(handle_, message.wparam);
        return message.id == WM_INITDIALOG ? 1 : answer;
    }

    // The edit control always shows the choice, whether it was typed or clicked.
    std::vector<std::string> ChosenPaths() const {
        // With a leading quote the text is a list: "a.txt" "b.txt" loses its outer quotes and is
        // split at the inner quote, space, quote into a.txt and b.txt. Without one it is a single
        // name, spaces included. The size check keeps a lone quote from being counted as both the
        // first and the last.
        QString text = WidgetAs<QLineEdit>(GetDlgItem(handle_, kFileDialogName))->text();
        const QStringList names =
            text.startsWith('"')
                ? text.mid(1).chopped(text.size() > 1 && text.endsWith('"') ? 1 : 0).split("\" \"")
                : QStringList(text);
        std::vector<std::string> paths;
        for (QString name : names) {
            // Replaces the tilde alone and keeps the slash.
            if (name.startsWith("~/")) name.replace(0, 1, QDir::homePath());
            const std::string typed = name.toStdString();
            if (typed.empty()) continue;
            // A relative name belongs to the directory that the dialog shows, not to the current
            // one of the process.
            paths.push_back(WithDefaultExtension(FullPath(
                IsAbsolutePath(typed) ? typed : JoinPath(widget_->directory().path().toStdString(), typed))));
        }
        return paths;
    }

    std::string WithDefaultExtension(std::string path) const {
        // With the default "txt", saving as "notes" gives "notes.txt", but opening an existing
        // file "notes" keeps the name.
        if (request_.default_extension.empty() || !ExtensionOf(path).empty() || DirectoryExists(path) ||
            (!saves_ && FileExists(path)))
            return path;
        return NativePath(path + '.' + request_.default_extension);
    }

    bool IsAcceptable(const std::string& path) const {
        const auto say = [&](const char* text, uint16_t style) {
            return MessageBox(handle_, path + "\n" + text, request_.title, style | MB_ICONEXCLAMATION);
        };
        if (!(saves_ ? DirectoryExists(DirectoryOf(path)) : FileExists(path))) {
            say(saves_ ? "The directory does not exist." : "The file does not exist.", MB_OK);
            return false;
        }
        // The question comes up only for an existing file under the flag, and No is the default
        // button.
        return !(request_.flags & OFN_OVERWRITEPROMPT) || !FileExists(path) ||
               say("This file already exists. Replace it?", MB_YESNO | MB_DEFBUTTON2) == IDYES;
    }

    // Each false leaves the dialog open and the request unchanged.
    bool TakeChoice() {
        std::vector<std::string> paths = ChosenPaths();
        // An empty edit falls back on the selection in the list. If that is empty too, an empty
        // path goes in, so that front() below is valid.
        if (paths.empty()) paths.push_back(widget_->selectedFiles().value(0).toStdString());
        if (DirectoryExists(paths.front())) {
            // Choosing a directory goes into it. The empty name joined on makes the whole path the
            // directory part.
            Propose(JoinPath(paths.front(), ""));
            return false;
        }
        if (paths.front().empty() || (paths.size() > 1 && !(request_.flags & OFN_ALLOWMULTISELECT)))
            return false;
        if (saves_ && std::ranges::any_of(paths, HasControlCharacter)) {
            MessageBox(handle_, "A path cannot hold a tab, a line break or another control character.",
                       request_.title, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        const int chosen = ChosenFilter(paths.front());
        // The list shows the type that is written before it is, with whatever the hook shows for that type.
        if (saves_ && chosen != ListedFilter() + 1) {
            // If the first type is listed and the name fits the second, chosen is 2 against 0 + 1.
            // The list moves to the second type, and the next OK gets past this check.
            ShowFilter(chosen);
            return false;
        }
        if (saves_ &&
            std::ranges::any_of(paths, [&](const std::string& path) { return IsRefused(path, chosen); }))
            return false;
        // Stops at the first path that fails, so that one OK does not bring up a message for each
        // bad path.
        if (!std::ranges::all_of(paths, [this](const std::string& path) { return IsAcceptable(path); }))
            return false;
        request_.filter_index = chosen;
        request_.files = std::move(paths);
        return true;
    }

    // As if it had been chosen in the list, but the name stays as it was typed: Qt would give it the first
    // extension of the type.
    void ShowFilter(int index) {
        auto* const name = WidgetAs<QLineEdit>(GetDlgItem(handle_, kFileDialogName));
        const QString typed = name->text();
        widget_->selectNameFilter(NameFilters(request_.filters).value(index - 1));
        name->setText(typed);
        // Comes after the name is restored, so that a hook reading the edit finds what was typed.
        NotifyParent(GetDlgItem(handle_, kFileDialogTypes), CBN_SELCHANGE);
    }

    bool IsRefused(const std::string& path, int filter_index) const {
        const std::string refusal = request_.refusal ? request_.refusal(path, filter_index) : std::string();
        if (refusal.empty()) return false;
        MessageBox(handle_, path + "\n" + refusal, request_.title, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }

    // Looking at single UTF-16 units is enough, as no control character needs a surrogate pair.
    static bool HasControlCharacter(const std::string& path) {
        const QString name = ToQString(path);
        return std::ranges::any_of(name, [](QChar c) { return c.category() == QChar::Other_Control; });
    }

    // Counts from 0, while ChosenFilter and filter_index count from 1.
    int ListedFilter() const { return GetListSelection(GetDlgItem(handle_, kFileDialogTypes)); }

    // A file that is named for one type and written as another would be read back as the first. A type of
    // all files takes every name, but is never chosen by one.
    int ChosenFilter(std::string_view path) const {
        const int listed = ListedFilter();
        const std::vector<FileFilter>& filters = request_.filters;
        const auto takes = [&](const FileFilter& filter) {
            return filter.NamesExtensionOf(path) ||
                   std::ranges::count(Split(filter.patterns, ';'), std::string_view("*.*")) > 0;
        };
        if (ExtensionOf(path).empty() ||
            (listed >= 0 && listed < std::ssize(filters) && takes(filters[listed])))
            return listed + 1;
        // With "*.txt", "*.csv" and "*.*", the name "a.csv" gives 2 while the first type is
        // listed, but 3 while the third is, since that one takes it. "a.xyz" fits none and keeps
        // the listed type.
        const auto named = std::ranges::find_if(
            filters, [&](const FileFilter& filter) { return filter.NamesExtensionOf(path); });
        return named == filters.end() ? listed + 1 : static_cast<int>(named - filters.begin()) + 1;
    }

    OPENFILENAME& request_;
    bool saves_;
    HWND handle_{};
    QFileDialog* widget_ = nullptr;
};

}  // namespace

// Compares texts and does not expand wildcards: "a.TXT" becomes "*.TXT" and equals "*.txt", but
// "*.t?t" would not match. Without the check for an empty extension, a bare name would match a
// pattern "*.".
bool FileFilter::NamesExtensionOf(std::string_view path) const {
    const std::string pattern = "*." + std::string(ExtensionOf(path));
    return !ExtensionOf(path).empty() &&
           std::ranges::any_of(Split(patterns, ';'), [&](std::string_view candidate) {
               return EqualsIgnoreCase(candidate, pattern);
           });
}

bool GetOpenFileName(OPENFILENAME& request) { return FileDialog(request, false).Run(); }

bool GetSaveFileName(OPENFILENAME& request) { return FileDialog(request, true).Run(); }

uint32_t CommDlgExtendedError() { return extended_error; }

}  // namespace platform
