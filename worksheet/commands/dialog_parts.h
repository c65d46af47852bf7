// What the commands' dialogs are put together from.
#pragma once

#include "worksheet/shell/dialogs.h"

namespace varnholt::worksheet {

// The settings on the left, OK and Cancel on the right.
DialogTemplate CommandDialog(uint16_t id, std::string caption, DialogItem settings);

// An edit field with an up-down control beside it.
DialogItem SteppedField(uint16_t field, uint16_t up_down, int width);

// The id of the up-down control that sent a WM_VSCROLL.
uint16_t UpDownOf(const Message& message);

// Has the up and down keys in a field send the dialog what the arrows of an up-down control do.
void StepWithArrowKeys(HWND dialog, uint16_t field);

inline bool IsCommand(const Message& message, uint16_t id) {
    return message.id == WM_COMMAND && message.wparam == id;
}

}  // namespace varnholt::worksheet
