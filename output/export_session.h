// What the user sees of an export to a file: the hourglass, the status dialog with its Cancel button, the
// disabled owner window and the about box. All of it is undone with the session.
#pragma once

#include <optional>
#include <string>

#include "output/output_family.h"
#include "platform/windowing/dialogs.h"
#include "platform/windowing/input.h"
#include "runtime/pace.h"
#include "varnholt/output.h"

namespace varnholt::output {

class ExportSession {
  public:
    // The caller must outlive the session.
    ExportSession(const CallerInstance& caller, std::string_view file_name, const ExportRequest& request);

    const std::string& file_name() const { return file_name_; }
    const ExportRequest& request() const { return request_; }
    const std::string& options() const { return options_; }
    bool cancelled() const { return cancelled_; }

    // The host gives the export up, as Cancel does, but without being told of it.
    void GiveUp() { cancelled_ = true; }

    // A call has failed, for want of memory, of a drawing tool or of room for the file, so the drawing must
    // not take the old file's place. The first such failure is kept to be named when the export ends.
    void MarkIncomplete(const OutputError& cause) {
        if (!lost_call_) lost_call_ = cause;
    }
    const std::optional<OutputError>& lost_call() const { return lost_call_; }

    // Puts up what the request's flags ask for.
    void Begin();

    // Dispatches the waiting messages, if that was asked for, and steps the gauge. Cheap enough for every
    // drawing call.
    void KeepResponsive();

    // Tells the host of a dialog that is opening. False when the host has set the focus.
    bool AnnounceDialog(HWND dialog) const;

    void ShowAbout(HWND owner) const;

  private:
    bool ShowExportStatus();
    LRESULT StatusProcedure(const Message& message);
    bool InitStatus(HWND dialog);
    void Cancel();
    void StepExportGauge();

    const CallerInstance& caller_;
    std::string file_name_;
    ExportRequest request_;
    std::string options_;  // The request's string lasts only for the creation call.

    bool cancelled_ = false;
    std::optional<OutputError> lost_call_;
    Pace pump_pace_;
    Pace gauge_pace_;
    int gauge_position_ = 0;

    // The owner is enabled again before the dialog goes, so that it gets the focus back.
    std::optional<WaitCursor> wait_cursor_;
    OwnedWindow status_;
    std::optional<DisabledWindow> disabled_owner_;
};

}  // namespace varnholt::output
