// Inside the platform layer: between Qt's key events and the key messages.
#pragma once

#include <QEvent>
#include <QString>

#include "platform/windowing/messages.h"

namespace platform {

// 0 for a key that has no code on the other side.
uint16_t VirtualKeyOf(int qt_key);
int QtKeyOf(uint16_t virtual_key);

Qt::KeyboardModifiers KeyboardModifiers();

// Sends the messages for a key or input-method event. False for any other event.
bool DeliverKey(HWND window, const QEvent& event);

// What a WM_CHAR adds to a text. A character outside 1252 comes as several bytes and is given with the last.
QString TypedText(WPARAM character);

}  // namespace platform
