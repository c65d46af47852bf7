// What the libraries' dialogs have in common.
#pragma once

#include "platform/windowing/dialogs.h"
#include "varnholt/base.h"

namespace varnholt {

// The Help button of the options dialogs, and the About item of their system menus.
inline constexpr uint16_t kHelpButton = 500;
inline constexpr uint16_t kAboutCommand = 600;

struct Fraction {
    int numerator = 1;
    int denominator = 2;
};

// Moves a window to a fraction of the room that its parent's client area leaves it, by default to the middle,
// and keeps it on the screen. Parent 0 is the desktop.
void PlaceWindow(HWND parent, HWND window, Fraction x = {}, Fraction y = {});

// Shows a modeless status dialog, without taking the focus from another program.
void ShowOverOwner(HWND dialog, HWND owner);

// Asks which of several types a file has, as a list under the file's name. Answers the index, or nothing
// after Cancel.
struct FileTypeQuestion {
    std::string template_name;
    std::string caption;
    uint16_t name_id;
    uint16_t list_id;
};
std::optional<size_t> AskFileType(const FileTypeQuestion& question, HWND owner, std::string_view path,
                                  const std::vector<std::string>& types);

}  // namespace varnholt
