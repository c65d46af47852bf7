// Inside the platform layer: what the dialogs from templates share with the file dialogs and message boxes.
#pragma once

#include <QDialog>
#include <QLayout>

#include "platform/windowing/window_record.h"

namespace platform {

// Sends what Qt's dialog would do by itself as a command to the procedure.
template <typename Base>
class CommandDialog : public Base {
  public:
    using Base::Base;

    void accept() override { SendMessage(HandleOf(this), WM_COMMAND, IDOK); }
    void reject() override { SendMessage(HandleOf(this), WM_COMMAND, IDCANCEL); }
};

// Qt's parent for a dialog of that owner.
QWidget* OwnerWidget(HWND owner);

// Enters a dialog that has no widget yet. Null when the owner is not live.
std::shared_ptr<Window> AddDialog(HINSTANCE instance, const DialogTemplate& layout, HWND owner,
                                  DLGPROC procedure, bool is_modal);

// Creates the controls of an item. Null, after creating some of them, when one cannot be made.
std::unique_ptr<QLayout> BuildLayout(Window& dialog, const DialogItem& item);

// Initialises a modal dialog, runs it and destroys it.
int RunDialog(Window& dialog, const std::string& name, LPARAM parameter);

// The hook's answer, or 0.
int AskHook(const Prompt& prompt);

}  // namespace platform
