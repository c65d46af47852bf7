/*
 * Keeps the tables of windows and classes, and builds and takes down windows. CreateWindow enters
 * a record, builds its Qt widgets, places them and only then sends WM_NCCREATE and WM_CREATE;
 * showing comes last. DestroyWindow sends the closing messages while the handle still works, then
 * removes the record and buries the widget. When a module is unloaded, its windows are destroyed
 * before its classes are dropped.
 */
#include <QFrame>
#include <QGridLayout>
#include <QMainWindow>
#include <QMdiSubWindow>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/modules.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

// The Qt property that leads from a widget back to its window's handle; SetWidget writes it and
// HandleOf reads it.
constexpr char kHandleProperty[] = "varnholt_window";

struct Registry {
    HandleTable<HWND, Window> windows;
    // Keyed by module and lower-case name, so class names ignore case and two modules can use the
    // same one.
    std::map<std::pair<HINSTANCE, std::string>, WNDCLASS> classes;
};

// Initialised at compile time, so it can be read before any constructor here has run.
constinit bool is_registry_made = false;

// Never freed, so it stays usable for windows that are destroyed during the program's exit.
Registry& TheRegistry() {
    static auto* registry = [] {
        auto* made = new Registry;
        is_registry_made = true;
        return made;
    }();
    return *registry;
}

void OnUnloading(HMODULE module) {
    // Nothing is registered before the registry is made, and unloading, which must not fail, does not make
    // it.
    if (!is_registry_made) return;
    for (const HWND handle : TheRegistry().windows.Handles()) {
        // Looked up again because destroying one window takes its dependants along, and their
        // handles are still in this list. The procedures must be called now, while the module's
        // code is loaded.
        const auto window = FindWindow(handle);
        if (window && window->instance == module) DestroyWindow(handle);
    }
    std::erase_if(TheRegistry().classes, [&](const auto& entry) { return entry.first.first == module; });
}

// Ends as this layer is unloaded, which is after the last library that uses it.
const UnloadObserver unload_observer(OnUnloading);

// Qt reports an action after moving the slider position but before changing the value. With the
// value at 40 and a page of 10, paging down arrives with position 50: the position goes back to
// 40, and the procedure gets SB_PAGEDOWN with 50 and decides whether to move the thumb.
void OnScrollAction(HWND window, ScrollBar which, QScrollBar& bar, int action) {
    const int wanted = bar.sliderPosition();
    uint16_t code = bar.isSliderDown() ? SB_THUMBTRACK : SB_THUMBPOSITION;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        default: break;
    }
    // Undoing Qt's own step leaves the procedure in control.
    if (code != SB_THUMBTRACK) bar.setSliderPosition(bar.value());
    SendMessage(window, which == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code, MAKELONG(wanted, 0));
}

QScrollBar* NewScrollBar(Window& window, ScrollBar which) {
    auto* bar = new QScrollBar(which == SB_VERT ? Qt::Vertical : Qt::Horizontal);
    // An empty range leaves the bar without a thumb until SetScrollRange is called.
    bar->setRange(0, 0);
    bar->setContextMenuPolicy(Qt::NoContextMenu);
    // The connections keep the handle and not the record, so a signal that comes after the
    // window's end reaches nobody.
    const HWND handle = window.handle;
    QObject::connect(bar, &QScrollBar::actionTriggered,
                     [=](int action) { OnScrollAction(handle, which, *bar, action); });
    // By now the slider no longer counts as held down, so the end of a drag is sent as
    // SB_THUMBPOSITION and not as another SB_THUMBTRACK.
    QObject::connect(bar, &QScrollBar::sliderReleased,
                     [=] { OnScrollAction(handle, which, *bar, QAbstractSlider::SliderMove); });
    return window.scroll_bars[which] = bar;
}

