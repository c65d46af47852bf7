/*
 * Turns key messages of the grid into moves, marks and entries. OnGridKeyDown commits a pending
 * entry, then a KeyStroke reads Shift and Ctrl once and serves the key; nearly all moves end in
 * MoveActiveCell, which either stretches the mark or moves the active cell. A mark stretched with
 * Shift stays in progress across key presses until OnGridKeyUp sees Shift released. Characters go
 * to the edit line, which OnGridCharacter opens if need be.
 */
#include "worksheet/window/grid_keys.h"

#include "platform/windowing/input.h"
#include "worksheet/window/edit_line.h"
#include "worksheet/window/refresh.h"
#include "worksheet/window/scrolling.h"
#include "worksheet/window/selection.h"

namespace varnholt::worksheet {
namespace {

// One press of a key. A plain move drops the marks, Ctrl keeps them, and Shift marks up to the cursor.
class KeyStroke {
  public:
    // A repeat count of 0 is served as one press.
    KeyStroke(WksWnd& window, int repeats)
        : window_(window), shown_(window.view.visible()), repeats_(std::max(repeats, 1)) {}

    void Serve(uint16_t key) {
        switch (key) {
            case VK_LEFT: return Left();
            case VK_RIGHT: return Right();
            // Shift only gives Tab its direction. It is cleared before the move, or MoveActiveCell
            // would stretch a mark instead of moving.
            case VK_TAB: return std::exchange(shift_, false) ? Left() : Right();
            case VK_UP: return Up();
            case VK_DOWN: return Down();
            case VK_PRIOR: return Page(SB_PAGEUP, 0);
            case VK_NEXT: return Page(SB_PAGEDOWN, kLastRow);
            case VK_HOME: return JumpTo(0);
            case VK_END: return End();
            case VK_ESCAPE: return RemoveMarks(window_);
            case VK_SPACE: return MarkWholeLines();
            case VK_F2: return StartEditing(window_, Editing::kWithCaret);
            case VK_DELETE: SendMessage(window_.window, WM_COMMAND, IDM_WKS_CLEAR); return;
        }
    }

  private:
    void Left() {
        const auto [column, row] = window_.cursor;
        if (column == 0) return;
        // Compared by the nearest visible column, so that a hidden column at the left edge does
        // not hold back the scrolling.
        if (NearestVisibleColumn(window_, column - 1, true) < shown_.first_column) {
            ScrollWks(window_, SB_HORZ, SB_LINEUP);
        }
        MoveActiveCell({column - 1, row});
    }

    void Right() {
        const auto [column, row] = window_.cursor;
        const int32_t last_of_sheet = NearestVisibleColumn(window_, kLastColumn);
        if (shown_.first_column == last_of_sheet) return;
        MoveActiveCell({column + 1, row});
        // `shown_` and the cursor are read again after the move, which may have changed both.
        // Scrolling begins when the next visible column is the last one in view, or lies beyond
        // it.
        if (shown_.first_column < last_of_sheet &&
            NearestVisibleColumn(window_, window_.cursor.column + 1) >= shown_.last_column) {
            ShowCursorColumn(column == kLastColumn);
        }
    }

    // Pushing against the end of the sheet goes on scrolling.
    void ShowCursorColumn(bool at_end) {
        const int32_t cursor = NearestVisibleColumn(window_, window_.cursor.column);
        const int32_t first = window_.view.FirstColumnToShow(window_.cells(), cursor);
        if (first != shown_.first_column)
            return ScrollTo(window_, SB_HORZ, NearestVisibleColumn(window_, first));
        if (at_end) ScrollWks(window_, SB_HORZ, SB_LINEDOWN);
    }

    void Up() {
        const auto [column, row] = window_.cursor;
        if (row == 0) return;
        // Scrolls first, by as many rows as the key repeats: with row 10 first in view, the cursor
        // on row 11 and 3 repeats, 8 is out of view and the sheet scrolls by 3.
        if (row - repeats_ < shown_.first_row) ScrollWks(window_, SB_VERT, SB_LINEUP, repeats_);
        MoveActiveCell({column, row - repeats_});
    }

    void Down() {
        const auto [column, row] = window_.cursor;
        if (shown_.first_row == kLastRow) return;
        if (row + repeats_ >= shown_.last_row) ScrollWks(window_, SB_VERT, SB_LINEDOWN, repeats_);
        MoveActiveCell({column, row + repeats_});
    }

    void Page(uint16_t code, int32_t end_row) {
        if (shown_.first_row == end_row) return;
        // The cursor keeps its place in the view: on row 12 with row 10 on top, it lands on row 32
        // once row 30 is on top. At the end of the sheet Page does nothing, so the cursor stays
        // too.
        const int64_t place_in_view = window_.cursor.row - shown_.first_row;
        ScrollWks(window_, SB_VERT, code, repeats_);
        MoveActiveCell({window_.cursor.column, Saturate<int32_t>(shown_.first_row + place_in_view)});
    }

