/*
 * Moves and measures windows through their Qt widgets, and sends WM_SIZE when a canvas has a new
 * size. Layouts of hidden widgets are settled before sizes are compared or a top-level frame is
 * read, as they would be stale otherwise.
 */
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include "platform/graphics/qt_bridge.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

const QScreen& PrimaryScreen() {
    // Must come first: without an application object Qt has no primary screen.
    EnsureWindowSystem();
    return *QGuiApplication::primaryScreen();
}

// Qt lays a hidden widget out only when it is shown.
void SettleLayouts(QWidget& widget) {
    if (widget.isVisible()) return;
    if (QLayout* layout = widget.layout()) {
        layout->invalidate();
        layout->activate();
    }
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow()) SettleLayouts(*child);
    }
}

}  // namespace

void AnnounceSize(HWND handle) {
    const auto window = FindWindow(handle);
    if (!window || !window->is_created || window->is_dying) return;
    SettleLayouts(*window->widget);
    if (!window->canvas) return;
    const QSize size = window->canvas->size();
    // The new size is stored before the message goes out, so a handler that gets back here at the
    // same size does not cause another WM_SIZE.
    if (std::exchange(window->announced_size, size) == size) return;
    InvalidateRect(handle, nullptr, true);
    SendMessage(handle, WM_SIZE, IsZoomed(handle) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                MAKELONG(size.width(), size.height()));
}

void MoveWindow(HWND window, const RECT& rect) {
    QWidget* widget = WidgetAs<QWidget>(window);
    if (!widget) return;
    const QRect target = ToQRect(rect);
    // The rectangle includes the frame, but resize does not. With a frame of 8 by 30, a target of
    // 400 by 300 resizes the widget to 392 by 270.
    const QSize decoration = widget->frameSize() - widget->size();
    widget->move(target.topLeft());
    widget->resize(target.size() - decoration);
    AnnounceSize(window);
}

RECT GetWindowRect(HWND window) {
    QWidget* widget = WidgetAs<QWidget>(window);
    if (!widget) return {};
    // A child's rectangle is relative to its parent widget, a top-level window's to the screen.
    if (!widget->isWindow()) return FromQRect(widget->geometry());
    SettleLayouts(*widget);
    return FromQRect(widget->frameGeometry());
}

RECT GetClientRect(HWND window) {
    if (!window) return FromQRect({{}, PrimaryScreen().size()});
    const auto record = FindWindow(window);
    return record ? FromQRect(record->Client()->rect()) : RECT();
}

POINT ClientToScreen(HWND window, POINT point) {
    const auto record = FindWindow(window);
    return record ? FromQPoint(record->Client()->mapToGlobal(ToQPoint(point))) : point;
}

POINT ScreenToClient(HWND window, POINT point) {
    const auto record = FindWindow(window);
    return record ? FromQPoint(record->Client()->mapFromGlobal(ToQPoint(point))) : point;
}

int GetSystemMetrics(SystemMetric metric) {
    // Spans all monitors, not just the primary one.
    const QSize all_screens = PrimaryScreen().virtualSize();
    return metric == SM_CXSCREEN ? all_screens.width() : all_screens.height();
}

}  // namespace platform