// The canvas with its border and scroll bars, if it has any.
QWidget* Surround(Window& window) {
    if (!(window.style & (WS_HSCROLL | WS_VSCROLL | WS_BORDER))) return window.canvas;
    auto* frame = new QFrame;
    if (window.style & WS_BORDER) frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QGridLayout(frame);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(window.canvas, 0, 0);
    if (window.style & WS_VSCROLL) layout->addWidget(NewScrollBar(window, SB_VERT), 0, 1);
    if (window.style & WS_HSCROLL) layout->addWidget(NewScrollBar(window, SB_HORZ), 1, 0);
    return frame;
}

// Answers whether there is a widget. It fails for a child whose class is neither registered nor a
// standard control, and for any other window whose class is not registered. An owner that is
// itself a child is replaced by its top-level window, as the Qt parent must be one.
bool BuildWidget(Window& window, bool is_registered) {
    const auto parent = FindWindow(window.IsChild() ? window.parent : TopLevelOf(window.parent));
    if (!window.IsChild()) {
        if (is_registered) BuildCanvas(window, new QMainWindow(parent ? parent->widget.data() : nullptr));
    } else if (is_registered) {
        BuildCanvas(window, nullptr);
        window.widget->setParent(parent->Client());
    } else if (QWidget* control = NewStandardControl(window, parent->Client())) {
        SetWidget(window, control);
    }
    return window.widget;
}

void Unregister(const Window& window) {
    if (const auto parent = FindWindow(window.parent)) std::erase(parent->dependants, window.handle);
    TheRegistry().windows.Remove(window.handle);
}

}  // namespace

// The caller's share keeps the record valid even after the window is unregistered.
std::shared_ptr<Window> FindWindow(HWND handle) { return TheRegistry().windows.Share(handle); }

HWND HandleOf(const QObject* widget) {
    const auto handle = static_cast<HWND>(widget ? widget->property(kHandleProperty).toUInt() : 0);
    // A widget that waits for deletion still carries its old handle, which no longer counts.
    return IsWindow(handle) ? handle : HWND{};
}

bool RegisterClass(const WNDCLASS& window_class) {
    if (window_class.name.empty() || !window_class.procedure) return false;
    // Windows hold a copy of their class, so replacing a registration leaves existing windows as
    // they were.
    TheRegistry().classes[{window_class.instance, ToLower(window_class.name)}] = window_class;
    return true;
}

const WNDCLASS* FindClass(HINSTANCE instance, std::string_view name) {
    const auto found = TheRegistry().classes.find({instance, ToLower(name)});
    return found == TheRegistry().classes.end() ? nullptr : &found->second;
}

std::shared_ptr<Window> AddWindow(const WindowRequest& request, WNDCLASS window_class) {
    const auto parent = FindWindow(request.parent);
    // A parent that was found must not be dying, or it would gain dependants while it takes them
    // down. If none was found, the request passes only when it named no parent and is not for a
    // child.
    if (parent ? parent->is_dying : request.parent || (request.style & WS_CHILD)) return nullptr;
    EnsureWindowSystem();
    auto window = std::make_shared<Window>();
    window->handle = TheRegistry().windows.Add(window);
    if (!window->handle) return nullptr;
    window->parent = request.parent;
    window->window_class = std::move(window_class);
    window->instance = request.instance;
    // Left out so that ShowWindow, at the end of CreateWindow, sees a change and sends
    // WM_SHOWWINDOW.
    window->style = request.style & ~WS_VISIBLE;
    window->id = request.id;
    window->text = request.text;
    if (parent) parent->dependants.push_back(window->handle);
    return window;
}

void SetWidget(Window& window, QWidget* widget) {
    window.widget = widget;
    widget->setProperty(kHandleProperty, uint{window.handle});
    // The client widget may be a different one from the outer widget, and either must lead back to
    // the window.
    window.Client()->setProperty(kHandleProperty, uint{window.handle});
}

