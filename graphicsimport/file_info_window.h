// The modeless dialog that the File Info button of an options dialog opens beside it. The button is disabled
// while it is open, and it goes with this object.
#pragma once

#include "runtime/import/import_context.h"

namespace varnholt::graphicsimport {

// The status text of the pass that gathers the information.
inline constexpr char kGettingFileInfo[] = "Getting File Info";

class FileInfoWindow {
  public:
    // `closed_command` is what the options dialog is sent when the user closes this one.
    FileInfoWindow(ImportContext& context, uint16_t button, uint16_t closed_command = 200)
        : context_(context), button_(button), closed_command_(closed_command) {}

    explicit operator bool() const { return static_cast<bool>(window_); }
    HWND get() const { return window_.get(); }

    // Placing the dialog, announcing it to the host after the procedure's WM_INITDIALOG, and closing it for
    // IDOK or IDCANCEL are done here. A failure beeps.
    void Open(HWND options_dialog, DialogTemplate layout, DLGPROC procedure);
    void Destroy() { window_ = {}; }

    // For the options dialog's procedure: answers whether the message was the closed command, now served.
    bool Serves(const Message& message) const;

  private:
    LRESULT DlgProc(const Message& message, const DLGPROC& procedure);
    void PlaceBesideOptions(HWND dialog) const;
    void Close();

    ImportContext& context_;
    uint16_t button_;
    uint16_t closed_command_;
    HWND options_dialog_{};
    OwnedWindow window_;
};

}  // namespace varnholt::graphicsimport
