#include "platform/windowing/message_loop.h"

#include <deque>

#include <QApplication>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/scope_exit.h"
#include "platform/windowing/style.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

HWND served_window{};  // 0 when all are served.
std::optional<int> quit_code;

std::deque<Message>& Posted() {
    static auto* messages = new std::deque<Message>;
    return *messages;
}

void DispatchOnePosted();

void WakeForPosted() { QMetaObject::invokeMethod(qApp, DispatchOnePosted, Qt::QueuedConnection); }

// One at a time, so that a procedure that runs a loop of its own does not hold the others up.
void DispatchOnePosted() {
    const auto next = std::ranges::find_if(Posted(), IsServed, &Message::window);
    if (next == Posted().end()) return;
    const Message message = *next;
    Posted().erase(next);
    SendMessage(message.window, message.id, message.wparam, message.lparam);
}

void Serve(HWND window) {
    if (std::exchange(served_window, window) == window) return;
    for (size_t i = 0; !window && i < Posted().size(); ++i) WakeForPosted();
}

void ProcessEvents(HWND only, QEventLoop::ProcessEventsFlags flags) {
    const ScopeExit restore([former = served_window] { Serve(former); });
    Serve(only);
    QApplication::processEvents(flags);
    if (!IsDispatching()) QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool IsInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::Shortcut:
        case QEvent::Close: return true;
        default: return false;
    }
}

// Keeps input from the windows that are disabled or not served, and turns closing into WM_CLOSE.
class InputGate final : public QObject {
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!receiver->isWidgetType() || !IsInput(*event)) return false;
        NoteInput(*event);
        const HWND top_level = HandleOf(static_cast<QWidget*>(receiver)->window());
        const bool is_open = !top_level || (IsWindowEnabled(top_level) && IsServed(top_level));
        if (event->type() != QEvent::Close) return !is_open;

        const HWND window = HandleOf(receiver);
        if (!window) return false;
        event->ignore();
        if (is_open) SendMessage(window, WM_CLOSE);
        return true;
    }
};

}  // namespace

void EnsureWindowSystem() {
    static const InputGate* gate = nullptr;
    if (gate) return;
    EnsureApplication();
    UseCallingThreadStyle();
    // The application holds the gate and the focus handler for good, and so this layer's code.
    KeepCodeLoaded(reinterpret_cast<const void*>(&EnsureWindowSystem));
    auto* new_gate = new InputGate;
    gate = new_gate;
    qApp->installEventFilter(new_gate);
    QObject::connect(qApp, &QApplication::focusChanged,
                     [](QWidget* /*former*/, QWidget* widget) { NoteFocus(widget); });
}

bool IsServed(HWND handle) { return !served_window || TopLevelOf(handle) == TopLevelOf(served_window); }

void UseOffscreenDisplay() { PreferOffscreen(); }

bool HasDisplay() {
    EnsureWindowSystem();
    return QApplication::platformName() != "offscreen";
}

bool PostMessage(HWND window, uint16_t id, WPARAM wparam, LPARAM lparam) {
    if (!IsWindow(window)) return false;
    Posted().push_back({window, id, wparam, lparam});
    WakeForPosted();
    return true;
}

void RunModalLoop(const std::function<bool()>& is_done) {
    while (!is_done()) WaitMessage();
}

int RunMessageLoop() {
    RunModalLoop([] { return quit_code.has_value(); });
    return *std::exchange(quit_code, std::nullopt);
}

void PostQuitMessage(int exit_code) { quit_code = exit_code; }

std::optional<int> TakeQuitMessage() { return std::exchange(quit_code, std::nullopt); }

void DispatchWaitingMessages(HWND only) {
    if (QApplication::instance()) ProcessEvents(only, QEventLoop::AllEvents);
}

void WaitMessage() {
    EnsureWindowSystem();
    ProcessEvents({}, QEventLoop::WaitForMoreEvents);
}

}  // namespace platform
