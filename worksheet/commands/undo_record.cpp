/*
 * Keeps what an operation will overwrite and swaps it back later. The snapshot functions fill the
 * record from the store before a change. Replay then builds the opposite record from the present
 * cells, restores a copy of the store and puts both results in place, so one record serves undo
 * and redo by turns.
 */
#include "worksheet/commands/undo_record.h"

namespace varnholt::worksheet {

void UndoRecord::SnapshotBlock(const CellStore& cells, const MarkRect& block) {
    // An empty block leaves no entry, so empty() and ChangedBlock() see only blocks with cells to
    // restore.
    if (IsEmpty(block)) return;
    SavedBlock saved{block};
    for (int32_t column = block.first_column; column <= block.last_column; ++column) {
        saved.columns.push_back(cells.column(column).Slice(RowsOf(block)));
    }
    blocks_.push_back(std::move(saved));
}

void UndoRecord::SnapshotShift(const CellStore& cells, const Shift& shift) {
    // The cells in the block that the shift drops cannot be regained by shifting back, so they are
    // saved beside the inverse shift.
    SnapshotBlock(cells, shift.Dropped());
    shift_back_ = shift.Inverse();
}

void UndoRecord::SnapshotWidth(const CellStore& cells, int32_t column) {
    // A second snapshot of a column replaces the first, so one taken after the change would lose
    // the old width.
    widths_[column] = {cells.attributes(column).width, cells.attributes(column).hidden};
}

void UndoRecord::SnapshotFormat(const CellStore& cells, int32_t column) {
    formats_[column] = cells.attributes(column).format;
}

void UndoRecord::Replay(CellStore& cells) {
    // The inverse must be read before anything is restored. All work that may run out of memory is
    // done on locals, and the caller's store and this record are assigned last.
    UndoRecord inverse = Inverse(cells);
    CellStore restored = cells;
    Restore(restored);
    cells = std::move(restored);
    *this = std::move(inverse);
}

UndoRecord UndoRecord::Inverse(const CellStore& cells) const {
    UndoRecord inverse(operation_);
    inverse.redoes_ = !redoes_;
    inverse.notice_ = notice_;
    // The opposite of a shift saves what shifting back will drop, so the blocks held here need no
    // snapshot of their own.
    if (shift_back_) {
        inverse.SnapshotShift(cells, *shift_back_);
    } else {
        for (const SavedBlock& saved : blocks_) inverse.SnapshotBlock(cells, saved.block);
    }
    for (const auto& saved : widths_) inverse.SnapshotWidth(cells, saved.first);
    for (const auto& saved : formats_) inverse.SnapshotFormat(cells, saved.first);
    return inverse;
}

void UndoRecord::Restore(CellStore& cells) const {
    // The shift comes first because the saved blocks are placed by the cells' positions before the
    // operation.
    if (shift_back_) ShiftCells(cells, *shift_back_);
    for (const auto& [block, columns] : blocks_) {
        int32_t column = block.first_column;
        for (const CellColumn& saved : columns) {
            CellColumn restored = cells.column(column);
            // Clear has to run even when nothing was saved, since cells entered by the operation
            // must go. The column is replaced only if Clear returned true or there are cells to
            // put back.
            if (restored.Clear(RowsOf(block)) || !saved.empty()) {
                restored.CopyFrom(saved, RowsOf(block));
                cells.ReplaceColumn(column, std::move(restored));
            }
            ++column;
        }
    }
    cells.FitExtents();
    for (const auto& [column, saved] : widths_) {
        // The attributes are read afresh in each loop, so a column in both maps gets its width and
        // its format back without either undoing the other.
        ColumnAttributes attributes = cells.attributes(column);
        attributes.width = saved.width;
        attributes.hidden = saved.hidden;
        cells.SetAttributes(column, attributes);
    }
    for (const auto& [column, format] : formats_) {
        ColumnAttributes attributes = cells.attributes(column);
        attributes.format = format;
        cells.SetAttributes(column, attributes);
    }
}

std::optional<MarkRect> UndoRecord::ChangedBlock() const {
    if (blocks_.empty() || shift_back_ || !widths_.empty() || !formats_.empty()) return {};
    MarkRect changed = RectEmpty();
    for (const SavedBlock& saved : blocks_) changed = RectUnion(changed, saved.block);
    return changed;
}

}  // namespace varnholt::worksheet
