/*
 * Painting, scroll bar and caret calls look up the window's record and work on the Qt canvas or
 * scroll bar that it holds; a window without one gets an empty answer or no effect. Damage
 * collects on the canvas through InvalidateRect, and BeginPaint takes it, turns it into the clip
 * of a new device context and has the background erased. The caret's window is the only state kept
 * here.
 */
#include "platform/windowing/painting.h"

#include "platform/graphics/qt_bridge.h"
#include "platform/graphics/raster_device.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

HWND caret_window{};

Canvas* CanvasOf(HWND window) {
    const auto record = FindWindow(window);
    return record ? record->canvas.data() : nullptr;
}

QScrollBar* BarOf(HWND window, ScrollBar bar) {
    const auto record = FindWindow(window);
    return record ? record->scroll_bars[bar].data() : nullptr;
}

}  // namespace

// The libraries draw black on these, so they do not follow a dark desktop theme.
COLORREF GetSysColor(SystemColour which) {
    switch (which) {
        case COLOR_BACKGROUND:
        case COLOR_WINDOW: return kWhite;
        case COLOR_BTNFACE: return RGB(224, 224, 224);
        case COLOR_BTNSHADOW: return RGB(128, 128, 128);
        case COLOR_WINDOWFRAME:
        case COLOR_WINDOWTEXT:
        case COLOR_BTNTEXT: break;
    }
    return kBlack;
}

// Window 0 and a live window without a canvas get a device with no surface; only a handle that is
// not live gets no device context.
HDC GetDC(HWND window) {
    if (window && !IsWindow(window)) return {};
    Canvas* canvas = CanvasOf(window);
    return AddDeviceContext(std::make_unique<RasterDevice>(canvas ? canvas->surface() : nullptr));
}

bool ReleaseDC(HWND /*window*/, HDC dc) { return DeleteDC(dc); }

HDC BeginPaint(HWND window, PAINTSTRUCT& paint) {
    Canvas* canvas = CanvasOf(window);
    paint = {canvas ? GetDC(window) : HDC{}};
    if (!paint.dc) return {};
    const Canvas::Damage damage = canvas->TakeDamage();
    paint.area = FromQRect(damage.region.boundingRect());
    // The clip must be set before WM_ERASEBKGND goes out, since the default handler fills the
    // whole client area and relies on the clip to spare valid pixels. The area is only the bounds:
    // damage at 0 to 10 and 50 to 60 gives 0 to 60.
    FindDeviceContext(paint.dc)->state.clip = damage.region;
    if (damage.erase) SendMessage(window, WM_ERASEBKGND, paint.dc);
    return paint.dc;
}

void EndPaint(HWND window, const PAINTSTRUCT& paint) { ReleaseDC(window, paint.dc); }

void InvalidateRect(HWND window, const RECT* rect, bool erase) {
    if (Canvas* canvas = CanvasOf(window)) canvas->Invalidate(rect ? ToQRect(*rect) : canvas->rect(), erase);
}

void UpdateWindow(HWND window) {
    if (Canvas* canvas = CanvasOf(window)) canvas->PaintIfInvalid();
}

void ScrollWindow(HWND window, int dx, int dy, const RECT& area) {
    // Any distance beyond the window's size is as good as another, and must not overflow.
    const POINT offset(dx, dy);
    if (Canvas* canvas = CanvasOf(window)) canvas->Scroll(ToQRect(area), ToQPoint(offset));
}

void SetScrollRange(HWND window, ScrollBar bar, int minimum, int maximum) {
    constexpr int kThumbsPerRange = 10;
    QScrollBar* widget = BarOf(window, bar);
    if (!widget) return;
    widget->setRange(minimum, maximum);
    // A range of 0 to 100 pages by 10; 0 to 5 would give 0 and is raised to 1, so that paging
    // still moves.
    widget->setPageStep(std::max(1, (maximum - minimum) / kThumbsPerRange));
}

ScrollRange GetScrollRange(HWND window, ScrollBar bar) {
    const QScrollBar* widget = BarOf(window, bar);
    return widget ? ScrollRange{widget->minimum(), widget->maximum()} : ScrollRange();
}

void SetScrollPos(HWND window, ScrollBar bar, int position) {
    // Setting the value triggers no slider action, so a procedure can call this while handling a
    // scroll message without being sent another.
    if (QScrollBar* widget = BarOf(window, bar)) widget->setValue(position);
}

int GetScrollPos(HWND window, ScrollBar bar) {
    const QScrollBar* widget = BarOf(window, bar);
    return widget ? widget->value() : 0;
}

void ShowCaret(HWND window, const RECT& shape) {
    DestroyCaret();
    caret_window = window;
    if (Canvas* canvas = CanvasOf(window)) canvas->SetCaret(ToQRect(shape));
}

void DestroyCaret() {
    if (Canvas* canvas = CanvasOf(std::exchange(caret_window, {}))) canvas->SetCaret({});
}

}  // namespace platform
