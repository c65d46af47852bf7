// The record of a document window, the list of all of them, and the one that is being worked on.
//
// The grid is always painted from this record: code changes the record and invalidates what that touches.
#pragma once

#include <functional>

#include "platform/windowing/window.h"
#include "worksheet/shell/report.h"
#include "worksheet/window/marks.h"

namespace varnholt::worksheet {

// The source module that the reports of the windows and their commands name.
inline constexpr char kWindowModule[] = "wksdoc";

// The children of a document window, and of its grid.
enum : uint16_t { kGridId = 3080, kEditLineId, kReferenceBoxId };

// Runs on the grid while a press may still become a mark.
inline constexpr uint16_t kMarkTimer = 0;

// While an entry is typed, Left and Right end it; with a caret they move within it.
enum class Editing { kNo, kTyping, kWithCaret };

// A column border that is held with the mouse.
struct WidthDrag {
    int32_t column;
    int x;
};

struct WksWnd {
    CellStore& cells() const { return document->cells; }
    bool IsEditing() const { return editing != Editing::kNo; }

    HWND window{};  // The MDI child.
    HWND grid{};
    HWND reference_box{};
    HWND edit_line{};
    DocumentPtr document;    // Never null, even after the window is gone.
    bool announced = false;  // The host has been told that the window exists.
    bool doomed = false;     // Its destruction has been asked for.
    GridView view;

    CellAddress active;   // The cell that the edit line shows.
    CellAddress cursor;   // Where the keyboard is: the far corner of a mark that it stretches.
    CellAddress pressed;  // Under the latest press of the mouse button.
    Marks marks;
    bool marking_by_keyboard = false;

    Editing editing = Editing::kNo;
    bool entry_changed = false;
    bool captured = false;
    std::optional<WidthDrag> drag;
};

using WindowPtr = std::shared_ptr<WksWnd>;

// Enters a record whose window exists, and locks its document. ZapWksWnd takes both back.
void AddWksWnd(WindowPtr window);
void ZapWksWnd(const WksWnd& window) noexcept;
size_t WindowCount();

// Null for anything but a live document window.
WindowPtr FindWksWnd(HWND window) noexcept;

// The first that matches, and all of a document.
WindowPtr FindWksWnd(const std::function<bool(const WksWnd&)>& matches);
std::vector<WindowPtr> WindowsOf(HWKS document);

// Null when there is none, or it has been destroyed.
WindowPtr CurrentWindow() noexcept;

// Makes a window and its document the current ones for a scope, and keeps both records in memory whatever the
// host does meanwhile. False for null and, after a report, when the scopes are nested too deep.
class PushedWindow {
  public:
    explicit PushedWindow(WindowPtr window) noexcept;
    PushedWindow(const PushedWindow&) = delete;
    PushedWindow& operator=(const PushedWindow&) = delete;
    ~PushedWindow();

    explicit operator bool() const { return window_ != nullptr; }
    WksWnd& operator*() const { return *window_; }

  private:
    WindowPtr window_;
    DocumentPtr document_;
    HWND former_window_{};
    HWKS former_document_{};
};

// The frame of the window procedures. Has `handle` serve a message with the document window's record current,
// and answers what that does. Nothing means that the message is to be passed on.
using MessageHandler = std::optional<LRESULT>(WksWnd& window, const Message& message);
std::optional<LRESULT> ServeMessage(HWND document_window, const Message& message,
                                    MessageHandler* handle) noexcept;

}  // namespace varnholt::worksheet
