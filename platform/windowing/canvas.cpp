/*
 * Keeps a window's pixels in a surface and hands Qt's events to the window. Painting goes in two
 * steps: Invalidate collects damage and posts a call that sends WM_PAINT, and a change of the
 * surface then makes Qt call paintEvent, which copies the pixels to the screen. The caret is drawn
 * only in that copy, so erasing it takes no more than another copy. Keys and mouse events reach
 * QWidget where the window does not take them or a dialog needs them.
 */
#include "platform/windowing/canvas.h"

#include <cmath>

#include <QApplication>
#include <QKeyEvent>

#include "platform/windowing/input.h"
#include "platform/windowing/keyboard.h"
#include "platform/windowing/painting.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

constexpr int kCaretBlink = 500;

// A notch of the wheel is 120 and scrolls three lines.
constexpr int kWheelPerLine = 40;

// Scrolls the nearest window that has the bar, and answers what is left of the wheel's turn.
int ScrollByWheel(HWND window, ScrollBar bar, int turn) {
    const uint32_t style = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    while ((GetWindowStyle(window) & (style | WS_CHILD)) == WS_CHILD) window = GetParent(window);
    // Only whole lines count: a turn of -100 scrolls two lines down and leaves -20, which keeps
    // its sign for the next turn.
    for (int line = 0; (GetWindowStyle(window) & style) && line < std::abs(turn) / kWheelPerLine; ++line) {
        SendMessage(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, turn > 0 ? SB_LINEUP : SB_LINEDOWN);
    }
    return turn % kWheelPerLine;
}

}  // namespace

Canvas::Canvas(HWND window, QColor background) : window_(window), background_(background) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // One request is enough until paintEvent clears the flag, however often the surface changes.
    surface_->OnChange([this] {
        if (!std::exchange(update_requested_, true)) update();
    });
    caret_timer_.callOnTimeout([this] {
        caret_lit_ = !caret_lit_;
        update(caret_);
    });
}

// The surface is shared and may outlive the canvas, so its callback into this object has to go.
Canvas::~Canvas() { surface_->OnChange({}); }

// A ratio of 1.25 is rounded up to a scale of 2. After a change of scale the whole window is due
// for painting.
const std::shared_ptr<Surface>& Canvas::surface() {
    const int scale = static_cast<int>(std::ceil(devicePixelRatioF()));
    const bool rescaled = scale != surface_->scale();
    surface_->Resize(size(), scale, background_);
    if (rescaled) Invalidate(rect(), true);
    return surface_;
}

void Canvas::Invalidate(const QRegion& region, bool erase) {
    damage_.region += region & rect();
    damage_.erase |= erase;
    if (std::exchange(paint_posted_, true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before painting, so that damage done while WM_PAINT is handled posts a call
            // of its own.
            paint_posted_ = false;
            PaintIfInvalid();
        },
        Qt::QueuedConnection);
}

void Canvas::PaintIfInvalid() {
    if (isVisible() && !damage_.region.isEmpty()) SendMessage(window_, WM_PAINT);
}

void Canvas::Scroll(const QRect& area, QPoint offset) {
    const QRect moved = area & rect();
    if (moved.isEmpty()) return;
    surface()->Scroll(moved, offset);
    // Damage not yet painted moves along with the pixels it lies in. A scroll by 10 upwards thus
    // leaves the bottom 10 rows and the moved damage to paint.
    const QRegion carried = (damage_.region & moved).translated(offset) & moved;
    Invalidate(QRegion(moved) - moved.translated(offset) + carried, true);
}

void Canvas::SetCaret(const QRect& shape) {
    // The old place is repainted too, or the caret would remain visible there.
    update(caret_ | shape);
    caret_ = shape;
    caret_lit_ = true;
    shape.isEmpty() ? caret_timer_.stop() : caret_timer_.start(kCaretBlink);
}

// In a dialog, Tab, Return and Escape go on to Qt unless the window answers WM_GETDLGCODE with
// DLGC_WANTALLKEYS.
bool Canvas::LeavesToDialog(const QEvent& event) const {
    if (event.type() != QEvent::KeyPress) return false;
    const uint16_t key = VirtualKeyOf(static_cast<const QKeyEvent&>(event).key());
    const auto top_level = FindWindow(TopLevelOf(window_));
    return (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) && top_level && top_level->dialog &&
           !(SendMessage(window_, WM_GETDLGCODE) & DLGC_WANTALLKEYS);
}

bool Canvas::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize: AnnounceSize(window_); break;
        case QEvent::Show: Invalidate(rect(), true); break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (DeliverMouse(window_, static_cast<QMouseEvent&>(*event))) return true;
            break;
        default:
            if (!LeavesToDialog(*event) && DeliverKey(window_, *event)) return true;
    }
    return QWidget::event(event);
}

// Through a clip of several rectangles, as where a child window covers a part, the painter would copy the
// pixels on threads of its own, so each rectangle is drawn under a clip of its own.
void Canvas::paintEvent(QPaintEvent* event) {
    update_requested_ = false;
    const Surface& pixels = *surface();
    const int scale = pixels.scale();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale != devicePixelRatioF());
    for (const QRect& rect : event->region()) {
        painter.setClipRect(rect);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The source is measured in surface pixels: at scale 2 the point 10, 5 is read from 20,
        // 10.
        painter.drawImage(rect, pixels.image(), QRect(rect.topLeft() * scale, rect.size() * scale));
        if (!caret_lit_ || !caret_.intersects(rect)) continue;
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(caret_ & rect, Qt::black);
    }
}

void Canvas::wheelEvent(QWheelEvent* event) {
    // Small turns add up: three of 15 make 45, which scrolls one line and leaves 5.
    const QPoint turn = wheel_remainder_ + event->angleDelta();
    wheel_remainder_ = {ScrollByWheel(window_, SB_HORZ, turn.x()), ScrollByWheel(window_, SB_VERT, turn.y())};
}

QVariant Canvas::inputMethodQuery(Qt::InputMethodQuery query) const {
    return query == Qt::ImEnabled ? QVariant(true) : QWidget::inputMethodQuery(query);
}

}  // namespace platform
