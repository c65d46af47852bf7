// Dialogs, message boxes and the help viewer, and the hook that answers them without a person.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/windowing/dialog_template.h"

namespace platform {

// Answers 0 for a message that it leaves to the dialog. Enter presses the default button, or sends IDOK when
// there is none; Escape and closing send IDCANCEL.
using DLGPROC = std::function<LRESULT(const Message&)>;

// Runs a dialog with its owner disabled. Answers what EndDialog was given, or -1 when the dialog cannot be
// made. An exception that leaves the procedure ends the dialog and is thrown again from here.
int DialogBox(HINSTANCE instance, const DialogTemplate& layout, HWND owner, DLGPROC procedure,
              LPARAM parameter = 0);
void EndDialog(HWND dialog, int result);

// A modeless dialog, which DestroyWindow ends.
HWND CreateDialog(HINSTANCE instance, const DialogTemplate& layout, HWND owner, DLGPROC procedure,
                  LPARAM parameter = 0);

// From dialog units to pixels.
RECT MapDialogRect(HWND dialog, const RECT& rect);

// Adds an item that sends WM_SYSCOMMAND. A dialog's system menu is its context menu.
void AppendSystemMenu(HWND dialog, uint16_t command, std::string_view text);

enum : uint16_t {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON2 = 0x100,  // Return presses the second button; without it, the first.
    MB_TASKMODAL = 0x2000,
};

// Answers the id of the button pressed, or 0.
int MessageBox(HWND owner, std::string_view text, std::string_view caption, uint16_t style);
void MessageBeep(uint16_t icon = MB_OK);

// The number of beeps so far.
int BeepCount();

inline constexpr uint16_t HELP_INDEX = 3;

// Shows a help file, which is Markdown, in the viewer.
bool WinHelp(HWND window, std::string_view path, uint16_t command);

// Something that is about to be put before a person.
struct Prompt {
    enum Kind { kModalDialog, kModelessDialog, kMessageBox, kHelp };

    Kind kind;
    std::string name;  // The template's name, or the help file's path.
    std::string caption;
    std::string text;  // Of a message box.
    HWND window{};     // The dialog, initialised.
    int attempt = 0;   // How many answers a modal dialog has had and stayed open after.
};

// The hook may work a dialog's controls, and answers the id of the button to press; 0 leaves the prompt to a
// person. It is asked again while a modal dialog stays open, but after a number of attempts the dialog is
// ended with 0. Any answer but 0 keeps a help page from being shown. Where there is no display, a prompt
// that the hook leaves is not waited for: a modal dialog ends with 0 once the messages that are waiting have
// been dispatched, and a message box answers 0.
using DialogHook = std::function<int(const Prompt&)>;

// Answers the former hook.
DialogHook SetDialogHook(DialogHook hook);

// Owns a modeless dialog, or any other window.
class OwnedWindow {
  public:
    OwnedWindow() = default;
    explicit OwnedWindow(HWND window) : window_(window) {}
    OwnedWindow(OwnedWindow&& other) noexcept : window_(std::exchange(other.window_, {})) {}
    OwnedWindow& operator=(OwnedWindow other) noexcept {
        std::swap(window_, other.window_);
        return *this;
    }
    ~OwnedWindow() { DestroyWindow(window_); }

    // False also once the window has been destroyed by other means.
    explicit operator bool() const { return window_ && IsWindow(window_); }
    HWND get() const { return window_; }

  private:
    HWND window_{};
};

}  // namespace platform
