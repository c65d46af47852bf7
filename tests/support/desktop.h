// A person at the desktop: keys and clicks go in through the window system, and pixels come out of it.
#pragma once

#include <string>
#include <string_view>

#include "platform/windowing/input.h"
#include "platform/windowing/menus.h"
#include "varnholt/base.h"

namespace varnholt::test {

// Keys go to the window that has the focus. `modifiers` are FSHIFT, FCONTROL and FALT: they are pressed
// before the key and released after it.
void PressKey(uint16_t key, uint8_t modifiers = 0);
void TypeText(std::string_view utf8);

// For a modifier that stays down across several keys; pass it to PressKey as well.
void HoldModifier(uint8_t modifier, bool down);

// Positions are in the window's client coordinates.
void MouseDown(HWND window, POINT at, uint8_t modifiers = 0);
void MouseMove(HWND window, POINT to);
void MouseUp(HWND window, POINT at, uint8_t modifiers = 0);
void Click(HWND window, POINT at, uint8_t modifiers = 0);
void DoubleClick(HWND window, POINT at);

// Dispatches messages for that long, so that timers fire.
void Wait(int milliseconds);

// What the window shows at a point of its client area.
COLORREF PixelAt(HWND window, POINT at);

// What a memory device context holds.
COLORREF PixelAt(HDC dc, POINT at);

// Saves what the window shows as a PNG file. A modal dialog that a hook answers is shown for it.
void SaveScreenshot(HWND window, const std::string& path);

// The clipboard as another program sees and sets it.
std::string ClipboardBytes(const char* mime_type);
void SetClipboardBytes(const char* mime_type, std::string_view bytes);
// As another program offers several types at once, in that order.
void SetClipboardBytes(std::initializer_list<std::pair<const char*, std::string_view>> offers);

}  // namespace varnholt::test
