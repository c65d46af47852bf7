// What shows while a long operation runs: the status window with its Cancel button, or for a short one the
// hourglass. A caller without windows is shown neither.
#pragma once

#include "platform/windowing/dialogs.h"
#include "platform/windowing/input.h"
#include "runtime/pace.h"
#include "worksheet/commands/progress.h"
#include "worksheet/shell/document.h"

namespace varnholt::worksheet {

struct LongOperation {
    int64_t threshold;  // The largest total that is short.
    uint16_t first_caption;
    uint16_t later_caption;  // Shown, with the percentage, from the first report on.
    bool exclusive = false;  // No other window is served meanwhile, as while a file is written.
};

// The caller's frame is disabled for as long as the window is there.
class StatusWindow {
  public:
    // The document must outlive this.
    StatusWindow(const WksDoc& document, HWND owner, const LongOperation& operation, int64_t total);
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;

    // Dispatches waiting messages now and then, and is cheap in between. Answers true once Cancel has been
    // pressed, or the document or the owner has been destroyed.
    bool ReportPercentDone(int64_t done);

    Progress AsProgress() {
        return [this](int64_t done) { return ReportPercentDone(done); };
    }

  private:
    LRESULT STATUSWINDOWDLGPROC(const Message& message);
    void UpdateStatusText(uint16_t caption, int percent);

    const WksDoc& document_;
    LongOperation operation_;
    int64_t total_;
    bool cancelled_ = false;
    Pace pace_;
    std::optional<WaitCursor> hourglass_;
    OwnedWindow dialog_;
    std::optional<DisabledWindow> frame_;  // Enabled again before the dialog goes, so that it becomes active.
};

}  // namespace varnholt::worksheet
