// Runs the worksheet's modal dialogs and questions so that the host knows about them.
#pragma once

#include "platform/windowing/dialogs.h"
#include "worksheet/shell/document.h"

namespace varnholt::worksheet {

// The window properties that name the document of a dialog or of a document window, and the document window
// of a dialog.
inline constexpr char kDocumentProperty[] = "pWksDoc";
inline constexpr char kWindowProperty[] = "pWksWnd";

// The creation parameter of a dialog: the document in the low word and the document window in the high word.
LPARAM DialogParameter(HWKS document, HWND window = CurrentWindowHandle());

// Has a dialog keep the document and the window of its creation parameter in its properties, from
// WM_INITDIALOG until it is destroyed. The dialogs that the functions below run do so by themselves.
void KeepDialogProperties(const Message& message);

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

// Runs a dialog whose template is named by its id, and tells the caller's frame. The document, and the window
// that is current now, are the dialog's creation parameter, kept in its properties and current for each
// message. The dialog is centred after the procedure's WM_INITDIALOG and coloured as the caller wants,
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
