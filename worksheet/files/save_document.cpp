/*
 * Carries a save from the choice of a name to the document's new state. SaveDocument has Choose
 * settle name, type and options, with or without the dialog, and gives the result to Save, which
 * checks the name, writes a snapshot of the cells through a ReplacingFile and commits it. The
 * document's path, type and modified mark change only after the commit, so a stop at an earlier
 * step leaves them alone. QuerySaveDocument puts a question before all this and turns the outcome
 * into an answer code.
 */
#include "worksheet/files/save_document.h"

#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/text.h"
#include "worksheet/commands/status_window.h"
#include "worksheet/files/ascii_writer.h"
#include "worksheet/files/import_bridge.h"
#include "worksheet/files/save_dialog.h"
#include "worksheet/files/save_types.h"
#include "worksheet/files/sylk_writer.h"
#include "worksheet/shell/dialogs.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

constexpr char kModule[] = "wksfileo";
constexpr int kCellsWithoutStatus = 10000;

struct WritingStopped : std::exception {};

// Text documents are written as ASCII. A type that is neither text, ASCII nor SYLK gives way to
// the one remembered for the caller, which Save updates.
DataFileType OutputType(const WksDoc& document) {
    if (document.file_type == kAsciiFile || document.file_type == kTextFile) return kAsciiFile;
    return document.file_type == kSylkFile ? kSylkFile : RememberedFileType(*document.caller);
}

SaveChoice Proposal(const WksDoc& document, std::string_view path, DataFileType type) {
    SaveChoice proposal{path.empty() ? DocFileName(document) : std::string(path), type,
                        document.caller->save_options};
    // Only the name itself is searched, so a dot in a directory does not count: BUDGET as SYLK
    // becomes BUDGET.slk.
    if (FileNameOf(proposal.path).find('.') == std::string_view::npos) proposal.path += ExtensionFor(type);
    return proposal;
}

bool MayLoseInformation(const WksDoc& document, const std::string& path) {
    return !document.foreign_file || ReportWksMessage(kModule, MSG_QUERY, IDS_FOREIGN_FILE, path);
}

// A caller without windows has nobody to choose a type in the dialog, so the extension that it gives does.
std::optional<SaveChoice> ChooseUnattended(const WksDoc& document, std::string_view path) {
    const DataFileType type = EqualsIgnoreCase(ExtensionOf(path), "slk") ? kSylkFile : kAsciiFile;
    SaveChoice choice = Proposal(document, path, type);
    // Under another name the document's foreign file is not replaced, so the question is left out.
    if (IsSameFile(choice.path, document.path) && !MayLoseInformation(document, choice.path))
        return std::nullopt;
    return choice;
}

// The name of a file without an extension is given one, and may then be that of quite another file.
bool MaySaveUnasked(const WksDoc& document, const std::string& path) {
    // A document without a path has no file to save to, which sends a plain save to the dialog.
    return !document.path.empty() && (path == document.path || !FileExists(path));
}

std::optional<SaveChoice> Choose(HWND owner, const WksDoc& document, SaveCommand command,
                                 std::string_view path) {
    WksCallerInstance& caller = *document.caller;
    if (!caller.HasWindows() && !path.empty()) return ChooseUnattended(document, path);

    SaveChoice proposal = Proposal(document, path, OutputType(document));
    if (!MayLoseInformation(document, proposal.path)) return std::nullopt;
    const bool has_file = !path.empty() || MaySaveUnasked(document, proposal.path);
    // The types must agree as well: a document of kTextFile is proposed as kAsciiFile, so even a
    // plain save brings up the dialog.
    if (command == SaveCommand::kSave && has_file && document.file_type == proposal.type) return proposal;

    std::optional<SaveChoice> choice = SaveAsDialog(caller, owner, proposal);
    // Kept for the next proposal, even if the writing then fails.
    if (choice) caller.save_options = choice->options;
    return choice;
}

