// New and Clear.

#include "platform/windowing/input.h"
#include "worksheet/commands/commands.h"
#include "worksheet/commands/undo.h"
#include "worksheet/files/save_document.h"
#include "worksheet/window/refresh.h"
#include "worksheet/window/selection.h"

namespace varnholt::worksheet {

// Asks about saving first; a command that throws the cells away must call this before it changes
// anything.
bool MayDiscardCells(const WksWnd& window) {
    return MayDiscard(QuerySaveDocument(window.window, *window.document));
}

void NewCommand(WksWnd& window) {
    WksDoc& document = *window.document;
    if (!MayDiscardCells(window)) return;
    // The old marks go before the windows are told, so that none is drawn over the emptied
    // document.
    ClearWksDoc(document);
    RemoveMarks(window);
    NotifyCellsChanged(document, nullptr, Refresh::kLayoutAndTitle);
}

// False when nothing is marked or the undo record is refused, and then no cell has changed. Marks
// that lie wholly outside the used cells still count as success, but nobody is notified.
bool ClearMarks(WksWnd& window, uint16_t operation) {
    if (window.marks.empty()) return false;
    WksDoc& document = *window.document;
    std::vector<MarkRect> blocks;
    MarkRect cleared = RectEmpty();
    for (const MarkRect& mark : window.marks.blocks()) {
        const MarkRect block = RectIntersection(mark, document.cells.extents());
        if (IsEmpty(block)) continue;
        blocks.push_back(block);
        // One rectangle around all the blocks, for the notice only; it may take in cells between
        // them that keep their contents.
        cleared = RectUnion(cleared, block);
    }
    const auto snapshot = [&](UndoRecord& record) {
        for (const MarkRect& block : blocks) record.SnapshotBlock(document.cells, block);
    };
    if (!RecordUndo(document, operation, snapshot)) return false;
    Reported(kWindowModule, [&] {
        const WaitCursor hourglass;
        for (const MarkRect& block : blocks) document.cells.ClearBlock(block);
    });
    if (!blocks.empty()) NotifyCellsChanged(document, &cleared);
    return true;
}

void ClearCommand(WksWnd& window) { ClearMarks(window, IDS_OP_CLEAR); }

}  // namespace varnholt::worksheet
