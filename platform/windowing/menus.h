// Menu bars and accelerators. Both send WM_COMMAND to the frame window.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/windowing/window.h"

namespace platform {

// A command, a popup (it has items) or a separator (it has no text). In the text, a tab or a backspace
// character sets off the accelerator's name.
struct MenuItem {
    std::string text;
    uint16_t id = 0;
    std::vector<MenuItem> items;
};

enum : uint16_t { MF_BYCOMMAND = 0, MF_ENABLED = 0, MF_GRAYED = 0x0001, MF_BYPOSITION = 0x0400 };

HMENU CreateMenu(const std::vector<MenuItem>& popups);
void DestroyMenu(HMENU menu);

// A module's menu resource, from which anyone can load a menu of their own.
void AddMenuResource(HINSTANCE instance, uint16_t id, std::vector<MenuItem> popups);
HMENU LoadMenu(HINSTANCE instance, uint16_t id);

// Adds popups to the end of a menu bar. It shows them after the next SetMenu.
void AppendMenu(HMENU menu, const std::vector<MenuItem>& popups);

// The frame gets WM_INITMENUPOPUP before a popup opens. Positions in the bar do not shift when an MDI child
// is maximized.
void SetMenu(HWND frame, HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);

void EnableMenuItem(HMENU menu, uint16_t item, uint16_t flags);
void ModifyMenu(HMENU menu, uint16_t command, std::string_view text);

// MF_GRAYED or MF_ENABLED, and -1 when there is no such item.
int GetMenuState(HMENU menu, uint16_t item, uint16_t flags = MF_BYCOMMAND);
std::string GetMenuString(HMENU menu, uint16_t item, uint16_t flags = MF_BYCOMMAND);

enum : uint8_t { FSHIFT = 0x04, FCONTROL = 0x08, FALT = 0x10 };

struct ACCEL {
    uint8_t modifiers;
    uint16_t key;  // A VK_ code.
    uint16_t command;
};

// The table goes with its module.
HACCEL CreateAcceleratorTable(HINSTANCE instance, std::span<const ACCEL> accelerators);

// An accelerator does nothing when its menu item is grey after WM_INITMENUPOPUP. The editing keys stay with
// an edit control that has the focus.
void SetAccelerators(HWND frame, HACCEL table);

}  // namespace platform
