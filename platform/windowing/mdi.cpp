#include "platform/windowing/mdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QWindowStateChangeEvent>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/scope_exit.h"
#include "platform/windowing/input.h"
#include "platform/windowing/menus.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

constexpr char kActiveProperty[] = "ActiveChild";
constexpr size_t kSystemMenuItems = 9;

// Qt activates whichever child takes the focus, and one that is being left may take it as it ends an entry.
bool is_activating = false;

class DocumentFrame final : public QMdiSubWindow {
  public:
    DocumentFrame() {
        setWindowIcon(QIcon(TransparentPixmap()));
        connect(systemMenu(), &QMenu::aboutToShow, [this] { AskAboutSystemMenu(); });
    }

    void AllowMinimizing() { may_minimize_ = true; }

    // Also the size in a cascade.
    QSize sizeHint() const override {
        return (parentWidget() ? parentWidget()->size() * 3 / 4 : QSize()).expandedTo({400, 300});
    }

  private:
    // Qt hides a frame while it changes its state, and would pass the focus on to any other document.
    bool focusNextPrevChild(bool /*next*/) override { return false; }

    static QPixmap TransparentPixmap() {
        QPixmap pixmap(1, 1);
        pixmap.fill(Qt::transparent);
        return pixmap;
    }

    // Qt keeps the items' states itself, so a procedure can only grey the menu as a whole.
    void AskAboutSystemMenu() {
        const HMENU menu = CreateMenu(std::vector<MenuItem>(kSystemMenuItems));
        SendMessage(HandleOf(this), WM_INITMENUPOPUP, menu, MAKELONG(0, 1));
        for (QAction* action : systemMenu()->actions())
            action->blockSignals(GetMenuState(menu, 0, MF_BYPOSITION) == MF_GRAYED);
        DestroyMenu(menu);
    }

    void changeEvent(QEvent* event) override {
        QMdiSubWindow::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
        const Qt::WindowStates former = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if (former & Qt::WindowMinimized) return;
        may_minimize_ = false;
        SendMessage(HandleOf(this), WM_SYSCOMMAND, SC_MINIMIZE);
        if (!may_minimize_)
            QTimer::singleShot(0, this,
                               former & Qt::WindowMaximized ? &QWidget::showMaximized : &QWidget::showNormal);
    }

    bool may_minimize_ = false;
};

HWND ActiveChild(HWND client) { return static_cast<HWND>(GetProp(client, kActiveProperty)); }

// Qt activates nothing in a hidden frame and everything anew with the application, so the layer keeps track.
void Activate(HWND client, HWND child) {
    const HWND former = ActiveChild(client);
    if (former == child) return;
    const ScopeExit done(
        [was_activating = std::exchange(is_activating, true)] { is_activating = was_activating; });
    SetProp(client, kActiveProperty, child);
    SendMessage(former, WM_NCACTIVATE, false);
    SendMessage(former, WM_MDIACTIVATE, false, MAKELONG(child, former));
    SendMessage(child, WM_NCACTIVATE, true);
    if (!IsDescendant(GetFocus(), child)) SetFocus(child);
    if (auto* frame = WidgetAs<QMdiSubWindow>(child)) WidgetAs<QMdiArea>(client)->setActiveSubWindow(frame);
    SendMessage(child, WM_MDIACTIVATE, true, MAKELONG(child, former));
}

HWND CreateChild(HWND client, const MDICREATESTRUCT& request) {
    const WNDCLASS* window_class = FindClass(request.instance, request.class_name);
    const auto child =
        window_class ? AddWindow({request.instance, {}, request.title, request.style | WS_CHILD, {}, client},
                                 *window_class)
                     : nullptr;
    if (!child) return {};
    auto* area = WidgetAs<QMdiArea>(client);
    auto* frame = new DocumentFrame;
    BuildCanvas(*child, frame);
    // Before the area hears of it and notes where the focus was in the child that is left.
    QObject::connect(frame, &QMdiSubWindow::aboutToActivate, [client, handle = child->handle] {
        const auto window = FindWindow(handle);
        if (!is_activating && window && window->is_created && !window->is_dying) Activate(client, handle);
    });
    area->addSubWindow(frame);
    frame->resize(frame->sizeHint());
    if (request.rect) MoveWindow(child->handle, *request.rect);
    if (!FinishCreation(*child, request.parameter)) return {};
    ShowWindow(child->handle, SW_SHOW);
    Activate(client, child->handle);
    return child->handle;
}

LRESULT ClientProcedure(const Message& message) {
    const auto child = static_cast<HWND>(message.wparam);
    const bool is_child = child && GetParent(child) == message.window;
    switch (message.id) {
        case WM_MDICREATE:
            return CreateChild(message.window, *reinterpret_cast<const MDICREATESTRUCT*>(message.lparam));
        case WM_MDIDESTROY: return is_child && DestroyWindow(child);
        case WM_MDIACTIVATE:
            if (!is_child) return 0;
            Activate(message.window, child);
            if (auto* frame = WidgetAs<QMdiSubWindow>(child); frame && frame->isMinimized())
                frame->showNormal();
            return 0;
        case WM_MDIGETACTIVE: return ActiveChild(message.window);
        default: return DefWindowProc(message);
    }
}

}  // namespace

QWidget* NewMdiClient(Window& window, QWidget* parent) {
    auto* area = new QMdiArea(parent);
    area->setGeometry(parent->rect());
    window.window_class.procedure = ClientProcedure;
    return area;
}

void ForgetMdiChild(const Window& dying) {
    auto* frame = qobject_cast<QMdiSubWindow*>(dying.widget);
    if (!frame) return;
    const bool was_maximized = frame->isMaximized();
    if (ActiveChild(dying.parent) == dying.handle) {
        const std::vector<HWND> others = GetMdiChildren(dying.parent);
        Activate(dying.parent, others.empty() || FindWindow(dying.parent)->is_dying ? HWND{} : others.back());
    }
    // A maximized child has lent its buttons to the menu bar and its title to the frame.
    if (was_maximized) frame->showNormal();
    WidgetAs<QMdiArea>(dying.parent)->removeSubWindow(frame);
}

LRESULT DefFrameProc(const Message& message, HWND client) {
    if (message.id == WM_SIZE) MoveWindow(client, GetClientRect(message.window));
    if (message.id == WM_SETFOCUS) SetFocus(ActiveChild(client));
    return DefWindowProc(message);
}

LRESULT DefMDIChildProc(const Message& message) {
    auto* frame = WidgetAs<DocumentFrame>(message.window);
    if (frame && message.id == WM_SYSCOMMAND && message.wparam == SC_MINIMIZE) frame->AllowMinimizing();
    return DefWindowProc(message);
}

std::vector<HWND> GetMdiChildren(HWND client) {
    const auto window = FindWindow(client);
    std::vector<HWND> children = window ? window->dependants : std::vector<HWND>();
    std::erase_if(children, [](HWND child) { return FindWindow(child)->is_dying; });
    return children;
}

void CascadeChildWindows(HWND client) {
    if (auto* area = WidgetAs<QMdiArea>(client)) area->cascadeSubWindows();
}

void TileChildWindows(HWND client) {
    if (auto* area = WidgetAs<QMdiArea>(client)) area->tileSubWindows();
}

}  // namespace platform
