// The entries that show documents in windows.

#include "worksheet/entries.h"
#include "worksheet/shell/dialogs.h"
#include "worksheet/window/document_window.h"
#include "worksheet/window/edit_line.h"
#include "worksheet/window/refresh.h"
#include "worksheet/window/selection.h"

namespace varnholt::worksheet {
namespace {

bool CheckRegistered(ReportSite site, const char* diagnostic) {
    return WindowClassesRegistered() || ReportMisuse(site, diagnostic);
}

WindowPtr ValidateWksWnd(ReportSite site, HWND handle, const char* diagnostic) {
    WindowPtr window = FindWksWnd(handle);
    if (!window) ReportMisuse(site, diagnostic);
    return window;
}

void ShowDocument(const WindowPtr& record, const DocumentPtr& document) {
    WksWnd& window = *record;
    RemoveMarks(window);
    window.document->undo.reset();
    --window.document->lock_count;
    window.document = document;
    ++document->lock_count;
    window.active = window.cursor = {};
    SetProp(window.window, kDocumentProperty, document->handle);
    SetWindowText(window.window, DocTitle(*document));
    // Whoever has the window current from here on works on the document that it now shows.
    if (CurrentWindow() == record) SetCurrentDocument(document->handle);
    const PushedWindow current(record);
    LayoutWksWnd(window, {});
    InvalidateBlock(window, nullptr);
    SetWksScrollBars(window);
}

}  // namespace

HWND wksCreateWindow(HWKS hWks, const RECT* rect, uint16_t flags) {
    if (!CheckRegistered(kEntryModule, "wksCreateWindow - classes were not registered")) return {};
    const DocumentPtr document =
        ValidateWksDoc(kEntryModule, hWks, "wksCreateWindow - error in hWks argument");
    if (!document) return {};
    const uint32_t style = flags & kWindowMaximized ? uint32_t{WS_MAXIMIZE} : 0;
    return Reported(kEntryModule, [&] { return DocWindowCreate(*document, style, rect); });
}

BOOL wksDestroyWindow(HWND window) {
    if (!CheckRegistered(kEntryModule, "wksDestroyWindow - classes were not registered")) return false;
    const WindowPtr record =
        ValidateWksWnd(kEntryModule, window, "wksDestroyWindow - invalid window handle passed");
    if (!record) return false;
    --record->document->lock_count;
    return Reported(kEntryModule, [&] {
        DocWindowDestroy(*record);
        return true;
    });
}

BOOL wksAssociate(HWND window, HWKS hWks) {
    if (!CheckRegistered(kEntryModule, "wksAssociate - classes were not registered")) return false;
    return Reported(kEntryModule, [&] {
        // Storing an entry lets the host in, so the handles are checked afterwards.
        for (const WindowPtr& editing : {CurrentWindow(), FindWksWnd(window)}) {
            if (const PushedWindow current{editing}) CommitEdit(*current);
        }
        const WindowPtr record =
            ValidateWksWnd(kEntryModule, window, "wksAssociate - invalid window handle passed");
        if (!record) return false;
        const DocumentPtr document = ValidateWksDoc(kEntryModule, hWks, "wksAssociate - invalid hWks passed");
        if (document && document != record->document) ShowDocument(record, document);
        return document != nullptr;
    });
}

int16_t wksGetWindows(HWKS hWks, HWND* windows, int16_t capacity) {
    if (!windows && capacity > 0) return ReportInternalError(kEntryModule);
    return Reported(kEntryModule, [&] {
        int16_t count = 0;
        for (const WindowPtr& window : WindowsOf(hWks)) {
            if (count < capacity) windows[count++] = window->window;
        }
        return count;
    });
}

}  // namespace varnholt::worksheet
