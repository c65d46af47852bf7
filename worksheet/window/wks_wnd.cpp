#include "worksheet/window/wks_wnd.h"

#include "worksheet/shell/registry.h"

namespace varnholt::worksheet {
namespace {

Registry<WksWnd> windows;
int push_depth = 0;

}  // namespace

void AddWksWnd(WindowPtr window) {
    WksDoc& document = *window->document;
    windows.Add(std::move(window));
    ++document.lock_count;
}

void ZapWksWnd(const WksWnd& window) noexcept {
    --window.document->lock_count;
    windows.Remove(window);
}

size_t WindowCount() { return windows.size(); }

WindowPtr FindWksWnd(HWND window) noexcept {
    return windows.Find([&](const WksWnd& record) { return record.window == window; });
}

WindowPtr FindWksWnd(const std::function<bool(const WksWnd&)>& matches) { return windows.Find(matches); }

std::vector<WindowPtr> WindowsOf(HWKS document) {
    return windows.FindAll([&](const WksWnd& record) { return record.document->handle == document; });
}

WindowPtr CurrentWindow() noexcept { return FindWksWnd(CurrentWindowHandle()); }

PushedWindow::PushedWindow(WindowPtr window) noexcept {
    if (!window) return;
    if (push_depth >= kSaveStackDepth) {
        // The report can bring further messages, which must be turned away without one.
        if (push_depth++ == kSaveStackDepth) ReportDiagnostic(kWindowModule, "pWksWnd stack overflow\r\n!");
        --push_depth;
        return;
    }
    ++push_depth;
    window_ = std::move(window);
    document_ = window_->document;
    former_window_ = SetCurrentWindowHandle(window_->window);
    former_document_ = SetCurrentDocument(document_->handle);
}

PushedWindow::~PushedWindow() {
    if (!window_) return;
    --push_depth;
    SetCurrentWindowHandle(former_window_);
    SetCurrentDocument(former_document_);
}

std::optional<LRESULT> ServeMessage(HWND document_window, const Message& message,
                                    MessageHandler* handle) noexcept {
    const PushedWindow current(FindWksWnd(document_window));
    if (!current) return {};
    return Reported(kWindowModule, [&] { return handle(*current, message); }, LRESULT{0});
}

}  // namespace varnholt::worksheet
