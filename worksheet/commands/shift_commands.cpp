// Insert and Delete.

#include "platform/windowing/input.h"
#include "worksheet/commands/commands.h"
#include "worksheet/commands/dialog_parts.h"
#include "worksheet/commands/undo.h"
#include "worksheet/window/refresh.h"

namespace varnholt::worksheet {
namespace {

enum : uint16_t { kVerticalButton = 100, kHorizontalButton };

// What the dialog ends with; Cancel ends it with 0.
enum : int { kShiftVertically = 1, kShiftHorizontally };

// What tells the two commands apart.
struct ShiftCommand {
    // Names the undoable operation, and also tells Run whether it is deleting.
    uint16_t operation;
    uint16_t multiple_blocks_message;
    uint16_t dialog;
    const char* caption;
    // Taken without asking when whole rows are marked, as `horizontal` is for whole columns.
    Direction vertical;
    const char* vertical_label;
    Direction horizontal;
    const char* horizontal_label;
};

constexpr ShiftCommand kDelete{IDS_OP_DELETE,    IDS_DELETE_MULTIPLE, 10172,
                               "Delete",         Direction::kUp,      "Shift cells &up",
                               Direction::kLeft, "Shift cells &left"};
constexpr ShiftCommand kInsert{IDS_OP_INSERT,     IDS_INSERT_MULTIPLE, 10173,
                               "Insert",          Direction::kDown,    "Shift cells &down",
                               Direction::kRight, "Shift cells &right"};

std::optional<Direction> ChooseDirection(const WksWnd& window, const ShiftCommand& command,
                                         const MarkRect& mark) {
    if (IsWholeRows(mark)) return command.vertical;
    if (IsWholeColumns(mark)) return command.horizontal;
    const DialogItem choice = Column({RadioButton(kVerticalButton, command.vertical_label),
                                      RadioButton(kHorizontalButton, command.horizontal_label)});
    const int chosen = RunDialog(*window.document, window.window,
                                 CommandDialog(command.dialog, command.caption, choice), WKSSHIFTDLGPROC);
    if (chosen == 0) return {};
    return chosen == kShiftVertically ? command.vertical : command.horizontal;
}

// Across its direction, a shift reaches only as far as the cells do.
Shift LimitedTo(Shift shift, const UsedExtents& extents) {
    if (shift.IsVertical()) {
        // With cells up to column 5, a mark on whole rows shrinks to end at column 5, which spares
        // the empty columns beyond. A mark that starts past column 5 becomes empty, and Run then
        // drops it.
        shift.area.last_column = std::min(shift.area.last_column, extents.last_column);
    } else {
        shift.area.last_row = std::min(shift.area.last_row, extents.last_row);
    }
    return shift;
}

bool Confirm(HWND owner, const Shift& shift, const UsedExtents& extents) {
    const bool vertical = shift.IsVertical();
    const int32_t first = vertical ? shift.area.first_row : shift.area.first_column;
    const int32_t last_used = vertical ? extents.last_row : extents.last_column;
    // No cell lies at the mark or beyond it in the direction of the shift, so there is nothing to
    // move.
    if (first > last_used) return ReportError(kWindowModule, IDS_NOTHING_TO_DO);
    // Only an insertion can push cells off the sheet. If the last used row is two short of the
    // end, inserting two rows just fits, and inserting three brings up the question.
    if (!shift.Inserts() || last_used + shift.Distance() <= (vertical ? kLastRow : kLastColumn)) return true;
    const char* question =
        vertical ? "Rows will be lost.  Proceed anyway?" : "Columns will be lost.  Proceed anyway?";
    return MessageBox(owner, question, "Warning", MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

// What the host is told on undo: the cells that are deleted, or those past the end that an insertion fills.
MarkRect NoticeOf(const Shift& shift, const UsedExtents& extents) {
    MarkRect block = shift.Dropped();
    if (shift.direction == Direction::kDown) {
        // With row 9 the last in use, inserting three rows pushes cells down to row 12, so undo
        // empties rows 10 to 12 rather than the sheet's last three. Close to the end of the sheet,
        // the dropped rows come first and are kept.
        block.first_row = std::min(block.first_row, extents.last_row + 1);
        block.last_row = block.first_row + shift.Distance() - 1;
    } else if (shift.direction == Direction::kRight) {
        block.first_column = std::min(block.first_column, extents.last_column + 1);
        block.last_column = block.first_column + shift.Distance() - 1;
    }
    return block;
}

void CarryOut(WksDoc& document, uint16_t operation, const Shift& shift, bool whole_columns) {
    CellStore& cells = document.cells;
    // A copy, because ShiftCells refits the extents and the former ones are still needed
    // afterwards.
    const UsedExtents former = cells.extents();
    const auto snapshot = [&](UndoRecord& record) {
        record.SnapshotShift(cells, shift);
        record.set_notice(NoticeOf(shift, former));
        // Reaches to the last column, since ShiftColumnAttributes may rewrite any column from the
        // area onwards.
        for (int32_t column = shift.area.first_column; whole_columns && column <= kLastColumn; ++column) {
            record.SnapshotWidth(cells, column);
            record.SnapshotFormat(cells, column);
        }
    };
    // The record has to exist before any cell moves; without it the command ends with the sheet
    // untouched.
    if (!RecordUndo(document, operation, snapshot)) return;
    const bool shifted = Guarded([&] {
        const WaitCursor hourglass;
        ShiftCells(cells, shift);
        return true;
    });
    if (!shifted) {
        // The shift did not happen, so undoing it would move cells that never left their place.
        document.undo.reset();
        ReportError(kWindowModule, IDS_COPY_FAILED);
    } else if (whole_columns) {
        // Follows the cells only once they have moved, so that formats never part from their
        // columns.
        ShiftColumnAttributes(cells, shift);
        NotifyColumnsChanged(document, shift.area.first_column);
    } else {
        MarkRect changed = shift.Affected();
        // Takes the longer of the two extents: after a deletion the rows vacated at the bottom
        // need refreshing too, and after an insertion the rows newly reached. A horizontal shift
        // already has its rows limited.
        if (shift.IsVertical()) changed.last_row = std::max(former.last_row, cells.extents().last_row);
        NotifyCellsChanged(document, &changed);
    }
}

void Run(WksWnd& window, const ShiftCommand& command) {
    if (window.marks.size() > 1) ReportError(kWindowModule, command.multiple_blocks_message);
    // Several blocks end here after their report, and no mark at all ends here silently.
    if (window.marks.size() != 1) return;
    WksDoc& document = *window.document;
    const MarkRect mark = window.marks.blocks().front();
    if (mark == kWholeSheet) {
        // With the whole sheet marked no cells remain to move in, so Delete just clears it and
        // Insert does nothing.
        if (command.operation == IDS_OP_DELETE) ClearMarks(window, command.operation);
        return;
    }
    const std::optional<Direction> direction = ChooseDirection(window, command, mark);
    if (!direction || !Confirm(window.window, {*direction, mark}, document.cells.extents())) return;
    // The extents are read again because the cells may have changed while Confirm was asking.
    const Shift shift = LimitedTo({*direction, mark}, document.cells.extents());
    // Whole columns are judged by the mark, since LimitedTo may have cut the rows of the shift's
    // area.
    if (!IsEmpty(shift.area)) CarryOut(document, command.operation, shift, IsWholeColumns(mark));
}

}  // namespace

LRESULT WKSSHIFTDLGPROC(const Message& message) {
    const HWND dialog = message.window;
    // One button is checked from the start, so OK always finds a choice.
    if (message.id == WM_INITDIALOG) CheckDlgButton(dialog, kVerticalButton, true);
    if (IsCommand(message, IDOK)) {
        EndDialog(dialog,
                  IsDlgButtonChecked(dialog, kVerticalButton) ? kShiftVertically : kShiftHorizontally);
    }
    return message.id == WM_INITDIALOG;
}

void DeleteCells(WksWnd& window) {
    // On an empty sheet Delete ends without any report, even when several blocks are marked.
    if (!IsEmpty(window.cells().extents())) Run(window, kDelete);
}

void InsertCells(WksWnd& window) { Run(window, kInsert); }

}  // namespace varnholt::worksheet
