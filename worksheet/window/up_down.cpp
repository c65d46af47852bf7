#include "worksheet/window/up_down.h"

#include <array>
#include <charconv>

#include "platform/kernel/text.h"
#include "platform/windowing/input.h"
#include "platform/windowing/painting.h"
#include "runtime/boundary.h"

namespace varnholt::worksheet {
namespace {

enum : uint16_t { kFirstRepeatTimer = 500, kRepeatTimer = 501 };
constexpr int kFirstRepeatDelay = 400;
constexpr int kRepeatDelay = 50;
constexpr LRESULT kRefused = -1;

// The first arrow is the upper or left one. The values are the scroll codes that the arrows send.
enum Arrow : uint16_t { kFirstArrow = SB_LINEUP, kSecondArrow = SB_LINEDOWN };

void DrawLine(HDC dc, COLORREF colour, std::initializer_list<POINT> points) {
    const GdiObject pen(CreatePenIndirect({PS_SOLID, 1, colour}));
    const SelectedObject selected(dc, pen.get());
    Polyline(dc, points);
}

class UpDown {
  public:
    explicit UpDown(HWND window) : window_(window) { colours_.fill(UDC_DEFAULT); }

    LRESULT Handle(const Message& message) {
        switch (message.id) {
            case WM_CREATE: Create(); return 0;
            case WM_PAINT: Paint(); return 0;
            case WM_ERASEBKGND: return 0;
            case WM_ENABLE: InvalidateRect(window_, nullptr, false); return 0;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK: Press(PointOf(message)); return 0;
            case WM_MOUSEMOVE: Track(PointOf(message)); return 0;
            case WM_TIMER: Repeat(message.wparam); return 0;
            case WM_LBUTTONUP:
            case WM_CANCELMODE: Release(); return 0;
            case UDM_SETBUDDY: return SetBuddy(static_cast<HWND>(message.wparam));
            case UDM_GETBUDDY: return buddy_;
            case UDM_SETRANGE: return SetRange(LOWORD(message.lparam), HIWORD(message.lparam));
            case UDM_GETRANGE: return MAKELONG(minimum_, maximum_);
            case UDM_SETPOS: return SetPosition(message.wparam);
            case UDM_GETPOS: return position_;
            case UDM_SETSTOPATLIMITS: return SetStyle(UDS_STOPATLIMITS, message.wparam != 0);
            case UDM_GETSTOPATLIMITS: return style_ & UDS_STOPATLIMITS;
            case UDM_SETREVERSE: return SetStyle(UDS_REVERSE, message.wparam != 0);
            case UDM_GETREVERSE: return style_ & UDS_REVERSE;
            case UDM_SETCOLOR: return SetColour(message.wparam, static_cast<COLORREF>(message.lparam));
            case UDM_GETCOLOR: return message.wparam < UDC_COUNT ? colours_[message.wparam] : 0;
            default: return DefWindowProc(message);
        }
    }

  private:
    void Create() {
        buddy_ = GetParent(window_);
        style_ = GetWindowStyle(window_);
        if (style_ & UDS_RANGEFROMTEXT) ReadRange(GetWindowText(window_));
    }

    void ReadRange(std::string_view text) {
        const std::vector<std::string_view> fields = Split(text, ',');
        std::array<uint16_t, 3> values{};
        if (fields.size() < values.size()) return;
        for (size_t i = 0; i < values.size(); ++i) {
            const auto [end, error] = std::from_chars(fields[i].begin(), fields[i].end(), values[i]);
            if (error != std::errc() || end != fields[i].end()) return;
        }
        minimum_ = values[0];
        maximum_ = values[1];
        position_ = IsInRange(values[2]) ? values[2] : Middle();
    }

    bool IsVertical() const { return style_ & UDS_VERTICAL; }
    bool IsInRange(uint16_t position) const { return position >= minimum_ && position <= maximum_; }
    uint16_t Middle() const { return (minimum_ + maximum_) / 2; }

    void Notify(uint16_t code) const {
        SendMessage(buddy_, WM_COMMAND, GetDlgCtrlID(window_), MAKELONG(window_, code));
    }

    void SendScroll(uint16_t code, HWND sender) const {
        SendMessage(buddy_, IsVertical() ? WM_VSCROLL : WM_HSCROLL, code, MAKELONG(position_, sender));
    }

    LRESULT SetBuddy(HWND buddy) {
        if (!IsWindow(buddy)) return kRefused;
        Notify(UDN_DETACHED);
        const HWND former = std::exchange(buddy_, buddy);
        Notify(UDN_ATTACHED);
        return former;
    }

    LRESULT SetRange(uint16_t minimum, uint16_t maximum) {
        if (minimum >= maximum) return kRefused;
        Notify(UDN_RANGECHANGING);
        const LRESULT former = MAKELONG(std::exchange(minimum_, minimum), std::exchange(maximum_, maximum));
        if (position_ <= minimum || position_ >= maximum) SetPosition(Middle());
        return former;
    }

    LRESULT SetPosition(uint16_t position) {
        if (!IsInRange(position)) return kRefused;
        const uint16_t former = std::exchange(position_, position);
        SendScroll(SB_THUMBTRACK, {});
        return former;
    }

    bool SetStyle(uint32_t bit, bool on) {
        return std::exchange(style_, on ? style_ | bit : style_ & ~bit) & bit;
    }

    LRESULT SetColour(WPARAM which, COLORREF colour) {
        if (which >= UDC_COUNT) return 0;
        InvalidateRect(window_, nullptr, false);
        return std::exchange(colours_[which], colour);
    }

