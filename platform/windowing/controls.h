// The standard controls: classes "static", "button", "edit", "listbox" and "combobox". They notify their
// parent with WM_COMMAND. An edit control can be subclassed: it acts on a key when WM_KEYDOWN reaches its own
// procedure and inserts a character when WM_CHAR does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/windowing/window.h"

namespace platform {

// SS_NOPREFIX shows an ampersand as it is. A static control of a dialog that starts empty always does.
enum : uint32_t { SS_CENTER = 0x01, SS_RIGHT = 0x02, SS_NOPREFIX = 0x80, SS_WRAP = 0x100 };

// Check boxes and radio buttons check themselves when clicked. Radio buttons that are items of one row,
// column, grid or group exclude each other.
enum : uint32_t {
    BS_PUSHBUTTON = 0,
    BS_DEFPUSHBUTTON = 1,
    BS_AUTOCHECKBOX = 3,
    BS_GROUPBOX = 7,
    BS_AUTORADIOBUTTON = 9
};

// An edit control always shows one line and scrolls by itself.
enum : uint32_t { ES_MULTILINE = 0x04, ES_AUTOVSCROLL = 0x40, ES_AUTOHSCROLL = 0x80, ES_READONLY = 0x800 };

inline std::string GetDlgItemText(HWND dialog, uint16_t id) { return GetWindowText(GetDlgItem(dialog, id)); }

inline void SetDlgItemText(HWND dialog, uint16_t id, std::string_view text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

// Nothing unless the text is a whole number, with at most blanks around it.
std::optional<int> GetDlgItemInt(HWND dialog, uint16_t id);
inline void SetDlgItemInt(HWND dialog, uint16_t id, int64_t value) {
    SetDlgItemText(dialog, id, std::to_string(value));
}

inline void EnableDlgItem(HWND dialog, uint16_t id, bool enable) {
    EnableWindow(GetDlgItem(dialog, id), enable);
}

inline LRESULT SendDlgItemMessage(HWND dialog, uint16_t id, uint16_t message, WPARAM wparam = 0,
                                  LPARAM lparam = 0) {
    return SendMessage(GetDlgItem(dialog, id), message, wparam, lparam);
}

void CheckDlgButton(HWND dialog, uint16_t id, bool checked);
bool IsDlgButtonChecked(HWND dialog, uint16_t id);

// Checks one of the ids from `first` to `last` and clears the others.
void CheckRadioButton(HWND dialog, uint16_t first, uint16_t last, uint16_t checked);

void LimitEditText(HWND edit, int characters);
void SelectEditText(HWND edit);

// For list boxes and combo boxes. Items stay in the order in which they were added, and -1 is no item.
int AddListItem(HWND list, std::string_view text);
int GetListCount(HWND list);
std::string GetListItemText(HWND list, int index);
int GetListSelection(HWND list);
void SetListSelection(HWND list, int index);

// What a person does, with the notifications that follow. False when the control is missing or disabled.
bool ClickControl(HWND dialog, uint16_t id);
bool ClickListItem(HWND dialog, uint16_t id, int index, bool twice = false);

}  // namespace platform
