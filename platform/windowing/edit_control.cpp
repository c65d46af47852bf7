#include <QKeyEvent>
#include <QLineEdit>

#include "platform/windowing/input.h"
#include "platform/windowing/keyboard.h"
#include "platform/windowing/window_record.h"

namespace platform {
namespace {

LRESULT EditProcedure(const Message& message);

// The keys that a single-line edit leaves to its dialog.
bool IsDialogKey(const QEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    const uint16_t key = VirtualKeyOf(static_cast<const QKeyEvent&>(event).key());
    return key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB;
}

// Left to itself it is Qt's. Once it is subclassed its keys take the way through the messages.
class EditControl final : public QLineEdit {
  public:
    EditControl(HWND window, QWidget* parent) : QLineEdit(parent), window_(window) {}

    void ActOnKey(uint16_t key) {
        // Backspace is a character, and Enter has nothing to do here.
        if (key == VK_RETURN || (key == VK_BACK && !IsKeyDown(VK_CONTROL))) return;
        QKeyEvent press(QEvent::KeyPress, QtKeyOf(key), KeyboardModifiers());
        keyPressEvent(&press);
    }

    void ActOnCharacter(WPARAM character) {
        if (isReadOnly() || IsKeyDown(VK_CONTROL)) return;
        if (character == VK_BACK) backspace();
        if (character >= ' ') insert(TypedText(character));
    }

    // Qt's own idea of an edit control's width is 17 characters.
    QSize sizeHint() const override { return {minimumWidth(), QLineEdit::sizeHint().height()}; }

  private:
    // A dialog that is shown tells its focus control of the focus as if it had come by Tab, and the edit
    // would select its text; but the dialog's procedure has chosen the selection when it set the focus.
    void focusInEvent(QFocusEvent* event) override {
        if (hasFocus()) return QLineEdit::focusInEvent(event);
        QFocusEvent told(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&told);
    }

    bool event(QEvent* event) override {
        const auto window = FindWindow(window_);
        const bool is_subclassed = window && window->window_class.procedure != EditProcedure;
        const bool delivers = is_subclassed && (window->style & ES_MULTILINE || !IsDialogKey(*event));
        return (delivers && DeliverKey(window_, *event)) || QLineEdit::event(event);
    }

    HWND window_;
};

LRESULT EditProcedure(const Message& message) {
    auto* edit = WidgetAs<EditControl>(message.window);
    if (!edit) return 0;
    switch (message.id) {
        case WM_KEYDOWN: edit->ActOnKey(message.wparam); return 0;
        case WM_CHAR: edit->ActOnCharacter(message.wparam); return 0;
        case WM_SETFOCUS: NotifyParent(message.window, EN_SETFOCUS); return 0;
        case WM_KILLFOCUS: NotifyParent(message.window, EN_KILLFOCUS); return 0;
        default: return DefWindowProc(message);
    }
}

}  // namespace

QWidget* NewEditControl(Window& window, QWidget* parent) {
    auto* edit = new EditControl(window.handle, parent);
    edit->setFrame(window.style & WS_BORDER);
    edit->setReadOnly(window.style & ES_READONLY);
    window.window_class.procedure = EditProcedure;
    QObject::connect(edit, &QLineEdit::textChanged,
                     [handle = window.handle] { NotifyParent(handle, EN_CHANGE); });
    return edit;
}

void LimitEditText(HWND edit, int characters) {
    if (auto* widget = WidgetAs<QLineEdit>(edit)) widget->setMaxLength(characters);
}

void SelectEditText(HWND edit) {
    if (auto* widget = WidgetAs<QLineEdit>(edit)) widget->selectAll();
}

}  // namespace platform
