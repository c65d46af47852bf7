/*
 * Supplies the shared frame of the commands' dialogs and their edit fields with up-down controls.
 * A field from SteppedField answers the arrow keys only once StepWithArrowKeys has subclassed it
 * in the created dialog; from then on, keys and arrows both reach the dialog as WM_VSCROLL.
 */
#include "worksheet/commands/dialog_parts.h"

#include "platform/windowing/input.h"
#include "worksheet/window/up_down.h"

namespace varnholt::worksheet {
namespace {

constexpr int kUpDownWidth = 9;
constexpr int kUpDownHeight = 12;

// One variable serves all subclassed fields, which relies on edit controls sharing a window
// procedure.
WNDPROC edit_control_procedure = nullptr;

LRESULT SteppedEditProcedure(const Message& message) {
    if (message.id != WM_KEYDOWN || (message.wparam != VK_UP && message.wparam != VK_DOWN)) {
        return edit_control_procedure(message);
    }
    // The key goes no further, so the edit control does not move its caret.
    return SendMessage(GetParent(message.window), WM_VSCROLL,
                       message.wparam == VK_UP ? SB_LINEUP : SB_LINEDOWN);
}

}  // namespace

DialogTemplate CommandDialog(uint16_t id, std::string caption, DialogItem settings) {
    return {
        std::to_string(id), std::move(caption),
        Row({std::move(settings), ButtonColumn({DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel")})})};
}

DialogItem SteppedField(uint16_t field, uint16_t up_down, int width) {
    return Row(
        {Edit(field, width), Control(kUpDownClass, up_down, kUpDownWidth, kUpDownHeight, UDS_VERTICAL)});
}

uint16_t UpDownOf(const Message& message) { return GetDlgCtrlID(static_cast<HWND>(HIWORD(message.lparam))); }

void StepWithArrowKeys(HWND dialog, uint16_t field) {
    edit_control_procedure = SubclassWindow(GetDlgItem(dialog, field), SteppedEditProcedure);
}

}  // namespace varnholt::worksheet
