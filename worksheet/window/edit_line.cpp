/*
 * Carries an entry from the first key to the stored cell. `editing` and `entry_changed` in WksWnd
 * hold its state: StartEditing sets the mode, the control's notices set the flag, and CommitEdit
 * or Escape ends both through EndEditing. The edit control is subclassed, so keys are seen here
 * first and the rest go on to its own procedure. An entry is stored at `window.active`, so
 * CommitEdit has to run before the active cell moves.
 */
#include "worksheet/window/edit_line.h"

#include "platform/windowing/controls.h"
#include "platform/windowing/dialogs.h"
#include "platform/windowing/input.h"
#include "runtime/module.h"
#include "worksheet/cells/column_names.h"
#include "worksheet/commands/undo.h"
#include "worksheet/window/entry_text.h"
#include "worksheet/window/refresh.h"

namespace varnholt::worksheet {
namespace {

constexpr size_t kLongestEntry = 255;

// The procedure the edit control had before CreateEditLine subclassed it. One variable serves all
// windows, as their edit lines are of the same class.
WNDPROC edit_control_procedure = nullptr;

HWND CreateChild(HWND grid, std::string_view class_name, uint32_t style, uint16_t id) {
    return CreateWindow({.instance = LibraryInstance(),
                         .class_name = class_name,
                         .style = WS_CHILD | WS_VISIBLE | style,
                         .parent = grid,
                         .id = id});
}

void EndEditing(WksWnd& window) {
    // The mode is dropped first, so that OnEditLineNotice ignores any notice caused by reloading
    // the line.
    window.editing = Editing::kNo;
    InvalidateCell(window, window.active);
    LoadEditLine(window);
    SetFocus(window.grid);
}

// The entry is no longer pending when this reports or notifies: the host's answer may well deactivate the
// window. Only an entry that changes the cell replaces the undo record, so that a key that merely opened and
// closed the edit line leaves the latest operation to be undone.
void StoreEntry(WksWnd& window, std::string_view entry) {
    const auto [column, row] = window.active;
    const MarkRect block = CellRect(row, column);
    if (const std::optional<Cell> cell = CellFromEntry(entry)) {
        CellStore& cells = window.cells();
        if (cells.GetCell(row, column) != *cell) RecordEditCell(*window.document, row, column);
        cells.SetCell(row, column, *cell);
    } else {
        ReportError("wkswnd", IDS_NUMBER_TOO_LARGE);
    }
    NotifyCellsChanged(*window.document, &block);
}

std::optional<LRESULT> KeyDown(WksWnd& window, const Message& message) {
    if (IsKeyDown(VK_CONTROL)) return {};
    switch (message.wparam) {
        // From here on Left and Right move the caret; while merely typing they commit the entry
        // and move to the next cell.
        case VK_F2: window.editing = Editing::kWithCaret; return {};
        case VK_ESCAPE: EndEditing(window); return 0;
        case VK_RETURN: CommitEdit(window); return 0;
        case VK_LEFT:
        case VK_RIGHT:
            if (window.editing == Editing::kWithCaret) return {};
            [[fallthrough]];
        case VK_TAB:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_UP:
        case VK_DOWN:
            CommitEdit(window);
            // The grid gets the key that ended the entry: typing 12 and pressing Down stores 12,
            // then moves one row down.
            return SendMessage(window.grid, WM_KEYDOWN, message.wparam, message.lparam);
        default: return {};
    }
}

std::optional<LRESULT> Character(WksWnd& window, WPARAM character) {
    // KeyDown has already acted on these. Passed on, Return could become a line break in this
    // multi-line control.
    if (character == VK_RETURN || character == VK_ESCAPE || character == VK_TAB) return 0;
    const size_t length = GetWindowText(window.edit_line).size();
    if (character == VK_BACK && length == 0) {
        // Nothing changes in the line, but it is now meant to empty the cell.
        OnEditLineNotice(window, EN_CHANGE);
        return 0;
    }
    // Control characters pass at any length, so Backspace still works when the line holds 255
    // characters.
    if (character < ' ' || length < kLongestEntry) return {};
    MessageBeep();
    return 0;
}

std::optional<LRESULT> HandleMessage(WksWnd& window, const Message& message) {
    switch (message.id) {
        case WM_KEYDOWN: return KeyDown(window, message);
        case WM_CHAR: return Character(window, message.wparam);
        default: return {};
    }
}

}  // namespace

bool CreateEditLine(WksWnd& window) {
    window.reference_box = CreateChild(window.grid, "static", SS_CENTER, kReferenceBoxId);
    window.edit_line =
        CreateChild(window.grid, "edit", ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, kEditLineId);
    if (!window.reference_box || !window.edit_line) return false;
    edit_control_procedure = SubclassWindow(window.edit_line, WKSEDITWNDPROC);
    LoadEditLine(window);
    return true;
}

void LoadEditLine(WksWnd& window) {
    const auto [column, row] = window.active;
    const CellStore& cells = window.cells();
    const std::string entry = EntryFromCell(cells.attributes(column).format, cells.GetCell(row, column));
    // A longer text that came from a file or from the host is not cut by being looked at.
    LimitEditText(window.edit_line, Saturate<int>(std::max(entry.size(), kLongestEntry)));
    SetWindowText(window.edit_line, entry);
    window.entry_changed = false;
    SetWindowText(window.reference_box, ColumnLetters(column) + ':' + std::to_string(row + 1));
}

void StartEditing(WksWnd& window, Editing mode) {
    // The mode comes before the focus: the EN_SETFOCUS notice would otherwise find no editing
    // under way and start it as kTyping, even for F2.
    window.editing = mode;
    SetFocus(window.edit_line);
}

void CommitEdit(WksWnd& window) {
    if (!window.IsEditing()) return;
    // Flag and text are both taken before EndEditing, which reloads the line from the cell and
    // clears the flag.
    const bool changed = window.entry_changed;
    const std::string entry = GetWindowText(window.edit_line);
    EndEditing(window);
    if (changed) StoreEntry(window, entry);
}

void OnEditLineNotice(WksWnd& window, uint16_t code) {
    if (code == EN_SETFOCUS && !window.IsEditing()) StartEditing(window, Editing::kTyping);
    if (code == EN_CHANGE && window.IsEditing()) {
        window.entry_changed = true;
        InvalidateCell(window, window.active);
    }
}

LRESULT WKSEDITWNDPROC(const Message& message) {
    // The edit line is a child of the grid, and the grid of the document window, so the window to
    // serve is two levels up.
    const auto answer = ServeMessage(GetParent(GetParent(message.window)), message, HandleMessage);
    return answer ? *answer : edit_control_procedure(message);
}

}  // namespace varnholt::worksheet
