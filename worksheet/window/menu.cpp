#include "worksheet/window/menu.h"

#include "platform/windowing/input.h"
#include "platform/windowing/menus.h"
#include "runtime/module.h"
#include "worksheet/commands/commands.h"
#include "worksheet/commands/file_commands.h"
#include "worksheet/commands/undo.h"
#include "worksheet/files/clipboard.h"
#include "worksheet/window/edit_line.h"
#include "worksheet/window/selection.h"

namespace varnholt::worksheet {
namespace {

enum Popup : uint16_t { kFilePopup, kEditPopup, kOptionsPopup, kComputePopup };
constexpr uint16_t kSystemMenuItems = 9;

std::vector<MenuItem> Popups() {
    return {
        {"&File",
         IDM_WKS_FILE,
         {{"&New...\bCtrl+N", IDM_WKS_NEW},
          {},
          {"&Open...\bCtrl+O", IDM_WKS_OPEN},
          {"&Merge...", IDM_WKS_MERGE},
          {"&Save\bCtrl+S", IDM_WKS_SAVE},
          {"Save &As...\bCtrl+A", IDM_WKS_SAVEAS},
          {},
          {"E&xit", IDM_WKS_EXIT}}},
        {"&Edit",
         IDM_WKS_EDIT,
         {{"&Undo\bCtrl+Z", IDM_WKS_UNDO},
          {},
          {"Cu&t\bCtrl+X", IDM_WKS_CUT},
          {"&Copy\bCtrl+C", IDM_WKS_COPY},
          {"&Paste\bCtrl+V", IDM_WKS_PASTE},
          {"Paste &Special...", IDM_WKS_PASTESPECIAL},
          {"Cl&ear\bDel", IDM_WKS_CLEAR},
          {},
          {"&Delete...", IDM_WKS_DELETE},
          {"&Insert...", IDM_WKS_INSERT}}},
        {"&Options",
         IDM_WKS_OPTIONS,
         {{"Column &Width...", IDM_WKS_COLUMNWIDTH},
          {"Numeric &Format...", IDM_WKS_NUMERICFORMAT},
          {"Text &Alignment...", IDM_WKS_ALIGNMENT},
          {"&Sort...", IDM_WKS_SORT}}},
        {"&Compute",
         IDM_WKS_COMPUTE,
         {{"&Statistics...", IDM_WKS_STATISTICS}, {"&Transform...", IDM_WKS_TRANSFORM}}},
    };
}

constexpr ACCEL kAccelerators[] = {
    {0, VK_F3, IDM_WKS_EXIT},
    {FCONTROL, 'Z', IDM_WKS_UNDO},
    {FALT, VK_BACK, IDM_WKS_UNDO},
    {FCONTROL, 'X', IDM_WKS_CUT},
    {FSHIFT, VK_DELETE, IDM_WKS_CUT},
    {FCONTROL, 'C', IDM_WKS_COPY},
    {FCONTROL, VK_INSERT, IDM_WKS_COPY},
    {FCONTROL, 'V', IDM_WKS_PASTE},
    {FSHIFT, VK_INSERT, IDM_WKS_PASTE},
    {FCONTROL, 'S', IDM_WKS_SAVE},
    {FCONTROL, 'O', IDM_WKS_OPEN},
    {FCONTROL, 'A', IDM_WKS_SAVEAS},
    {FCONTROL, 'N', IDM_WKS_NEW},
};

bool HasUndo(const WksWnd& window) { return window.document->undo.has_value(); }
bool CanPaste(const WksWnd&) { return IsPasteAvailable(); }
bool HasMark(const WksWnd& window) { return !window.marks.empty(); }

// Only whole rows are sorted.
bool CanSort(const WksWnd& window) {
    const auto marks = window.marks.blocks();
    return RowCount(window.cells().extents()) > 1 &&
           (marks.empty() || (marks.size() == 1 && IsWholeRows(marks[0])));
}

struct Command {
    uint16_t id;
    void (*run)(WksWnd&);
    bool (*is_offered)(const WksWnd&) = nullptr;  // Always, when null.
};

constexpr Command kCommands[] = {
    {IDM_WKS_NEW, NewCommand},
    {IDM_WKS_OPEN, OpenCommand},
    {IDM_WKS_MERGE, MergeCommand},
    {IDM_WKS_SAVE, SaveFileCommand},
    {IDM_WKS_SAVEAS, SaveAsCommand},
    {IDM_WKS_UNDO, PerformUndo, HasUndo},
    {IDM_WKS_CUT, CutCommand, HasMark},
    {IDM_WKS_COPY, CopyCommand, HasMark},
    {IDM_WKS_PASTE, PasteCommand, CanPaste},
    {IDM_WKS_PASTESPECIAL, PasteSpecialCommand, CanPaste},
    {IDM_WKS_CLEAR, ClearCommand, HasMark},
    {IDM_WKS_DELETE, DeleteCells, HasMark},
    {IDM_WKS_INSERT, InsertCells, HasMark},
    {IDM_WKS_COLUMNWIDTH, ColumnWidthCommand},
    {IDM_WKS_NUMERICFORMAT, NumericFormatCommand},
    {IDM_WKS_ALIGNMENT, TextAlignmentCommand},
    {IDM_WKS_SORT, SortCommand, CanSort},
    {IDM_WKS_STATISTICS, StatisticsCommand, HasMark},
    {IDM_WKS_TRANSFORM, TransformCommand},
};

const Command* FindCommand(uint16_t id) {
    const auto found = std::ranges::find(kCommands, id, &Command::id);
    return found == std::end(kCommands) ? nullptr : found;
}

bool IsOffered(const WksWnd& window, uint16_t id) {
    const Command* command = FindCommand(id);
    return !window.IsEditing() && (!command || !command->is_offered || command->is_offered(window));
}

void EndKeyboardMark(WksWnd& window) {
    if (window.marking_by_keyboard) FinishMark(window);
}

}  // namespace

HACCEL CreateMenuResources() {
    AddMenuResource(LibraryInstance(), kWorksheetMenu, Popups());
    return CreateAcceleratorTable(LibraryInstance(), kAccelerators);
}

void EnableMenuItems(WksWnd& window, const Message& message) {
    const auto menu = static_cast<HMENU>(message.wparam);
    const auto enable = [&](uint16_t position, bool on) {
        EnableMenuItem(menu, position, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    };
    if (HIWORD(message.lparam) != 0) {
        for (uint16_t position = 0; position < kSystemMenuItems; ++position)
            enable(position, !window.IsEditing());
        return;
    }
    const uint16_t popup = LOWORD(message.lparam);
    if (popup > kComputePopup) return;
    EndKeyboardMark(window);
    if (popup == kEditPopup) ModifyMenu(menu, IDM_WKS_UNDO, UndoMenuText(*window.document) + "\bCtrl+Z");
    uint16_t position = 0;
    const std::vector<MenuItem> popups = Popups();
    for (const MenuItem& item : popups[popup].items) enable(position++, IsOffered(window, item.id));
}

void RunCommand(WksWnd& window, uint16_t id) {
    const Command* command = FindCommand(id);
    if (!command) return;
    CommitEdit(window);
    EndKeyboardMark(window);
    command->run(window);
}

}  // namespace varnholt::worksheet