void BuildCanvas(Window& window, QWidget* outer) {
    window.canvas = new Canvas(window.handle, ToQColor(window.window_class.background.value_or(kWhite)));
    window.canvas->setFocusPolicy(window.style & WS_TABSTOP ? Qt::TabFocus : Qt::NoFocus);
    QWidget* inner = Surround(window);
    if (auto* main_window = qobject_cast<QMainWindow*>(outer)) main_window->setCentralWidget(inner);
    if (auto* sub_window = qobject_cast<QMdiSubWindow*>(outer)) sub_window->setWidget(inner);
    // With no outer window, the canvas or the frame around it is the window's widget.
    SetWidget(window, outer ? outer : inner);
}

bool FinishCreation(Window& window, LPARAM parameter) {
    const HWND handle = window.handle;
    // Hidden by name, or Qt would show it along with its parent.
    window.widget->hide();
    if (window.IsChild()) window.widget->setEnabled(!(window.style & WS_DISABLED));
    if (!window.text.empty()) {
        // The initial text must not reach the parent as a change made by a person.
        const QSignalBlocker quiet(window.widget);
        SetWindowText(handle, std::string(window.text));
    }
    // WM_CREATE is not sent once WM_NCCREATE is refused, yet a window refused at either still gets
    // WM_DESTROY and WM_NCDESTROY.
    if (!SendMessage(handle, WM_NCCREATE, 0, parameter) ||
        SendMessage(handle, WM_CREATE, 0, parameter) == -1) {
        DestroyWindow(handle);
    }
    window.is_created = true;
    AnnounceSize(handle);
    // Also catches a procedure that destroyed its own window during these messages.
    return IsWindow(handle);
}

HWND CreateWindow(const WindowRequest& request) {
    const WNDCLASS* registered = FindClass(request.instance, request.class_name);
    const auto window = AddWindow(
        request, registered ? *registered : WNDCLASS{{}, ToLower(request.class_name), DefWindowProc});
    if (!window) return {};
    if (!BuildWidget(*window, registered != nullptr)) {
        // The procedure has not heard of the window yet, so removing the record is enough and no
        // closing messages are due.
        Unregister(*window);
        return {};
    }
    // Placed before the first message, so the procedure finds the requested rectangle in
    // WM_CREATE.
    if (request.rect) MoveWindow(window->handle, *request.rect);
    if (!FinishCreation(*window, request.parameter)) return {};
    if (!registered) ApplyControlColour(window->parent, *window);
    if (request.style & WS_VISIBLE) ShowWindow(window->handle, SW_SHOW);
    return window->handle;
}

bool DestroyWindow(HWND window) {
    const auto record = FindWindow(window);
    if (!record || record->is_dying) return false;
    // Set before anything is sent: a procedure that calls DestroyWindow again from WM_DESTROY gets
    // false and does not start over.
    record->is_dying = true;
    const auto destroy_dependants = [&](bool children) {
        // Walks a copy, because each dependant erases itself from the list as it goes.
        for (const HWND dependant : std::vector(record->dependants)) {
            if (children || !(GetWindowStyle(dependant) & WS_CHILD)) DestroyWindow(dependant);
        }
    };
    // Owned windows go before WM_DESTROY, but children only after it, since that message promises
    // that they still exist.
    destroy_dependants(false);
    ForgetClipboardOwner(window);
    ForgetMdiChild(*record);
    ForgetInput(window);
    SendMessage(window, WM_DESTROY);
    destroy_dependants(true);
    SendMessage(window, WM_NCDESTROY);
    // Only after WM_NCDESTROY, as SendMessage reaches nothing once the handle is removed. The
    // record itself lives on through the share held here, so its timers and widget can still be
    // dealt with.
    Unregister(*record);
    for (const auto& [id, timer] : record->timers) {
        if (timer) timer->stop();
    }
    if (record->widget) Bury(record->widget);
    return true;
}

}  // namespace platform
