/*
 * Creates dialogs from templates, runs the modal ones and lets a hook answer them in place of a
 * person. BuildDialog makes the record, the widget and the controls; Initialise then opens the
 * procedure to messages and sends WM_INITDIALOG. A modal dialog goes on to RunDialog, which asks
 * the hook first and shows the dialog only if the hook leaves it alone. EndDialog merely stores a
 * result, and IsOver is how the loops notice it.
 */
#include "platform/windowing/dialogs.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/graphics/qt_bridge.h"
#include "platform/kernel/scope_exit.h"
#include "platform/windowing/dialog_frame.h"
#include "platform/windowing/input.h"
#include "platform/windowing/message_loop.h"

namespace platform {
namespace {

constexpr int kMostAttempts = 32;

DialogHook& Hook() {
    // Never deleted, so the hook can still be used while other static objects are being destroyed.
    static auto* hook = new DialogHook;
    return *hook;
}

class TemplateDialog final : public CommandDialog<QDialog> {
  public:
    using CommandDialog::CommandDialog;

  private:
    void keyPressEvent(QKeyEvent* event) override {
        const bool is_enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // QDialog answers Enter by pressing a button; with no push button to press, accept() sends
        // IDOK instead.
        is_enter && !findChild<QPushButton*>() ? accept() : QDialog::keyPressEvent(event);
    }
};

LRESULT DialogWindowProcedure(const Message& message) {
    const auto window = FindWindow(message.window);
    DialogState& dialog = *window->dialog;
    // A dialog's procedure hears of its window from WM_INITDIALOG on, except for the colours.
    if (!window->is_created && message.id != WM_CTLCOLOR) return DefWindowProc(message);
    try {
        // Any answer but 0 is final; 0 passes the message on to the default handling below.
        if (const LRESULT result = dialog.procedure(message)) return result;
    } catch (...) {
        // The exception is kept here, not let through Qt's event code, and the first one wins. The
        // result of 0 makes IsOver true, so that RunDialog ends and can throw it again.
        if (!dialog.exception) dialog.exception = std::current_exception();
        if (dialog.is_modal) dialog.result = 0;
        return 0;
    }
    return message.id == WM_CLOSE ? SendMessage(message.window, WM_COMMAND, IDCANCEL)
                                  : DefWindowProc(message);
}

void FocusFirstControl(const Window& dialog) {
    for (const HWND control : dialog.dependants) {
        // Both bits are masked but only WS_TABSTOP may remain, so a disabled tab stop is skipped
        // too.
        if ((GetWindowStyle(control) & (WS_TABSTOP | WS_DISABLED)) != WS_TABSTOP) continue;
        // In a set of radio buttons the focus belongs on the checked one.
        if (const auto* radio = WidgetAs<QRadioButton>(control); radio && !radio->isChecked()) continue;
        SetFocus(control);
        SelectEditText(control);
        return;
    }
}

void Initialise(Window& dialog, LPARAM parameter) {
    // Must come first: until it is set, DialogWindowProcedure keeps everything but WM_CTLCOLOR
    // from the dialog's procedure, WM_INITDIALOG included.
    dialog.is_created = true;
    ApplyControlColour(dialog.handle, dialog);
    AnnounceSize(dialog.handle);
    // A procedure that sets the focus itself answers 0, and its choice is then left alone.
    if (SendMessage(dialog.handle, WM_INITDIALOG, 0, parameter)) FocusFirstControl(dialog);
}

std::shared_ptr<Window> BuildDialog(HINSTANCE instance, const DialogTemplate& layout, HWND owner,
                                    DLGPROC procedure, bool is_modal) {
    auto dialog = AddDialog(instance, layout, owner, std::move(procedure), is_modal);
    if (!dialog) return nullptr;
    SetWidget(*dialog, new TemplateDialog(OwnerWidget(owner)));
    SetWindowText(dialog->handle, layout.caption);
    std::unique_ptr<QLayout> content = BuildLayout(*dialog, layout.content);
    if (!content) {
        // Some controls may exist already, and the record is entered, so the window has to be
        // destroyed and not just dropped.
        DestroyWindow(dialog->handle);
        return nullptr;
    }
    // Keeps the dialog at the size its contents ask for, also when they change, and stops a person
    // from resizing it.
    content->setSizeConstraint(QLayout::SetFixedSize);
    dialog->widget->setLayout(content.release());
    return dialog;
}

void Press(HWND dialog, int id) {
    // The command is sent directly only when the dialog has no such control, as for IDCANCEL
    // without a Cancel button. A button that is there but disabled gets nothing.
    if (!ClickControl(dialog, id) && !GetDlgItem(dialog, id)) SendMessage(dialog, WM_COMMAND, id);
}

// `result` is optional, so a dialog ended with 0 is over as well.
bool IsOver(const Window& dialog) { return dialog.dialog->result || dialog.is_dying; }

// False when the hook leaves the dialog to a person.
bool AnswerByHook(Window& dialog, const std::string& name) {
    for (int attempt = 0; !IsOver(dialog); ++attempt) {
        // The hook has been asked for attempts 0 to 31 by now. True without a result makes
        // RunDialog answer 0.
        if (attempt == kMostAttempts) return true;
        const int answer = AskHook({Prompt::kModalDialog, name, dialog.text, {}, dialog.handle, attempt});
        // The hook may have ended the dialog itself, and then its answer must not be pressed.
        if (IsOver(dialog)) break;
        if (answer == 0) return false;
        Press(dialog.handle, answer);
    }
    return true;
}

}  // namespace

QWidget* OwnerWidget(HWND owner) { return WidgetAs<QWidget>(TopLevelOf(owner)); }

std::shared_ptr<Window> AddDialog(HINSTANCE instance, const DialogTemplate& layout, HWND owner,
                                  DLGPROC procedure, bool is_modal) {
    auto window = AddWindow({instance, {}, layout.caption, layout.style, std::nullopt, TopLevelOf(owner)},
                            {instance, "dialog", DialogWindowProcedure});
    // Having this state is what marks a window as a dialog for EndDialog and ColourCodeOf.
    if (window) window->dialog = DialogState{std::move(procedure), is_modal};
    return window;
}

int RunDialog(Window& dialog, const std::string& name, LPARAM parameter) {
    {
        // Runs on every way out, exceptions included. `owner` is declared later and so goes first:
        // the owner is enabled again before it is activated and the focus returns.
        const ScopeExit close([&dialog, focus = GetFocus(), cursor = SetCursor(LoadCursor(IDC_ARROW))] {
            // Has to be read before the window is destroyed.
            const bool was_shown = IsWindowVisible(dialog.handle);
            DestroyWindow(dialog.handle);
            if (was_shown) SetActiveWindow(dialog.parent);
            SetFocus(focus);
            SetCursor(cursor);
        });
        const DisabledWindow owner(dialog.parent);
        Initialise(dialog, parameter);
        const bool is_answered = AnswerByHook(dialog, name);
        if (!is_answered && HasDisplay()) {
            ShowWindow(dialog.handle, SW_SHOW);
            RunModalLoop([&] { return IsOver(dialog); });
        } else if (!is_answered) {
            // Nobody can answer a dialog that nobody can see: what is waiting is dispatched, and then it ends
            // with 0, as one that its hook gave up on.
            DispatchWaitingMessages();
        }
    }
    // Thrown only after the scope above has destroyed the dialog and enabled its owner.
    if (dialog.dialog->exception) std::rethrow_exception(dialog.dialog->exception);
    return dialog.dialog->result.value_or(0);
}

int DialogBox(HINSTANCE instance, const DialogTemplate& layout, HWND owner, DLGPROC procedure,
              LPARAM parameter) {
    const auto dialog = BuildDialog(instance, layout, owner, std::move(procedure), true);
    return dialog ? RunDialog(*dialog, layout.name, parameter) : -1;
}

void EndDialog(HWND dialog, int result) {
    // The window stays until RunDialog sees the result, so the procedure can go on using it after
    // this call. A modeless dialog is not closed by it.
    if (const auto window = FindWindow(dialog); window && window->dialog) window->dialog->result = result;
}

HWND CreateDialog(HINSTANCE instance, const DialogTemplate& layout, HWND owner, DLGPROC procedure,
                  LPARAM parameter) {
    const auto dialog = BuildDialog(instance, layout, owner, std::move(procedure), false);
    if (!dialog) return {};
    // The procedure may destroy the dialog during WM_INITDIALOG, so the handle is kept and tested
    // before it is used further.
    const HWND handle = dialog->handle;
    Initialise(*dialog, parameter);
    if (dialog->dialog->exception) DestroyWindow(handle);
    if (!IsWindow(handle)) return {};
    if (layout.style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    // Unlike a modal dialog, this one is put to the hook just once.
    if (const int answer = AskHook({Prompt::kModelessDialog, layout.name, dialog->text, {}, handle}))
        Press(handle, answer);
    return handle;
}

void AppendSystemMenu(HWND dialog, uint16_t command, std::string_view text) {
    QWidget* widget = WidgetAs<QWidget>(dialog);
    if (!widget) return;
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Posted, not sent, so the procedure gets it from the message loop and not from inside the
    // menu's own handling.
    widget->addAction(ToQString(text), [=] { PostMessage(dialog, WM_SYSCOMMAND, command); });
}

int AskHook(const Prompt& prompt) {
    // A copy, since the hook may set another.
    const DialogHook hook = Hook();
    return hook ? hook(prompt) : 0;
}

// The caller can put the former hook back later.
DialogHook SetDialogHook(DialogHook hook) { return std::exchange(Hook(), std::move(hook)); }

}  // namespace platform
