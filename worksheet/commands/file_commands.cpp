/*
 * Carries out the menu commands that exchange cells with files and the clipboard, leaving the
 * transfer itself to other modules. Opening and merging both pass through AskForFiles, which lets
 * the user save first, and end in FinishReading, which drops the undo record and refreshes the
 * windows. Opening a single file that another document already holds can move the window to that
 * document instead.
 */
#include "worksheet/commands/file_commands.h"

#include "platform/windowing/dialog_template.h"
#include "worksheet/commands/commands.h"
#include "worksheet/entries.h"
#include "worksheet/files/clipboard.h"
#include "worksheet/files/read_files.h"
#include "worksheet/files/save_document.h"
#include "worksheet/window/refresh.h"
#include "worksheet/window/strings.h"

namespace varnholt::worksheet {
namespace {

constexpr MarkRect kSheetWithHeadings{-1, -1, kLastColumn, kLastRow};

// None when the user backs out of saving or of choosing.
std::vector<std::string> AskForFiles(HWND window, WksDoc& document) {
    if (!MayDiscard(QuerySaveDocument(window, document))) return {};
    return OpenDataDialog(document);
}

void FinishReading(WksDoc& document, ReadResult result) {
    // The record describes the cells as they were before the reading, so it goes even when the
    // user stopped halfway.
    document.undo.reset();
    if (result == ReadResult::kCancelled) ReportError(kWindowModule, IDS_READ_ABORTED);
    NotifyCellsChanged(document, nullptr, Refresh::kLayoutAndTitle);
}

// The host is given a lock on the document, in place of the one that it has on the former.
bool SwitchWindowToDocument(HWND window, const WksDoc& former, const WksDoc& document) {
    // Nothing is locked or announced unless the window has really changed over.
    if (!wksAssociate(window, document.handle)) return false;
    wksLock(document.handle);
    former.caller->Notify(WKSM_WNDREASSOCIATED, former.handle, window);
    return true;
}

void Save(WksWnd& window, SaveCommand command) {
    WksDoc& document = *window.document;
    if (!SaveDocument(window.window, document, command)) return;
    // Every window on the document carries its title, not just the one that gave the command.
    for (const WindowPtr& shown : WindowsOf(document.handle))
        SetWindowText(shown->window, DocTitle(document));
}

void Paste(WksWnd& window, void (*paste)(HWND, WksDoc&, int32_t, int32_t)) {
    WksDoc& document = *window.document;
    paste(window.window, document, window.active.row, window.active.column);
    // The paste returns no result, so the whole sheet is announced whatever came of it.
    NotifyCellsChanged(document, &kSheetWithHeadings, Refresh::kLayoutAndTitle);
}

}  // namespace

void OpenCommand(WksWnd& window) {
    // Shares ownership, since the window may drop the document while the dialogs are open.
    DocumentPtr document = window.document;
    const std::vector<std::string> files = AskForFiles(window.window, *document);
    if (files.empty()) return;
    if (const auto holder =
            files.size() == 1 ? FindDocByFile(*document->caller, document->handle, files[0]) : nullptr) {
        const int answer = AskToReplace(*holder, window.window, files[0]);
        // Cancel leaves the window where it is. Any other answer first switches it to the holder;
        // No then stops, keeping the holder's cells, while the remaining answer goes on to load
        // the file into the holder afresh.
        if (answer == IDCANCEL || !SwitchWindowToDocument(window.window, *document, *holder) ||
            answer == IDNO)
            return;
        document = holder;
    }
    FinishReading(*document, LoadFilesIntoDocument(*document, files));
}

void MergeCommand(WksWnd& window) {
    WksDoc& document = *window.document;
    // Copied before the dialogs, so a later move of the active cell does not redirect the merge.
    const CellOffset at{window.active.row, window.active.column};
    const std::vector<std::string> files = AskForFiles(window.window, document);
    if (!files.empty()) FinishReading(document, ReadFiles(document, files, at));
}

void SaveFileCommand(WksWnd& window) { Save(window, SaveCommand::kSave); }

void SaveAsCommand(WksWnd& window) { Save(window, SaveCommand::kSaveAs); }

void CopyCommand(WksWnd& window) { CopyToClipboard(window.window, *window.document, window.marks.blocks()); }

void CutCommand(WksWnd& window) {
    // The cells are cleared only after a successful copy; otherwise a failed one would lose them.
    if (CopyToClipboard(window.window, *window.document, window.marks.blocks()))
        ClearMarks(window, IDS_OP_CUT);
}

void PasteCommand(WksWnd& window) { Paste(window, PasteFromClipboard); }

void PasteSpecialCommand(WksWnd& window) { Paste(window, PasteSpecial); }

}  // namespace varnholt::worksheet
