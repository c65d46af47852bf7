/*
 * Runs a modeless dialog beside an options dialog, with the button that opens it disabled
 * meanwhile. DlgProc takes ownership of the window on WM_INITDIALOG and passes on what it does not
 * handle itself. When the user closes it, Close sends the closed command, and Serves, called from
 * the options dialog's procedure, enables the button again.
 */
#include "graphicsimport/file_info_window.h"

namespace varnholt::graphicsimport {

void FileInfoWindow::Open(HWND options_dialog, DialogTemplate layout, DLGPROC procedure) {
    options_dialog_ = options_dialog;
    layout.style |= WS_VISIBLE;
    EnableDlgItem(options_dialog, button_, false);
    // The procedure is moved into the callback because the dialog lives on after Open returns.
    const HWND dialog = CreateDialog(LibraryInstance(), layout, context_.owner(),
                                     [this, procedure = std::move(procedure)](const Message& message) {
                                         return DlgProc(message, procedure);
                                     });
    if (dialog) return;
    EnableDlgItem(options_dialog, button_, true);
    MessageBeep();
}

bool FileInfoWindow::Serves(const Message& message) const {
    if (message.id != WM_COMMAND || message.wparam != closed_command_) return false;
    EnableDlgItem(message.window, button_, true);
    return true;
}

LRESULT FileInfoWindow::DlgProc(const Message& message, const DLGPROC& procedure) {
    if (message.id == WM_INITDIALOG) {
        // Owned before the procedure runs, so get() already answers while the dialog is being
        // filled.
        window_ = OwnedWindow(message.window);
        procedure(message);
        PlaceBesideOptions(message.window);
        return context_.InitDialog(message.window);
    }
    if (message.id == WM_COMMAND && (message.wparam == IDOK || message.wparam == IDCANCEL)) {
        Close();
        return 1;
    }
    return procedure(message);
}

void FileInfoWindow::PlaceBesideOptions(HWND dialog) const {
    const RECT options = GetWindowRect(options_dialog_);
    const RECT own = GetWindowRect(dialog);
    // Its right edge meets the left edge of the options, unless that would pass 0: with options at
    // 300 and a width of 400, left is 0 and the two overlap.
    const int left = std::max(options.left - own.Width(), 0);
    MoveWindow(dialog, {left, options.top, left + own.Width(), options.top + own.Height()});
}

void FileInfoWindow::Close() {
    // Activated while this window still exists, or its destruction would leave the system to
    // choose the next active one.
    SetActiveWindow(options_dialog_);
    SendMessage(options_dialog_, WM_COMMAND, closed_command_);
    Destroy();
}

}  // namespace varnholt::graphicsimport
