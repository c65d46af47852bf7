/*
 * Places and shows dialogs and runs the modal question for a file's type. AskFileType describes
 * its layout, lets its procedure fill the list and place the box through PlaceWindow, and carries
 * the choice back in the dialog's result number.
 */
#include "runtime/controls/dialog_helpers.h"

#include "platform/kernel/text.h"
#include "runtime/locator.h"
#include "runtime/module.h"

namespace varnholt {

void PlaceWindow(HWND parent, HWND window, Fraction x, Fraction y) {
    constexpr int kGrid = 8;
    const RECT frame = GetWindowRect(window);
    const RECT client = GetClientRect(parent);
    const int left =
        client.left + kGrid / 2 + MulDiv(client.Width() - frame.Width(), x.numerator, x.denominator);
    const int top = client.top + MulDiv(client.Height() - frame.Height(), y.numerator, y.denominator);
    // With the half step added above, clearing the low three bits rounds to the nearest multiple
    // of 8 in client coordinates: 150 pixels of room give 75, then 79, then 72.
    const POINT wanted = ClientToScreen(parent, {left & -kGrid, top});
    // The lower limit is applied last, so a window larger than the screen still shows its top left
    // corner.
    const POINT at(std::max(0, std::min<int>(wanted.x, GetSystemMetrics(SM_CXSCREEN) - frame.Width())),
                   std::max(0, std::min<int>(wanted.y, GetSystemMetrics(SM_CYSCREEN) - frame.Height())));
    MoveWindow(window, {at.x, at.y, at.x + frame.Width(), at.y + frame.Height()});
}

void ShowOverOwner(HWND dialog, HWND owner) {
    // Only with an owner and no active window does the dialog appear without being activated.
    ShowWindow(dialog, !owner || GetActiveWindow() ? SW_SHOW : SW_SHOWNOACTIVATE);
    EnableWindow(dialog, true);
}

std::optional<size_t> AskFileType(const FileTypeQuestion& question, HWND owner, std::string_view path,
                                  const std::vector<std::string>& types) {
    const DialogTemplate layout{question.template_name, question.caption,
                                Column({Static(question.name_id, "", 0, SS_CENTER),
                                        Static(kNoId, "File type not recognized!", 0, SS_CENTER),
                                        Label("Select a file type:"), ListBox(question.list_id, 140, 72),
                                        ButtonRow({DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel")})})};
    const auto procedure = [&](const Message& message) -> LRESULT {
        const HWND list = GetDlgItem(message.window, question.list_id);
        if (message.id == WM_INITDIALOG) {
            SetDlgItemText(message.window, question.name_id, ToUpper(CopyFileNamePart(path)));
            for (const std::string& type : types) AddListItem(list, type);
            PlaceWindow(owner, message.window);
            return 1;
        }
        if (message.id != WM_COMMAND) return 0;
        if (message.wparam == IDCANCEL) EndDialog(message.window, 0);
        if (message.wparam == IDOK ||
            (message.wparam == question.list_id && NotificationOf(message) == LBN_DBLCLK)) {
            // The result is one more than the index, since 0 stands for Cancel: the second type
            // ends the dialog with 2 and is answered as 1. Without a selection the box stays open.
            GetListSelection(list) < 0 ? MessageBeep(MB_ICONEXCLAMATION)
                                       : EndDialog(message.window, GetListSelection(list) + 1);
        }
        return 1;
    };
    MessageBeep(MB_ICONEXCLAMATION);
    const int result = DialogBox(LibraryInstance(), layout, owner, procedure);
    return result > 0 ? std::optional<size_t>(result - 1) : std::nullopt;
}

}  // namespace varnholt
