/*
 * Runs the visible side of an export and records its cancellation. Begin puts up what the flags
 * ask for, and KeepResponsive then dispatches messages and moves the gauge. A click on Cancel
 * comes in through StatusProcedure and only sets a flag and tells the host, so the drawing code
 * has to look at that flag.
 */
#include "output/export_session.h"

#include "output/output_family.h"
#include "platform/graphics/objects.h"
#include "platform/kernel/text.h"
#include "platform/windowing/message_loop.h"
#include "runtime/controls/about_box.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/controls/gauge.h"
#include "runtime/locator.h"

namespace varnholt::output {
namespace {

enum : uint16_t { kProcessorName = 101, kFileName, kActivity, kGauge };

// Nobody knows how much is still to be drawn, so the gauge shows activity: it fills again and again.
constexpr uint32_t kGaugeInterval = 500;
// Must divide kGaugeFull evenly for the bar to reach exactly 100 before it starts over.
constexpr int kGaugeStep = 10;
constexpr int kGaugeFull = 100;
constexpr COLORREF kGaugeGreen = RGB(0, 255, 0);

DialogTemplate StatusLayout() {
    return {"KTOSTATUSDLG", "Export Status",
            Column({Static(kProcessorName, {}, 150, SS_CENTER),
                    Static(kActivity, "Exporting to File", 0, SS_CENTER), Static(kFileName, {}, 0, SS_CENTER),
                    Row({Label("Working: "), Control(kGaugeClass, kGauge, 110, 12)}),
                    Row({Stretch(), DefaultButton(IDCANCEL, "Cancel"), Stretch()})})};
}

}  // namespace

ExportSession::ExportSession(const CallerInstance& caller, std::string_view file_name,
                             const ExportRequest& request)
    : caller_(caller),
      file_name_(file_name),
      request_(request),
      options_(TextOrEmpty(std::exchange(request_.options, nullptr))),
      gauge_pace_(kGaugeInterval) {}

// The status dialog is created before the owner is disabled. If it cannot be shown, a warning is
// given and the export goes on without it.
void ExportSession::Begin() {
    if (request_.flags & EXPF_WAITCURSOR) wait_cursor_.emplace();
    if ((request_.flags & EXPF_STATUS) && !Guarded([&] { return ShowExportStatus(); }))
        ReportWarning(caller_, kModules.entries, kCannotShowStatus);
    if (request_.flags & EXPF_DISABLEOWNER) disabled_owner_.emplace(request_.owner);
}

void ExportSession::KeepResponsive() {
    // Dispatching is what lets a click on Cancel arrive during a long run of drawing calls, so
    // cancelled() may have changed when this returns.
    if ((request_.flags & EXPF_PUMP) && pump_pace_.IsDue()) DispatchWaitingMessages();
    StepExportGauge();
}

bool ExportSession::AnnounceDialog(HWND dialog) const {
    // Without a callback the answer is true, which leaves the focus to the dialog's default.
    return !request_.DialogInitCallback || request_.DialogInitCallback(dialog, request_.odc);
}

void ExportSession::ShowAbout(HWND owner) const {
    ShowAboutBox(owner, {.template_name = "KTOABOUTDLG",
                         .caption = "About Output Processor",
                         .title = std::string(FieldText(request_.identity.name)),
                         .version = VersionLine(kVersionWord, kVersionNumber),
                         .on_init = [this](HWND dialog) { return AnnounceDialog(dialog); }});
}

bool ExportSession::ShowExportStatus() {
    // WM_INITDIALOG arrives while CreateDialog is still running and status_ is still empty, so
    // InitStatus works with the window from the message.
    status_ = OwnedWindow(CreateDialog(LibraryInstance(), StatusLayout(), caller_.owner,
                                       [this](const Message& message) { return StatusProcedure(message); }));
    if (!status_) return false;
    ShowOverOwner(status_.get(), caller_.owner);
    return true;
}

LRESULT ExportSession::StatusProcedure(const Message& message) {
    if (message.id == WM_INITDIALOG) return InitStatus(message.window);
    // Esc reaches a dialog as IDCANCEL, so it cancels just as the button does.
    if (message.id != WM_COMMAND || (message.wparam != IDOK && message.wparam != IDCANCEL)) return false;
    Cancel();
    return true;
}

bool ExportSession::InitStatus(HWND dialog) {
    SetDlgItemText(dialog, kProcessorName, FieldText(request_.identity.name));
    SetDlgItemText(dialog, kFileName, CopyFileNamePart(file_name_));
    SendDlgItemMessage(dialog, kGauge, GM_SETFLAGS, kGaugeHidesText);
    SendDlgItemMessage(dialog, kGauge, GM_SETCOLOR, kGaugeBarColour, kGaugeGreen);
    SendDlgItemMessage(dialog, kGauge, GM_SETCOLOR, kGaugeBackgroundColour, kBlack);
    // The first step comes a whole interval from now.
    gauge_pace_.IsDue();
    PlaceWindow(caller_.owner, dialog);
    return AnnounceDialog(dialog);
}

void ExportSession::Cancel() {
    // The flag is set before the host is called, so a callback that asks the session already finds
    // it cancelled.
    GiveUp();
    if (request_.CancelCallback) request_.CancelCallback(request_.odc, true);
}

void ExportSession::StepExportGauge() {
    // The window is tested first, so without a status dialog the pace is not consulted.
    if (!status_.get() || !gauge_pace_.IsDue()) return;
    // Runs 10, 20 and so on to 100, then 100 % 100 + 10 gives 10 again; 0 does not come back.
    gauge_position_ = gauge_position_ % kGaugeFull + kGaugeStep;
    SendDlgItemMessage(status_.get(), kGauge, GM_SETPOS, gauge_position_);
}

}  // namespace varnholt::output
