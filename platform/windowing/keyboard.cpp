#include "platform/windowing/keyboard.h"

#include <QKeyEvent>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/scope_exit.h"
#include "platform/windowing/input.h"

namespace platform {
namespace {

constexpr std::pair<int, uint16_t> kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},         {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_F1, VK_F1},
    {Qt::Key_F2, VK_F2},           {Qt::Key_F3, VK_F3},         {Qt::Key_F10, VK_F10},
};

constexpr LPARAM kOnce = 1;

// The character whose bytes are being sent, and whether the byte on its way is its last.
const QString* character_in_flight = nullptr;
bool is_last_byte = false;

bool IsPlainKey(int key) { return IsDigit(key) || (key >= 'A' && key <= 'Z'); }

// The first byte may move the focus, to an edit control that is to get the rest.
void DeliverText(HWND window, const QString& text) {
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        const std::string bytes = FromQString(character);
        const ScopeExit landed([] { character_in_flight = nullptr; });
        for (size_t i = 0; i < bytes.size(); ++i) {
            character_in_flight = bytes.size() > 1 ? &character : nullptr;
            is_last_byte = i + 1 == bytes.size();
            const HWND focus = GetFocus();
            SendMessage(window, WM_CHAR, static_cast<unsigned char>(bytes[i]), kOnce);
            if (GetFocus() != focus) window = GetFocus();
        }
    }
}

void DeliverKeyPress(HWND window, const QKeyEvent& event) {
    const uint16_t key = VirtualKeyOf(event.key());
    if (key == VK_F10) {
        SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU);
    } else if (event.modifiers() & Qt::AltModifier) {
        SendMessage(window, WM_SYSKEYDOWN, key, kOnce);
    } else {
        if (key != 0) SendMessage(window, WM_KEYDOWN, key, kOnce);
        // X gives Delete a character of its own.
        if (key != VK_DELETE) DeliverText(window, event.text());
    }
}

}  // namespace

uint16_t VirtualKeyOf(int qt_key) {
    const auto* found = std::ranges::find(kKeys, qt_key, &std::pair<int, uint16_t>::first);
    return found != std::end(kKeys) ? found->second : IsPlainKey(qt_key) ? qt_key : 0;
}

int QtKeyOf(uint16_t virtual_key) {
    const auto* found = std::ranges::find(kKeys, virtual_key, &std::pair<int, uint16_t>::second);
    return found != std::end(kKeys) ? found->first : IsPlainKey(virtual_key) ? virtual_key : 0;
}

bool DeliverKey(HWND window, const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress: DeliverKeyPress(window, static_cast<const QKeyEvent&>(event)); return true;
        case QEvent::KeyRelease:
            if (const uint16_t key = VirtualKeyOf(static_cast<const QKeyEvent&>(event).key())) {
                SendMessage(window, WM_KEYUP, key, kOnce);
            }
            return true;
        case QEvent::InputMethod:
            DeliverText(window, static_cast<const QInputMethodEvent&>(event).commitString());
            return true;
        default: return false;
    }
}

QString TypedText(WPARAM character) {
    if (character_in_flight) return is_last_byte ? *character_in_flight : QString();
    return QChar(CodePointOf(character));
}

}  // namespace platform
