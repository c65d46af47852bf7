/*
 * Makes, keeps and replays the single undo record of a document. The ways of recording differ in
 * when the snapshot is taken and in what follows if it fails, but all build the record through
 * TryRecord. PerformUndo replays the record on the cells and then tells the caller and the windows
 * what changed.
 */
#include "worksheet/commands/undo.h"

#include "platform/windowing/input.h"
#include "runtime/module.h"
#include "worksheet/window/refresh.h"
#include "worksheet/window/selection.h"

namespace varnholt::worksheet {
namespace {

constexpr char kUndoModule[] = "wksundo";

// The record is built in a local and moved into `made` only when the snapshot is complete, so a
// failure leaves `made` as it was.
bool TryRecord(std::optional<UndoRecord>& made, uint16_t operation, const auto& snapshot) {
    return Guarded([&] {
        UndoRecord record(operation);
        snapshot(record);
        made = std::move(record);
        return true;
    });
}

}  // namespace

bool PendingUndo::Open(uint16_t operation, const std::function<void(UndoRecord&)>& snapshot) {
    return TryRecord(record_, operation, snapshot) ||
           ReportWksMessage(kUndoModule, MSG_QUERY, IDS_CONTINUE_WITHOUT_UNDO);
}

bool UndoFromBefore::Open(const CellStore& cells) {
    const auto keep = [&] {
        before_.emplace(cells);
        return true;
    };
    return Guarded(keep) || ReportWksMessage(kUndoModule, MSG_QUERY, IDS_CONTINUE_WITHOUT_UNDO);
}

void UndoFromBefore::Keep(WksDoc& document, uint16_t operation, const Snapshot& snapshot) {
    std::optional<UndoRecord> made;
    // Three ways out. A finished record replaces the old one unless it is empty. Without one,
    // going on clears the document's record, which no longer fits the cells. Otherwise the cells
    // go back, and the former record still fits them.
    if (before_ && TryRecord(made, operation, [&](UndoRecord& record) { snapshot(record, *before_); })) {
        if (!made->empty()) document.undo = std::move(made);
    } else if (!before_ || ReportWksMessage(kUndoModule, MSG_QUERY, IDS_CONTINUE_WITHOUT_UNDO)) {
        document.undo.reset();
    } else {
        document.cells = *std::move(before_);
    }
}

bool RecordUndo(WksDoc& document, uint16_t operation, const std::function<void(UndoRecord&)>& snapshot) {
    PendingUndo record;
    if (!record.Open(operation, snapshot)) return false;
    record.Keep(document);
    return true;
}

void RecordEditCell(WksDoc& document, int32_t row, int32_t column) {
    const auto snapshot = [&](UndoRecord& record) {
        record.SnapshotBlock(document.cells, CellRect(row, column));
    };
    if (TryRecord(document.undo, IDS_OP_EDIT_CELL, snapshot)) return;
    // The failed attempt left the former record in place. It must go, because the edit happens
    // anyway and replaying it would no longer match the cells.
    document.undo.reset();
    ReportInsufficientMemory(kUndoModule, "Undo Disabled!");
}

void PerformUndo(WksWnd& window) {
    WksDoc& document = *window.document;
    if (!document.undo) {
        ReportError(kUndoModule, IDS_NOTHING_TO_UNDO);
        return;
    }
    // Both are copied before Replay, which turns the record into its own opposite.
    const std::optional<MarkRect> changed = document.undo->ChangedBlock();
    const std::optional<MarkRect> notice = document.undo->notice();
    const WaitCursor hourglass;
    document.undo->Replay(document.cells);
    LeaveHiddenColumn(window);
    if (notice)
        document.caller->Notify(WKSM_CELLSCHANGED, document.handle, reinterpret_cast<LPARAM>(&*notice));
    // Without a changed block there is no rectangle to redraw, so layout and title are refreshed
    // instead.
    NotifyCellsChanged(document, changed ? &*changed : nullptr,
                       changed ? Refresh::kCells : Refresh::kLayoutAndTitle);
}

std::string UndoMenuText(const WksDoc& document) {
    if (!document.undo) return "Can't Undo";
    // The operation's name is the same in both directions; only the prefix changes after a replay.
    return std::string(document.undo->redoes() ? "&Redo " : "&Undo ") +
           LoadModuleString(document.undo->operation(), "");
}

}  // namespace varnholt::worksheet
