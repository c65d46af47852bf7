/*
 * Keeps the user informed during a long operation and lets it be cancelled. The constructor
 * chooses between window, hourglass and nothing. The working loop then calls ReportPercentDone,
 * which at intervals renews the text and dispatches messages; a press of Cancel arrives in that
 * dispatching, sets a flag, and reaches the loop as the answer.
 */
#include "worksheet/commands/status_window.h"

#include "platform/windowing/message_loop.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/format_text.h"
#include "runtime/module.h"
#include "runtime/numbers.h"
#include "worksheet/shell/dialogs.h"

namespace varnholt::worksheet {
namespace {

enum : uint16_t { kCancelButton = 1, kStatusText = 101 };

DialogTemplate Layout() {
    return {"3199", "Status",
            Column({Static(kStatusText, {}, 170, SS_CENTER),
                    Row({Stretch(), DefaultButton(kCancelButton, "Cancel"), Stretch()})})};
}

}  // namespace

StatusWindow::StatusWindow(const WksDoc& document, HWND owner, const LongOperation& operation, int64_t total)
    : document_(document), operation_(operation), total_(total) {
    if (!document.caller->HasWindows()) return;
    // With a threshold of 100, a total of 100 gets the hourglass and 101 the window.
    if (total > operation.threshold) {
        const auto procedure = [this](const Message& message) { return STATUSWINDOWDLGPROC(message); };
        dialog_ = OwnedWindow(
            CreateDialog(LibraryInstance(), Layout(), owner, procedure, DialogParameter(document.handle)));
    }
    // Also taken when the window could not be created, so the operation still runs, but without
    // Cancel.
    if (!dialog_) {
        hourglass_.emplace();
        return;
    }
    ShowOverOwner(dialog_.get(), owner);
    frame_.emplace(document.caller->frame);
    UpdateStatusText(operation.first_caption, 0);
}

bool StatusWindow::ReportPercentDone(int64_t done) {
    // frame_ is set only when the window is shown, so it also tells whether there is anything to
    // update.
    if (frame_ && pace_.IsDue()) UpdateStatusText(operation_.later_caption, Percentage(done, total_));
    return cancelled_;
}

void StatusWindow::UpdateStatusText(uint16_t caption, int percent) {
    std::string text = LoadModuleString(caption, "Percent done");
    if (percent > 0) text += FormatText(" - %d%%", percent);
    if (text != GetDlgItemText(dialog_.get(), kStatusText)) SetDlgItemText(dialog_.get(), kStatusText, text);
    DispatchWaitingMessages(operation_.exclusive ? dialog_.get() : HWND{});
    // Must follow the dispatching, whose messages can take the window away.
    if (!dialog_ || !FindDocument(document_.handle)) cancelled_ = true;
}

LRESULT StatusWindow::STATUSWINDOWDLGPROC(const Message& message) {
    KeepDialogProperties(message);
    const bool pressed =
        message.id == WM_COMMAND && (message.wparam == kCancelButton || message.wparam == IDCANCEL);
    // Only sets the flag. The window stays until the operation notices and the StatusWindow is
    // destroyed.
    if (pressed || message.id == WM_CLOSE) cancelled_ = true;
    return pressed || message.id == WM_CLOSE || message.id == WM_INITDIALOG;
}

}  // namespace varnholt::worksheet
