/*
 * Runs modal dialogs with their document and window made current around each message. RunDialog
 * and RunDialogParam differ only in who hears the notice; both go through RunAnnounced, which
 * packs the creation parameter and passes each message to Dispatch. Dispatch calls the caller's
 * procedure first and then supplies the default handling.
 */
#include "worksheet/shell/dialogs.h"

#include "platform/graphics/objects.h"
#include "platform/kernel/scope_exit.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/module.h"
#include "runtime/numbers.h"
#include "worksheet/shell/report.h"

namespace varnholt::worksheet {
namespace {

constexpr char kDialogModule[] = "wksutil";

// The document and the window are current for each message.
LRESULT Dispatch(const WksDoc& document, HWND window, const DLGPROC& procedure, const Message& message) {
    const PushedDocument current(document);
    const ScopeExit former_window(
        [former = SetCurrentWindowHandle(window)] { SetCurrentWindowHandle(former); });
    // This comes before the procedure so that its WM_INITDIALOG branch can already read the
    // properties. On WM_DESTROY they are gone by the time the procedure runs, though the document
    // and the window are still current.
    KeepDialogProperties(message);
    const LRESULT result = procedure(message);
    // The procedure's own answer is returned, not that of DialogColours, because it tells the
    // system whether to set the default focus.
    if (message.id == WM_INITDIALOG) {
        DialogColours(*document.caller, message);
        return result;
    }
    // A result other than 0 means that the message was handled. A procedure that acts on IDCANCEL
    // but answers 0 still has the dialog ended below with 0.
    if (result != 0) return result;
    if (message.id == WM_COMMAND && message.wparam == IDCANCEL) {
        EndDialog(message.window, 0);
        return 1;
    }
    return DialogColours(*document.caller, message);
}

int RunAnnounced(HWND listener, const WksDoc& document, HWND owner, const DialogTemplate& layout,
                 const DLGPROC& procedure) {
    // The dialog pumps messages, during which the host may destroy the document. This share, taken
    // while the handle is live, keeps the reference in `served` valid until the dialog has
    // returned.
    const DocumentPtr kept = FindDocument(document.handle);
    const HWND window = CurrentWindowHandle();
    const ModalNotice notice(listener, TextToLong(layout.name));
    const auto served = [&](const Message& message) {
        return Reported(kDialogModule, [&] { return Dispatch(document, window, procedure, message); });
    };
    const int result =
        DialogBox(LibraryInstance(), layout, owner, served, DialogParameter(document.handle, window));
    // DialogBox answers -1 when it cannot create the dialog, which callers then see as 0, the same
    // as a cancelled one.
    return std::max(result, 0);
}

}  // namespace

// Both handles must fit in 16 bits, since KeepDialogProperties takes them apart again by word.
// Document 0x0012 and window 0x0304 give 0x03040012.
LPARAM DialogParameter(HWKS document, HWND window) { return MAKELONG(document, window); }

void KeepDialogProperties(const Message& message) {
    if (message.id == WM_INITDIALOG) {
        SetProp(message.window, kDocumentProperty, LOWORD(message.lparam));
        SetProp(message.window, kWindowProperty, HIWORD(message.lparam));
    }
    if (message.id == WM_DESTROY) {
        RemoveProp(message.window, kDocumentProperty);
        RemoveProp(message.window, kWindowProperty);
    }
}

ModalNotice::ModalNotice(HWND listener, uint16_t id) : listener_(listener) {
    SendMessage(listener_, WKSM_MODALID, id);
}

ModalNotice::~ModalNotice() { SendMessage(listener_, WKSM_MODALID); }

int RunDialog(const WksDoc& document, HWND owner, const DialogTemplate& layout, const DLGPROC& procedure) {
    return RunAnnounced(document.caller->frame, document, owner, layout, procedure);
}

int RunDialogParam(const WksDoc& document, HWND owner, const DialogTemplate& layout,
                   const DLGPROC& procedure) {
    return RunAnnounced(owner, document, owner, layout, procedure);
}

LRESULT DialogColours(const WksCallerInstance& caller, const Message& message) {
    if (message.id == WM_INITDIALOG) {
        PlaceWindow(GetParent(message.window), message.window);
        return 1;
    }
    if (message.id != WM_CTLCOLOR || !caller.gray_dialogs) return 0;
    // WM_CTLCOLOR carries the kind of control in the high word. Edit fields and list boxes are not
    // among the kinds below, so they keep their usual colours.
    const uint16_t kind = HIWORD(message.lparam);
    const bool gray = kind == CTLCOLOR_DLG || kind == CTLCOLOR_BTN || kind == CTLCOLOR_STATIC;
    return gray ? GetStockObject(LTGRAY_BRUSH) : HBRUSH{};
}

int AskYesNoCancel(const WksCallerInstance& caller, HWND owner, std::string_view question) {
    const int answer = MessageBox(owner, question, caller.application_name, MB_YESNOCANCEL | MB_ICONQUESTION);
    // MessageBox answers 0 when it fails, and that counts as a cancel too.
    return answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

}  // namespace varnholt::worksheet