    void Step() {
        const bool rises = (*pressed_ == kSecondArrow) != ((style_ & UDS_REVERSE) != 0);
        if (position_ != (rises ? maximum_ : minimum_)) {
            position_ += rises ? 1 : -1;
        } else if (style_ & UDS_STOPATLIMITS) {
            return;
        }
        SendScroll(*pressed_, window_);
    }

    void Press(POINT at) {
        const RECT client = GetClientRect(window_);
        const bool second = IsVertical() ? at.y > client.bottom / 2 : at.x > client.right / 2;
        pressed_ = second ? kSecondArrow : kFirstArrow;
        pointer_away_ = false;
        InvalidatePressed();
        Step();
        SetCapture(window_);
        SetTimer(window_, kFirstRepeatTimer, kFirstRepeatDelay);
    }

    void Repeat(WPARAM timer) {
        if (timer == kFirstRepeatTimer) {
            KillTimer(window_, kFirstRepeatTimer);
            SetTimer(window_, kRepeatTimer, kRepeatDelay);
        }
        if (pressed_ && !pointer_away_) Step();
    }

    void Track(POINT at) {
        if (!pressed_) return;
        const bool away = !Half(*pressed_).Contains(at);
        if (std::exchange(pointer_away_, away) != away) InvalidatePressed();
    }

    void Release() {
        KillTimer(window_, kFirstRepeatTimer);
        KillTimer(window_, kRepeatTimer);
        if (pressed_) InvalidatePressed();
        pressed_.reset();
        if (GetCapture() == window_) ReleaseCapture();
    }

    // The two halves share the dividing line.
    RECT Half(Arrow arrow) const {
        RECT half = GetClientRect(window_);
        int16_t& start = IsVertical() ? half.top : half.left;
        int16_t& end = IsVertical() ? half.bottom : half.right;
        if (arrow == kFirstArrow) {
            end = end / 2 + 1;
        } else {
            start = end / 2;
        }
        return half;
    }

    void InvalidatePressed() const {
        const RECT half = Half(*pressed_);
        InvalidateRect(window_, &half, false);
    }

    COLORREF Colour(UpDownColour which) const {
        const COLORREF defaults[UDC_COUNT] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT),
                                              GetSysColor(COLOR_BTNSHADOW), kWhite,
                                              GetSysColor(COLOR_WINDOWFRAME)};
        return colours_[which] == UDC_DEFAULT ? defaults[which] : colours_[which];
    }

    void Paint() const {
        const PaintDC paint(window_);
        for (const Arrow arrow : {kFirstArrow, kSecondArrow}) {
            const bool down = pressed_ == arrow && !pointer_away_;
            PaintButton(paint.get(), Half(arrow), down);
            PaintArrow(paint.get(), arrow, down);
        }
    }

    void PaintButton(HDC dc, const RECT& half, bool down) const {
        FillRect(dc, half, GdiObject(CreateSolidBrush(Colour(UDC_FACE))).get());
        FrameRect(dc, half, GdiObject(CreateSolidBrush(Colour(UDC_FRAME))).get());
        const auto [left, top, right, bottom] = half.Inflated(-1, -1);
        DrawLine(dc, Colour(down ? UDC_SHADOW : UDC_HIGHLIGHT),
                 {{left, bottom - 1}, {left, top}, {right, top}});
        if (down) return;
        for (const int inset : {1, 2}) {
            DrawLine(dc, Colour(UDC_SHADOW),
                     {{left + inset - 1, bottom - inset},
                      {right - inset, bottom - inset},
                      {right - inset, top + inset - 2}});
        }
    }

    void PaintArrow(HDC dc, Arrow arrow, bool down) const {
        const RECT client = GetClientRect(window_);
        const int length = IsVertical() ? client.bottom : client.right;
        const int along = length / 4 + (arrow == kSecondArrow ? length / 2 : 0) + down;
        const int across = (IsVertical() ? client.right : client.bottom) / 2 + down;
        const auto point = [&](int forward, int sideways) {
            const int at = arrow == kFirstArrow ? along - forward : along + forward - 1;
            return IsVertical() ? POINT(across + sideways, at) : POINT(at, across + sideways);
        };
        const POINT corners[] = {point(-1, -3), point(2, 0), point(-1, 3)};
        if (!IsWindowEnabled(window_)) {
            DrawLine(dc, Colour(UDC_ARROW), {corners[0], corners[1]});
            return DrawLine(dc, Colour(UDC_HIGHLIGHT), {corners[1], corners[2], corners[0]});
        }
        const GdiObject pen(CreatePenIndirect({PS_SOLID, 1, Colour(UDC_ARROW)}));
        const GdiObject brush(CreateSolidBrush(Colour(UDC_ARROW)));
        const SelectedObject selected_pen(dc, pen.get());
        const SelectedObject selected_brush(dc, brush.get());
        Polygon(dc, corners);
    }

    HWND window_;
    HWND buddy_{};
    uint32_t style_ = 0;
    uint16_t minimum_ = 0;
    uint16_t maximum_ = 9;
    uint16_t position_ = 5;
    std::optional<Arrow> pressed_;
    bool pointer_away_ = false;
    std::array<COLORREF, UDC_COUNT> colours_;
};

}  // namespace

bool RegisterUpDownClass(HINSTANCE instance) {
    return RegisterClass({instance, kUpDownClass, UPDOWNWNDPROC, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS,
                          LoadCursor(IDC_ARROW), GetSysColor(COLOR_BTNFACE)});
}

LRESULT UPDOWNWNDPROC(const Message& message) {
    return Guarded([&] {
        if (message.id == WM_NCCREATE)
            SetWindowState(message.window, std::make_shared<UpDown>(message.window));
        const auto control = WindowState<UpDown>(message.window);
        return control ? control->Handle(message) : DefWindowProc(message);
    });
}

}  // namespace varnholt::worksheet
