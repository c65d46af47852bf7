/*
 * Makes and ends the MDI children that show documents, and answers their messages. DocWindowCreate
 * sends the document's handle along with WM_MDICREATE; WKSDOCWNDPROC gets it back in WM_CREATE,
 * where Create ties window and document together. Later messages pass through ServeMessage to
 * HandleMessage, and what that leaves unanswered goes to DefMDIChildProc. RegisterWindowClasses
 * must have succeeded before a window can be made.
 */
#include "worksheet/window/document_window.h"

#include "platform/windowing/input.h"
#include "platform/windowing/mdi.h"
#include "runtime/module.h"
#include "worksheet/commands/commands.h"
#include "worksheet/files/clipboard.h"
#include "worksheet/shell/dialogs.h"
#include "worksheet/window/edit_line.h"
#include "worksheet/window/grid_window.h"
#include "worksheet/window/menu.h"
#include "worksheet/window/scrolling.h"
#include "worksheet/window/up_down.h"

namespace varnholt::worksheet {
namespace {

constexpr char kDocumentClass[] = "WksDoc";
constexpr LRESULT kCreationFailed = -1;

// The window word that is 1 once the window has been made.
constexpr size_t kExistsWord = 0;

// Doubles as the sign that registration is complete: it stays 0 until the window classes and the
// menu resources have been made.
HACCEL accelerators{};

LRESULT Create(HWND handle, const DocumentPtr& document) {
    const auto window = std::make_shared<WksWnd>();
    window->window = handle;
    window->document = document;
    AddWksWnd(window);
    const PushedWindow current(window);
    SetProp(handle, kDocumentProperty, document->handle);
    if (!current || !CreateWksClient(*window)) return kCreationFailed;
    // Set before the host is told, so that a window destroyed during this very notice still
    // reports its end. One that fails earlier goes without a word to the host.
    window->announced = true;
    document->caller->Notify(WKSM_WNDCREATED, document->handle, handle);
    return 0;
}

// `window` must outlive ZapWksWnd: its handle, its `announced` flag and its document are still
// read afterwards.
void Destroy(WksWnd& window) {
    WksDoc& document = *window.document;
    document.undo.reset();
    ZapWksWnd(window);
    if (window.announced) document.caller->Notify(WKSM_WNDDESTROYED, document.handle, window.window);
    RemoveProp(window.window, kDocumentProperty);
}

// The pending entry is committed before MayDiscardCells decides, so that it is among the cells
// decided on. If the close is refused, only that entry can be left to undo.
bool MayClose(WksWnd& window) {
    window.document->undo.reset();
    CommitEdit(window);
    return MayDiscardCells(window);
}

void Activate(const WksWnd& window, bool active, HWND successor) {
    WksDoc& document = *window.document;
    const WksCallerInstance& caller = *document.caller;
    if (active) {
        // Posted rather than sent, so the frame changes its menu only after the current message
        // has been dealt with.
        PostMessage(caller.frame, WKSM_SETMENU, LibraryInstance(), kWorksheetMenu);
    } else {
        document.undo.reset();
        // When another worksheet window takes over, its own activation asks for the worksheet
        // menu, so the host's menu is not brought back in between.
        if (!FindWksWnd(successor)) PostMessage(caller.frame, WKSM_SETMENU, caller.instance);
    }
    caller.Notify(WKSM_WNDACTIVATE, active, MAKELONG(window.window, document.handle));
}

uint16_t GridHelpId(const WksWnd& window) {
    const POINT at = ScreenToClient(window.window, GetCursorPos());
    const auto [column, row] = window.view.HitTestCell(at);
    if (row != kHeading) return column == kHeading ? kWksHelpRowHeading : kWksHelpCell;
    // The line of the reference box also comes back from HitTestCell as kHeading; only the height
    // tells it from the real headings.
    if (at.y < window.view.row_height()) return kWksHelpReferenceBox;
    return column == kHeading ? kWksHelpCorner : kWksHelpColumnHeading;
}

uint16_t DocHelpId(const WksWnd& window, HWND child) {
    switch (GetDlgCtrlID(child)) {
        case kGridId: return GridHelpId(window);
        case kEditLineId: return kWksHelpEditLine;
        case kReferenceBoxId: return kWksHelpReferenceBox;
        default: return 0;
    }
}

void Scroll(WksWnd& window, ScrollBar bar, const Message& message) {
    // The low word of `lparam` holds a position only for the two thumb codes. The others scroll by
    // 1, and nothing scrolls while an entry is being typed.
    const bool by_thumb = message.wparam == SB_THUMBPOSITION || message.wparam == SB_THUMBTRACK;
    if (!window.IsEditing()) ScrollWks(window, bar, message.wparam, by_thumb ? LOWORD(message.lparam) : 1);
}

std::optional<LRESULT> RefusedIf(bool refused) { return refused ? std::optional<LRESULT>(0) : std::nullopt; }

std::optional<LRESULT> HandleMessage(WksWnd& window, const Message& message) {
    switch (message.id) {
        case WM_DESTROY: Destroy(window); return {};
        case WM_SIZE: FitWksClient(window); return {};
        case WM_CLOSE:
        // An answer of 0 keeps the window open, or refuses the end of the session. No answer lets
        // the default procedure carry on.
        case WM_QUERYENDSESSION: return RefusedIf(!MayClose(window));
        case WM_NCACTIVATE:
            if (!message.wparam) CommitEdit(window);
            return {};
        // The document window never keeps the focus itself: it goes to the edit line during an
        // entry, otherwise to the grid.
        case WM_SETFOCUS: SetFocus(window.IsEditing() ? window.edit_line : window.grid); return {};
        case WM_SYSCOMMAND: return RefusedIf(message.wparam == SC_MINIMIZE && window.IsEditing());
        case WM_HSCROLL: Scroll(window, SB_HORZ, message); return {};
        case WM_VSCROLL: Scroll(window, SB_VERT, message); return {};
        case WM_INITMENUPOPUP: EnableMenuItems(window, message); return {};
        case WM_MDIACTIVATE:
            Activate(window, message.wparam, static_cast<HWND>(LOWORD(message.lparam)));
            return {};
        case WM_COMMAND: RunCommand(window, message.wparam); return {};
        case WM_RENDERFORMAT:
        case WM_RENDERALLFORMATS:
        case WM_DESTROYCLIPBOARD: return HandleClipboardMessage(message);
        case WKSM_GETHELPID: return DocHelpId(window, static_cast<HWND>(message.wparam));
        default: return {};
    }
}

}  // namespace

HACCEL RegisterWindowClasses() {
    if (accelerators) return accelerators;
    const WNDCLASS document_class{LibraryInstance(), kDocumentClass,        WKSDOCWNDPROC,
                                  CS_DBLCLKS,        LoadCursor(IDC_ARROW), GetSysColor(COLOR_WINDOW)};
    if (!RegisterUpDownClass(LibraryInstance())) {
        ReportError(kEntryModule, IDS_CANNOT_LOAD, kUpDownClass);
    } else if (!RegisterClass(document_class) || !RegisterGridClass()) {
        ReportInternalError(kEntryModule);
    } else {
        accelerators = CreateMenuResources();
    }
    return accelerators;
}

HWND DocWindowCreate(const WksDoc& document, uint32_t style, const RECT* rect) {
    const std::string title = DocTitle(document);
    const MDICREATESTRUCT request{.instance = LibraryInstance(),
                                  .class_name = kDocumentClass,
                                  .title = title,
                                  .rect = rect ? std::optional(*rect) : std::nullopt,
                                  .style = style | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL,
                                  .parameter = document.handle};
    // WM_CREATE has run by the time this returns, so `request` and `title` can be locals.
    const auto handle = static_cast<HWND>(
        SendMessage(document.caller->mdi_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
    const WindowPtr window = FindWksWnd(handle);
    if (!window) return {};
    SetWindowWord(handle, kExistsWord, 1);
    SetFocus(window->grid);
    return handle;
}

void DocWindowDestroy(WksWnd& window) {
    // Marked before the message is sent, so that DestroyWindowsOf, when running, does not find
    // this window a second time and loop on it.
    window.doomed = true;
    SendMessage(GetParent(window.window), WM_MDIDESTROY, window.window);
}

void DestroyWindowsOf(const WksDoc& document) {
    const auto is_left = [&](const WksWnd& window) {
        // The search starts afresh for each window, because a destruction, and what the host does
        // when told of it, can change the set of windows.
        return window.document.get() == &document && !window.doomed;
    };
    while (const WindowPtr window = FindWksWnd(is_left)) DocWindowDestroy(*window);
}

LRESULT WKSDOCWNDPROC(const Message& message) {
    // Handled apart from ServeMessage, since no WksWnd belongs to the handle yet. Both a missing
    // document and a failure inside Create end in -1, which makes the system give up the window.
    if (message.id == WM_CREATE) {
        const DocumentPtr document = FindDocument(static_cast<HWKS>(message.lparam));
        return Guarded([&] { return document ? Create(message.window, document) : kCreationFailed; },
                       [](Failure) {
                           ReportWksMessage(kEntryModule, kInternalError, IDS_NO_LOCAL_MEMORY);
                           return kCreationFailed;
                       });
    }
    const auto answer = ServeMessage(message.window, message, HandleMessage);
    return answer ? *answer : DefMDIChildProc(message);
}

}  // namespace varnholt::worksheet
