// The desktop's clipboard. Text crosses to and from other programs by the rules for text going out and coming
// in, and has CR LF line ends and a final NUL on this side.
#pragma once

#include <string>
#include <vector>

#include "platform/windowing/window.h"

namespace platform {

enum : uint16_t { CF_TEXT = 1, CF_SYLK = 4 };

// Fails while another window has it open.
bool OpenClipboard(HWND window);
bool CloseClipboard();

// Sends the former owner WM_DESTROYCLIPBOARD and makes the window that opened the clipboard its owner.
bool EmptyClipboard();

// The clipboard takes the block over. Without one the owner is sent WM_RENDERFORMAT when the data is wanted,
// and WM_RENDERALLFORMATS before it is destroyed.
bool SetClipboardData(uint16_t format, HGLOBAL data);

// The block stays the clipboard's and is good until the clipboard is closed.
HGLOBAL GetClipboardData(uint16_t format);

// The owner's formats in its order. Of another program's, SYLK comes first and then text.
std::vector<uint16_t> EnumClipboardFormats();
bool IsClipboardFormatAvailable(uint16_t format);

// The MIME type of another program's format; empty for the two above, which cross under MIME types of their
// own: SYLK under those of the office suites too.
std::string GetClipboardFormatName(uint16_t format);

// Has the clipboard open for a scope.
class OpenedClipboard {
  public:
    explicit OpenedClipboard(HWND window) : open_(OpenClipboard(window)) {}
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }

    explicit operator bool() const { return open_; }

  private:
    bool open_;
};

}  // namespace platform
