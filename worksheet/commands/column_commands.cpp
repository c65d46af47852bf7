// Column Width, Numeric Format and Text Alignment.

#include <set>

#include "worksheet/commands/column_dialogs.h"
#include "worksheet/commands/commands.h"
#include "worksheet/commands/undo.h"
#include "worksheet/window/refresh.h"
#include "worksheet/window/selection.h"

namespace varnholt::worksheet {
namespace {

// Never empty.
std::set<int32_t> ChosenColumns(const WksWnd& window) {
    // The set drops the duplicates of overlapping marks and keeps the columns in ascending order,
    // on which BlockOf and the width command rely. Without marks the active column stands in.
    std::set<int32_t> columns;
    for (const MarkRect& mark : window.marks.blocks()) {
        for (int32_t column = mark.first_column; column <= mark.last_column; ++column) columns.insert(column);
    }
    if (columns.empty()) columns.insert(window.active.column);
    return columns;
}

// Those from which a dialog starts.
ColumnAttributes ShownAttributes(const WksWnd& window) {
    // The first block in the list decides, which need not be the leftmost one.
    return window.cells().attributes(window.marks.empty() ? window.active.column
                                                          : window.marks.blocks()[0].first_column);
}

// Spans from the lowest to the highest column, including those between that were not chosen:
// columns 1 and 4 give 1 to 4. The set must not be empty.
MarkRect BlockOf(const std::set<int32_t>& columns, const MarkRect& rows) {
    return {*columns.begin(), rows.first_row, *columns.rbegin(), rows.last_row};
}

// Replaces the bits of `mask` in the columns' formats.
bool ChangeFormats(WksDoc& document, const std::set<int32_t>& columns, uint16_t operation, FormatWord mask,
                   FormatWord bits) {
    const auto snapshot = [&](UndoRecord& record) {
        for (const int32_t column : columns) record.SnapshotFormat(document.cells, column);
    };
    // Must come before the loop below, since the snapshot has to hold the old formats. When it
    // fails, no column is changed.
    if (!RecordUndo(document, operation, snapshot)) return false;
    for (const int32_t column : columns) {
        ColumnAttributes attributes = document.cells.attributes(column);
        // Bits outside the mask survive. With the mask for numbers, 0xFC0F, a right-aligned
        // general format 0x2207 given 0x8002 becomes 0x8202: fixed, two decimals and still
        // right-aligned.
        attributes.format = (attributes.format & ~mask) | bits;
        document.cells.SetAttributes(column, attributes);
    }
    return true;
}

}  // namespace

void ColumnWidthCommand(WksWnd& window) {
    WksDoc& document = *window.document;
    const std::set<int32_t> columns = ChosenColumns(window);
    // A mark of whole rows makes every column a chosen one, and hiding them all would leave none
    // to show.
    const bool may_hide = std::ranges::none_of(window.marks.blocks(), IsWholeRows);
    const auto change = AskColumnWidth(document, window.window, ShownAttributes(window).width, may_hide);
    const auto snapshot = [&](UndoRecord& record) {
        for (const int32_t column : columns) record.SnapshotWidth(document.cells, column);
    };
    // After Cancel the test stops at the missing change, so no undo record is made.
    if (!change || !RecordUndo(document, IDS_OP_COLUMN_WIDTHS, snapshot)) return;

    for (const int32_t column : columns) {
        ColumnAttributes attributes = document.cells.attributes(column);
        if (change->action == WidthChange::kSetWidth) {
            attributes.width = change->width;
        } else {
            // The width is left alone, so a column that is shown again has the width it had
            // before.
            attributes.hidden = change->action == WidthChange::kHide;
        }
        document.cells.SetAttributes(column, attributes);
    }
    int32_t first_changed = *columns.begin();
    if (change->action == WidthChange::kHide) {
        RemoveMarks(window);
        // A cell to the left of the first chosen column cannot have been hidden. The search for a
        // visible column relies on the attributes set above.
        if (window.active.column >= first_changed) {
            SetActiveCell(window, {NearestVisibleColumn(window, window.active.column), window.active.row});
            window.marks.EndContinuation();
            // The nearest visible column may lie to the left: with columns 3 to 5 hidden and the
            // cell moved to column 2, the notice must start at 2 instead of 3.
            first_changed = std::min(first_changed, window.active.column);
        }
    }
    NotifyColumnsChanged(document, first_changed);
}

void NumericFormatCommand(WksWnd& window) {
    WksDoc& document = *window.document;
    const std::set<int32_t> columns = ChosenColumns(window);
    const auto format = AskNumericFormat(document, window.window, ShownAttributes(window).format);
    constexpr FormatWord kNumberBits = FW_DIGITS | FW_KIND | FW_THOUSANDS;
    if (!format || !ChangeFormats(document, columns, IDS_OP_NUMERIC_FORMATS, kNumberBits, *format)) return;
    // Takes in the visible rows as well as the used ones, so that rows on the screen below the
    // last used one are covered too.
    const MarkRect block = BlockOf(columns, RectUnion(document.cells.extents(), window.view.visible()));
    // Undoing the change then has the same block to announce.
    if (document.undo) document.undo->set_notice(block);
    NotifyCellsChanged(document, &block);
}

void TextAlignmentCommand(WksWnd& window) {
    WksDoc& document = *window.document;
    const std::set<int32_t> columns = ChosenColumns(window);
    const auto alignment = AskTextAlignment(document, window.window, ShownAttributes(window).format);
    // The mask keeps the digits, the kind and the separators as they were.
    if (!alignment || !ChangeFormats(document, columns, IDS_OP_TEXT_ALIGNMENT, FW_ALIGNMENT, *alignment))
        return;
    const MarkRect block = BlockOf(columns, document.cells.extents());
    NotifyCellsChanged(document, &block);
}

}  // namespace varnholt::worksheet