// False when it was cancelled. A failure shows in the file.
bool WriteCells(HWND owner, const WksDoc& document, const SaveChoice& choice, ReplacingFile& file) {
    // A snapshot, since the host gets to run while the status window is served.
    const auto cells = std::make_unique<const CellStore>(document.cells);
    const MarkRect used = cells->extents();
    // An ASCII file also has a line for each row above the cells.
    const int32_t top = choice.type == kSylkFile ? used.first_row : 0;
    // Progress is counted in rows, so the allowance in cells is turned into rows: 20 columns give
    // 10000 / 20 = 500. With no columns, max keeps the divisor at 1.
    const LongOperation writing{kCellsWithoutStatus / std::max(ColumnCount(used), 1), IDS_WRITING_FILE,
                                IDS_WRITING_FILE, true};
    // For used rows 5 to 9, SYLK counts 9 - 5 + 1 = 5 rows and ASCII 9 - 0 + 1 = 10.
    StatusWindow status(document, owner, writing, IsEmpty(used) ? 0 : used.last_row - top + 1);
    TextOutput out([&](std::string_view piece, int32_t row) {
        // The sink gets row 0 until a writer sets one, which may lie above the top of a SYLK
        // block; max keeps the difference from going negative. After a failed write the status
        // window is no longer served.
        if (!file.Write(piece) || status.ReportPercentDone(std::max(row - top, 0))) throw WritingStopped();
    });
    try {
        if (choice.type == kSylkFile) {
            WriteSylkFile(*cells, out);
        } else {
            WriteAsciiFile(*cells,
                           AsciiLayout(choice.path, choice.options, ImportFiltersOf(*document.caller)), out);
        }
        return true;
    } catch (const WritingStopped&) {
        // The sink throws for a failed write and for a cancelled one alike. A failed write returns
        // true, so that Commit reports it; a cancelled one returns false and ends the save without
        // a report.
        return !file.ok();
    }
}

bool ReportWriteError(const std::string& path) {
    return ReportWksText(kModule, kFailingError, "Unable to write %s", path);
}

bool Commit(ReplacingFile& file, const SaveChoice& choice) {
    // SHEET.dat is backed up as SHEET.BAK. Without the option, or with no earlier file to keep,
    // the commit below is a plain one.
    const std::string backup = std::string(WithoutExtension(choice.path)) + ".BAK";
    // A file that has a backup's name cannot have a backup.
    if (!(choice.options & kSaveBackup) || !FileExists(choice.path) || IsSameFile(choice.path, backup)) {
        return file.Commit() || ReportWriteError(choice.path);
    }
    using enum ReplacingFile::Outcome;
    // Every outcome but kDone is reported and ends the save, so the document keeps its modified
    // mark.
    switch (file.CommitWithBackup(backup)) {
        case kDone: return true;
        case kOldBackupKept: return ReportError("wksfidlg", IDS_CANNOT_DELETE_BACKUP, backup);
        case kBackupNotMade: return ReportError("wksfidlg", IDS_CANNOT_RENAME_BACKUP, choice.path);
        default: return ReportWriteError(choice.path);
    }
}

// The dialog refuses such a name too; a caller that gives one is told why.
bool OpensAsWritten(const WksDoc& document, const SaveChoice& choice) {
    const std::string refusal =
        ForeignNameRefusal(choice.path, choice.type, ImportFiltersOf(*document.caller));
    return refusal.empty() || ReportWksText(kModule, kFailingError, "%s\r\n%s", choice.path, refusal);
}

bool Save(HWND owner, WksDoc& document, const SaveChoice& choice) {
    if (!OpensAsWritten(document, choice)) return false;
    // The document keeps the full path, which holds whatever the current directory is later;
    // messages show the name as it was given.
    std::string full_path = FullPath(choice.path);
    ReplacingFile file(full_path);
    if (!file.ok()) return ReportError(kModule, IDS_CANNOT_OPEN, choice.path);
    if (!WriteCells(owner, document, choice, file) || !Commit(file, choice)) return false;
    document.path = std::move(full_path);
    document.file_type = choice.type;
    document.foreign_file = false;
    document.cells.set_modified(false);
    RememberFileType(*document.caller, choice.type);
    return true;
}

}  // namespace

bool SaveDocument(HWND owner, WksDoc& document, SaveCommand command, std::string_view path) {
    return Reported(kModule, [&] {
        const PushedDocument current(document);
        if (!current) return false;
        const std::optional<SaveChoice> choice = Choose(owner, document, command, path);
        return choice && Save(owner, document, *choice);
    });
}

int16_t QuerySaveDocument(HWND owner, WksDoc& document) {
    const auto type =
        static_cast<int16_t>(document.file_type == kNoFileType ? kAsciiFile : document.file_type);
    if (!document.cells.modified()) return type;
    const auto ask = [&] {
        return AskYesNoCancel(*document.caller, owner,
                              FormatText("Save changes to worksheet  %s ?", DocTitle(document)));
    };
    switch (Reported(kEntryModule, ask, IDCANCEL)) {
        // SaveDocument is false for a cancelled dialog as well as for an error, so both answer
        // kSaveFailed; kSaveCancelled is left for the question itself.
        case IDYES: return SaveDocument(owner, document, SaveCommand::kSave) ? type : int16_t{kSaveFailed};
        case IDNO: return kSaveDeclined;
        default: return kSaveCancelled;
    }
}

}  // namespace varnholt::worksheet
