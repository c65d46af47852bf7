/*
 * Lays a child window over a dialog and moves its text up by one pixel per timer tick. The
 * window's own text holds the credits, so painting and measuring both read them from there.
 * RollCredits creates the window, which makes its CreditsRoll, and only then takes the focus and
 * the capture; End gives the focus back and destroys the window.
 */
#include "runtime/controls/credits_roll.h"

#include "platform/windowing/dialogs.h"
#include "platform/windowing/input.h"
#include "platform/windowing/painting.h"
#include "runtime/controls/control_state.h"
#include "runtime/module.h"

namespace varnholt {
namespace {

constexpr char kCreditsClass[] = "KT_Credits";
constexpr uint16_t kCreditsId = 104;
constexpr int kMillisecondsPerPixel = 25;
constexpr uint16_t kLayout = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;

class CreditsRoll {
  public:
    // Runs inside CreateWindow, before RollCredits moves the focus, so GetFocus still answers the
    // window that End must return it to.
    explicit CreditsRoll(HWND window) : window_(window), former_focus_(GetFocus()) {
        SetTimer(window, 0, kMillisecondsPerPixel);
    }

    LRESULT Handle(const Message& message) {
        switch (message.id) {
            case WM_PAINT: Paint(); return 0;
            case WM_TIMER: Step(); return 0;
            // Without this the dialog would use keys such as Tab and Enter itself, and they would
            // not end the roll.
            case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
            case WM_LBUTTONDOWN: End(); return 0;
            default: return DefWindowProc(message);
        }
    }

  private:
    void Paint() const {
        const PaintDC paint(window_);
        const RECT client = GetClientRect(window_);
        SetTextColor(paint.get(), kWhite);
        SetBkMode(paint.get(), TRANSPARENT);
        DrawText(paint.get(), GetWindowText(window_),
                 {0, client.bottom - risen_, client.right, client.bottom}, kLayout);
    }

    void Step() {
        const RECT client = GetClientRect(window_);
        const int text_height =
            DrawText(WindowDC(window_).get(), GetWindowText(window_), client, kLayout | DT_CALCRECT);
        // The text's top edge is at bottom - risen_. In a client area 200 high, text of 300 has
        // just left at 500, and tick 501 ends the roll.
        if (++risen_ > client.Height() + text_height) return End();
        InvalidateRect(window_, nullptr, true);
    }

    void End() const {
        SetFocus(former_focus_);
        DestroyWindow(window_);
    }

    HWND window_;
    HWND former_focus_;
    int risen_ = 0;
};

}  // namespace

void RollCredits(HWND dialog, std::string_view text) {
    RegisterClass(
        {LibraryInstance(), kCreditsClass, DispatchToState<CreditsRoll>, 0, LoadCursor(IDC_ARROW), kBlack});
    const HWND roll = CreateWindow({LibraryInstance(), kCreditsClass, text, WS_CHILD | WS_VISIBLE,
                                    GetClientRect(dialog), dialog, kCreditsId});
    SetFocus(roll);
    SetCapture(roll);
}

}  // namespace varnholt
