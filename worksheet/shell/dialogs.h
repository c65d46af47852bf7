// Runs the worksheet's modal dialogs and questions so that the host knows about them.
#pragma once

#include "platform/windowing/dialogs.h"
#include "worksheet/shell/document.h"

namespace varnholt::worksheet {

// The window property that names the document of a dialog or of a document window.
inline constexpr char kDocumentProperty[] = "pWksDoc";

// Tells a window, for a scope, the id of the dialog that is up.
class ModalNotice {
  public:
    ModalNotice(HWND listener, uint16_t id);
    ModalNotice(const ModalNotice&) = delete;
    ModalNotice& operator=(const ModalNotice&) = delete;
    ~ModalNotice();

  private:
    HWND listener_;
};

// Runs a dialog whose template is named by its id, and tells the caller's frame. The document is current for
// each message. The dialog is centred after the procedure's WM_INITDIALOG and coloured as the caller wants,
// and IDCANCEL ends it with 0 unless the procedure handles it. Answers what EndDialog was given, or 0.
int RunDialog(const WksDoc& document, HWND owner, const DialogTemplate& layout, const DLGPROC& procedure);

// The same, telling the owner instead of the frame.
int RunDialogParam(const WksDoc& document, HWND owner, const DialogTemplate& layout,
                   const DLGPROC& procedure);

// The default branch of a procedure that those two do not run: it centres and colours.
LRESULT DialogColours(const WksCallerInstance& caller, const Message& message);

// Answers IDYES, IDNO or IDCANCEL.
int AskYesNoCancel(const WksCallerInstance& caller, HWND owner, std::string_view question);

}  // namespace varnholt::worksheet