    void End() {
        const UsedExtents& extents = window_.cells().extents();
        // An empty sheet has no last used row, so End then does nothing.
        if (!IsEmpty(extents)) JumpTo(extents.last_row);
    }

    void JumpTo(int32_t row) {
        ScrollTo(window_, SB_VERT, row);
        MoveActiveCell({window_.cursor.column, row});
    }

    // Shift puts the anchor in the row heading, Ctrl in the column heading, and both together in
    // the corner, for the row, the column or the whole sheet.
    void MarkWholeLines() {
        if (!shift_ && !control_) return;
        const CellAddress anchor{shift_ ? kHeading : window_.active.column,
                                 control_ ? kHeading : window_.active.row};
        if (StartMark(window_, anchor)) FinishMark(window_);
    }

    // The nearest cell of the sheet, passing over hidden columns in the direction of the move.
    CellAddress Reachable(int64_t column, int64_t row, CellAddress from) const {
        return {NearestVisibleColumn(window_, Saturate<int32_t>(column), column < from.column),
                static_cast<int32_t>(std::clamp<int64_t>(row, 0, kLastRow))};
    }

    // `to` may lie outside the sheet or on a hidden column; Reachable brings it back. Shift alone
    // stretches the mark and leaves the active cell where it is, while Ctrl with Shift moves it.
    void MoveActiveCell(CellAddress to) {
        const CellAddress cursor = window_.cursor;
        const CellAddress reached = Reachable(to.column, to.row, cursor);
        if (shift_ && !control_) return StretchMark(reached);

        // After marking, the cursor is away from the active cell, which takes the same step from where it is.
        const CellAddress active = window_.active;
        if (window_.marks.empty()) to = reached;
        // With the cursor at column 5, row 9, the active cell at column 2, row 3 and marks
        // present, Down takes the active cell to column 2, row 4. The sums are 64 bits wide, so
        // they cannot overflow before being clamped.
        SetActiveCell(window_, Reachable(int64_t{active.column} + to.column - cursor.column,
                                         int64_t{active.row} + to.row - cursor.row, active));
        if (window_.marks.continuable()) BringActiveCellIntoView();
        window_.marks.EndContinuation();
        control_ ? FinishMark(window_) : RemoveMarks(window_);
        SetWksScrollBars(window_);
    }

    void StretchMark(CellAddress to) {
        if (!ResumeMark(window_)) return;
        // Lets OnGridKeyUp finish this mark when Shift is released; marks made with the mouse are
        // not ended that way.
        window_.marking_by_keyboard = true;
        ExtendMark(window_, to);
        window_.cursor = to;
    }

    void BringActiveCellIntoView() {
        const auto [column, row] = window_.active;
        if (row < shown_.first_row || row > shown_.last_row) ScrollTo(window_, SB_VERT, row);
        if (column < shown_.first_column || column > shown_.last_column) ScrollTo(window_, SB_HORZ, column);
    }

    WksWnd& window_;
    const MarkRect& shown_;  // Follows the scrolling.
    int repeats_;
    bool shift_ = IsKeyDown(VK_SHIFT);
    bool control_ = IsKeyDown(VK_CONTROL);
};

}  // namespace

void OnGridKeyDown(WksWnd& window, uint16_t key, int repeats) {
    // Must come before the key is served: the entry belongs to the cell that is active now, and
    // the key may move on.
    CommitEdit(window);
    KeyStroke(window, repeats).Serve(key);
}

void OnGridKeyUp(WksWnd& window, uint16_t key) {
    if (key == VK_SHIFT && window.marking_by_keyboard) FinishMark(window);
}

void OnGridCharacter(WksWnd& window, const Message& message) {
    const WPARAM character = message.wparam;
    // These were served as key presses: Shift with Space has marked a row and must not start an
    // entry as well.
    if (character == VK_TAB || character == VK_ESCAPE || (character == ' ' && IsKeyDown(VK_SHIFT))) return;
    if (IsKeyDown(VK_CONTROL) || window.marks.in_progress()) return;
    // The further bytes of a first character arrive here too.
    if (!window.IsEditing()) {
        // Emptied before editing starts, so that a notice caused by this does not count as a
        // change by the user.
        SetWindowText(window.edit_line, "");
        StartEditing(window, Editing::kTyping);
    }
    // The character was sent to the grid, so it is handed on by hand. A Backspace thus reaches an
    // empty line, which counts as a change and empties the cell on commit.
    SendMessage(window.edit_line, WM_CHAR, character, message.lparam);
}

}  // namespace varnholt::worksheet
