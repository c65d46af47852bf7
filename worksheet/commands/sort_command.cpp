/*
 * Sorts the used rows of a worksheet by one or two columns. SortCommand turns away an empty sheet,
 * derives a proposal from the marks and the active cell, and passes it through the dialog. The
 * answer goes into the caller's settings and then to Sort, which takes the undo record before it
 * touches a cell and refreshes the windows afterwards.
 */
#include "worksheet/commands/commands.h"
#include "worksheet/commands/row_sort.h"
#include "worksheet/commands/sort_dialog.h"
#include "worksheet/commands/status_window.h"
#include "worksheet/commands/undo.h"
#include "worksheet/window/refresh.h"

namespace varnholt::worksheet {
namespace {

constexpr LongOperation kSorting{100, IDS_STARTING_SORT, IDS_SORTING};

// A text in the second column of the first row is taken for a heading.
RowRange RowsBelowHeading(const CellStore& cells) {
    RowRange rows = RowsOf(cells.extents());
    // With used rows 0 to 9 and text in that cell, the answer is 1 to 9. The test of rows.last
    // keeps a lone first row from turning into the backward range 1 to 0.
    if (rows.first == 0 && rows.last > 0 && cells.GetCell(0, 1).IsText()) rows.first = 1;
    return rows;
}

SortSettings Proposal(const WksWnd& window) {
    const UsedExtents& used = window.cells().extents();
    SortSettings settings = window.document->caller->settings.sort;
    const int32_t active = window.active.column;
    // With used columns 0 to 3, an active column 7 gives primary 0 and secondary 1, while an
    // active column 3 gives 3 for both.
    settings.primary.column =
        active >= used.first_column && active <= used.last_column ? active : used.first_column;
    settings.secondary.column = std::min(settings.primary.column + 1, used.last_column);
    // With two or more marks neither branch applies, and the rows of the caller's former settings
    // are proposed.
    if (window.marks.empty()) settings.rows = RowsBelowHeading(window.cells());
    if (window.marks.size() == 1) {
        // The dialog refuses unused rows, and the mark of a whole column has them.
        const auto within = [&](int32_t row) { return std::clamp(row, used.first_row, used.last_row); };
        const RowRange marked = RowsOf(window.marks.blocks().front());
        settings.rows = {within(marked.first), within(marked.last)};
    }
    return settings;
}

// A sort that fails or is abandoned leaves the cells and the former undo record as they were.
void Sort(WksDoc& document, HWND owner, const SortSettings& settings) {
    CellStore& cells = document.cells;
    // The snapshot, the status total and the refresh share this block, so it has to cover whatever
    // the sort may move.
    const MarkRect block{cells.extents().first_column, settings.rows.first, cells.extents().last_column,
                         settings.rows.last};
    SortOutcome outcome = SortOutcome::kSorted;
    {
        // The scope ends the status window, and so enables the caller's frame again, before the
        // refresh and the error message.
        StatusWindow status(document, owner, kSorting, RowCount(block));
        PendingUndo record;
        if (!record.Open(IDS_OP_SORT, [&](UndoRecord& undo) { undo.SnapshotBlock(cells, block); })) return;
        status.ReportPercentDone(0);
        outcome = SortRows(cells, settings, status.AsProgress());
        if (outcome != SortOutcome::kAbandoned) record.Keep(document);
    }
    if (outcome != SortOutcome::kAbandoned) NotifyCellsChanged(document, &block);
    if (outcome != SortOutcome::kSorted) ReportError(kSortModule, IDS_SORT_ABORTED);
}

}  // namespace

void SortCommand(WksWnd& window) {
    WksDoc& document = *window.document;
    if (IsEmpty(document.cells.extents())) {
        ReportError(kSortModule, IDS_NOTHING_TO_SORT);
        return;
    }
    const std::optional<SortSettings> settings = AskSortSettings(document, window.window, Proposal(window));
    if (!settings) return;
    // Stored before the checks below, so the choices are remembered even when nothing gets sorted.
    document.caller->settings.sort = *settings;
    if (settings->rows.first == settings->rows.last) return;
    if (document.cells.column(settings->primary.column).UsedRows(settings->rows)) {
        Sort(document, window.window, *settings);
    } else {
        ReportError(kSortModule, IDS_SORT_COLUMN_EMPTY);
    }
}

}  // namespace varnholt::worksheet
