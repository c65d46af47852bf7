#include "worksheet/window/grid_window.h"

#include "platform/graphics/objects.h"
#include "runtime/module.h"
#include "worksheet/window/edit_line.h"
#include "worksheet/window/grid_keys.h"
#include "worksheet/window/grid_mouse.h"
#include "worksheet/window/grid_painting.h"
#include "worksheet/window/refresh.h"

namespace varnholt::worksheet {
namespace {

constexpr char kGridClass[] = "WksClient";

void Arrange(WksWnd& window) {
    LayoutWksWnd(window);
    MoveWindow(window.reference_box, window.view.ReferenceBox());
    MoveWindow(window.edit_line, window.view.EditLine());
}

std::optional<LRESULT> HandleMessage(WksWnd& window, const Message& message) {
    if (message.window != window.grid) return {};
    if (window.captured && (message.id == WM_KEYDOWN || message.id == WM_CHAR)) return {};
    switch (message.id) {
        case WM_SIZE: Arrange(window); return 0;
        case WM_PAINT: PaintGrid(window); return 0;
        case WM_CTLCOLOR: return GetStockObject(WHITE_BRUSH);
        case WM_KEYDOWN: OnGridKeyDown(window, message.wparam, LOWORD(message.lparam)); return 0;
        case WM_KEYUP: OnGridKeyUp(window, message.wparam); return 0;
        case WM_CHAR: OnGridCharacter(window, message); return 0;
        case WM_SETCURSOR: SetGridCursor(window); return 1;
        case WM_LBUTTONDOWN: OnGridPress(window, PointOf(message), message.wparam); return 0;
        case WM_MOUSEMOVE: OnGridMouseMove(window, PointOf(message)); return 0;
        case WM_LBUTTONUP: OnGridRelease(window, PointOf(message)); return 0;
        case WM_TIMER: OnMarkTimer(window); return 0;
        case WM_CANCELMODE: OnGridCancel(window); return 0;
        case WM_COMMAND:
            if (message.wparam == kEditLineId) OnEditLineNotice(window, NotificationOf(message));
            return 0;
        case WM_SYSCOMMAND:
            if (message.wparam != SC_KEYMENU) return {};
            return SendMessage(window.document->caller->dialog_owner, message.id, message.wparam,
                               message.lparam);
        default: return {};
    }
}

}  // namespace

bool RegisterGridClass() {
    return RegisterClass({LibraryInstance(), kGridClass, WKSWNDPROC, CS_DBLCLKS, {}, kWhite});
}

bool CreateWksClient(WksWnd& window) {
    window.grid = CreateWindow({.instance = LibraryInstance(),
                                .class_name = kGridClass,
                                .style = WS_CHILD | WS_VISIBLE,
                                .parent = window.window,
                                .id = kGridId});
    if (!window.grid || !CreateEditLine(window)) return false;
    window.view = GridView(MeasureCharacters(window.grid));
    FitWksClient(window);
    SetWksScrollBars(window);
    return true;
}

void FitWksClient(WksWnd& window) {
    MoveWindow(window.grid, GetClientRect(window.window));
    Arrange(window);
}

LRESULT WKSWNDPROC(const Message& message) {
    const auto answer = ServeMessage(GetParent(message.window), message, HandleMessage);
    return answer ? *answer : DefWindowProc(message);
}

}  // namespace varnholt::worksheet
