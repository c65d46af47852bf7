/*
 * Draws a progress bar with its percentage and lets messages change it. The setters store values
 * as they come and Paint alone limits them, so range and position may arrive in either order.
 * Range, position and flags go through Change, which repaints at once; a new font waits for the
 * next WM_PAINT.
 */
#include "runtime/controls/gauge.h"

#include "platform/windowing/input.h"
#include "platform/windowing/painting.h"
#include "runtime/controls/control_state.h"
#include "runtime/format_text.h"

namespace varnholt {
namespace {

class Gauge {
  public:
    explicit Gauge(HWND window) : window_(window) {
        if (GetDeviceCaps(WindowDC(window).get(), NUMCOLORS) == 2) bar_colour_ = kBlack;
    }

    LRESULT Handle(const Message& message) {
        switch (message.id) {
            case WM_PAINT: return Paint();
            case WM_SETFONT: return SetFont(HFONT{message.wparam});
            case WM_GETFONT: return font_;
            case GM_SETRANGE: return Change(range_, message.wparam);
            case GM_SETPOS: return Change(position_, message.wparam);
            // The sum is cut to 16 bits, so a delta of 65535 steps back by one: 10 becomes 9.
            case GM_DELTAPOS: return Change(position_, position_ + message.wparam);
            case GM_SETFLAGS: return Change(flags_, message.wparam);
            case GM_SETCOLOR: return SetColour(message.wparam, message.lparam);
            default: return DefWindowProc(message);
        }
    }

  private:
    // An unchanged value costs no redraw. UpdateWindow paints before the sender goes on, so the
    // bar moves even while the program is busy and fetches no messages.
    LRESULT Change(uint16_t& field, uint16_t value) {
        if (std::exchange(field, value) == value) return 0;
        InvalidateRect(window_, nullptr, false);
        UpdateWindow(window_);
        return 0;
    }

    LRESULT SetFont(HFONT font) {
        font_ = font;
        InvalidateRect(window_, nullptr, false);
        return 0;
    }

    LRESULT SetColour(WPARAM which, COLORREF colour) {
        if (which == kGaugeBarColour) bar_colour_ = colour;
        if (which == kGaugeBackgroundColour) background_colour_ = colour;
        return 0;
    }

    // The text is drawn over both parts, in the other part's colour.
    LRESULT Paint() const {
        const PaintDC paint(window_);
        const HDC dc = paint.get();
        const SelectedObject font(dc, font_);
        FrameRect(dc, GetClientRect(window_), GetStockObject(BLACK_BRUSH));
        const RECT inner = GetClientRect(window_).Inflated(-1, -1);
        // Keeps a range of 0 from becoming a divisor, and the next line keeps a position past the
        // end from showing more than 100%.
        const int range = std::max<int>(range_, 1);
        const int position = std::min<int>(position_, range);
        // In a client area 101 wide, inner runs from 1 to 100. Position 0 gives 1, an empty bar;
        // 50 of 100 gives 51; 100 gives 101, which is cut to 100.
        const int edge = std::min<int>(MulDiv(inner.right, position, range) + 1, inner.right);

        const std::string text =
            flags_ & kGaugeHidesText ? "" : FormatText("%3d%%", MulDiv(position, 100, range));
        const SIZE extent = GetTextExtent(dc, text);
        const POINT at(inner.left + (inner.Width() - extent.cx) / 2,
                       inner.top + (inner.Height() - extent.cy) / 2);
        const auto draw_part = [&](const RECT& part, COLORREF fill, COLORREF ink) {
            SetBkColor(dc, fill);
            SetTextColor(dc, ink);
            ExtTextOut(dc, at, ETO_OPAQUE | ETO_CLIPPED, &part, text);
        };
        // The two parts meet at the edge and fill the whole inner area, so a redraw need not erase
        // the background first.
        draw_part({inner.left, inner.top, edge, inner.bottom}, bar_colour_, background_colour_);
        draw_part({edge, inner.top, inner.right, inner.bottom}, background_colour_, bar_colour_);
        return 0;
    }

    HWND window_;
    uint16_t flags_ = 0;
    uint16_t range_ = 100;
    uint16_t position_ = 0;
    HFONT font_{};
    COLORREF bar_colour_ = RGB(0, 0, 255);
    COLORREF background_colour_ = kWhite;
};

}  // namespace

bool RegisterGaugeClass(HINSTANCE instance) {
    // The bar's edge and the centred text depend on the size, so a resize must repaint the whole
    // window and not just the uncovered strip.
    return RegisterClass({instance, kGaugeClass, GAUGEWNDPROC, CS_HREDRAW | CS_VREDRAW, LoadCursor(IDC_ARROW),
                          GetSysColor(COLOR_WINDOW)});
}

LRESULT GAUGEWNDPROC(const Message& message) { return DispatchToState<Gauge>(message); }

}  // namespace varnholt
