/*
 * Carries one import from its request to its result. The constructor registers the object so that
 * Find can recognise its address when the host hands it back, SourceOpen supplies the bytes, and
 * Attempt runs a step and turns its exceptions into messages and result codes. Cancel in the
 * status dialog just sets a flag, which the reader meets when it next sends a record or updates
 * its progress. ShowProgress dispatches the waiting messages that let Cancel arrive.
 */
#include "runtime/import/import_context.h"

#include <vector>

#include "platform/kernel/scope_exit.h"
#include "platform/kernel/text.h"
#include "platform/windowing/message_loop.h"
#include "runtime/boundary.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/controls/gauge.h"
#include "runtime/format_text.h"
#include "runtime/import/import_filter.h"
#include "runtime/locator.h"
#include "runtime/numbers.h"

namespace varnholt {
namespace {

enum : uint16_t { kGauge = 100, kFilterName, kFileName, kStatusText };

std::vector<ImportContext*> live_contexts;

const ImportFamily& Family() { return ThisFilter().family; }

DialogTemplate StatusLayout() {
    constexpr int kWidth = 150;
    return {Family().status_template, "Import Status",
            Column({Static(kFilterName, "Filter", kWidth, SS_CENTER | SS_NOPREFIX),
                    Static(kFileName, "Filename", kWidth, SS_CENTER | SS_NOPREFIX),
                    Static(kStatusText, Family().status_text, kWidth, SS_CENTER | SS_NOPREFIX),
                    Control(kGaugeClass, kGauge, kWidth, 12),
                    Row({Stretch(), Button(IDCANCEL, "Cancel"), Stretch()})})};
}

}  // namespace

// The request's callbacks must not be null, which ImportFile and ImportData check. The callback
// table and the image are not copied, so both must stay in place until the import ends.
ImportContext::ImportContext(const CallerInstance& instance, const ImportRequest& request,
                             std::optional<std::string_view> image)
    : instance_(instance),
      flags_(request.flags),
      file_name_(TextOrEmpty(request.file_name)),
      host_(*request.callbacks),
      host_data_(request.host_data),
      options_(OptionsOf(instance, TextOrEmpty(request.options))),
      image_(image) {
    // Only the user's answer in the options dialog is new; what a plain import reads is in the profile or in
    // its options string, which is for this request alone.
    if (!HasFlag(IMPF_OPTIONS)) options_.OnlyRead();
    // Last, so that a constructor that throws leaves no dead address in the list.
    live_contexts.push_back(this);
}

ImportContext::~ImportContext() {
    // Comes before status_ is destroyed with the members, so that an enabled owner is there to
    // take the activation.
    if (owner_disabled_) EnableWindow(owner(), true);
    std::erase(live_contexts, this);
}

// Compares addresses without following them, so a stale or null one just gives null.
ImportContext* ImportContext::Find(ImportContext* address) {
    return std::ranges::count(live_contexts, address) != 0 ? address : nullptr;
}

Source& ImportContext::SourceOpen() {
    if (!image_ && ThisFilter().reads_file_by_name) return source_ = Source();
    // The contents are read once and stay in file_, so the second call that RunImport makes after
    // a check starts over on the same bytes.
    if (!image_ && !file_) file_ = FileContents::Read(file_name_);
    if (!image_ && !file_) throw ImportError(ThisFilter().source_module, Family().cannot_open);
    return source_ = image_ ? Source(*image_, Source::kImage) : Source(file_->bytes());
}

bool ImportContext::ReportImportError(ReportSite site, uint16_t string_id, int64_t input_line, uint16_t flags,
                                      std::string_view argument) const noexcept {
    const char* message = LoadModuleString(string_id, "Unable to load error message string");
    const std::string text = Guarded([&] {
        const std::string line =
            input_line == 0 ? "" : Family().String(kLineWordString) + std::to_string(input_line);
        return (argument.empty() ? std::string(message) : FormatText(message, argument)) + "\r\n" +
               file_name_ + line;
    });
    return ReportMessage(instance_, site, string_id, text.empty() ? message : text.c_str(), flags);
}

// The string id of a failure doubles as its result. ImportStopped carries its own result and is
// the one exception that ends a step without a message.
ImportResult ImportContext::Attempt(const std::function<void()>& step) noexcept {
    const auto fail = [this](ReportSite site, uint16_t string_id, int64_t input_line = 0) {
        ReportImportError(site, string_id, input_line, kFailingError);
        return string_id;
    };
    const char* module = ThisFilter().source_module;
    return Guarded(
        [&]() -> ImportResult {
            try {
                step();
                return IMPR_DONE;
            } catch (const ImportStopped& stop) {
                return stop.result;
            } catch (const ImportError& error) {
                return fail(error.site, error.string_id, error.input_line);
            } catch (const TruncatedInput&) {
                return fail(module, Family().read_error);
            }
        },
        [&](Failure failure) {
            return fail(module,
                        failure == Failure::kOutOfMemory ? Family().no_memory : Family().inconsistent);
        });
}

ImportResult ImportContext::RunSilentPass(HWND options_dialog, std::string_view status_text,
                                          const std::function<void(Source&)>& pass) {
    // Declared before the DisabledWindow, so it runs after the options dialog is enabled again and
    // only then destroys the status dialog. Clearing cancelled_ keeps a Cancel of this pass from
    // stopping the import that follows.
    const ScopeExit end([this] {
        silent_ = false;
        cancelled_ = false;
        status_ = {};
    });
    const DisabledWindow disabled(options_dialog);
    silent_ = true;
    ShowStatusDialog();
    SetStatusText(status_text);
    return Attempt([&] { pass(SourceOpen()); });
}

bool ImportContext::InitDialog(HWND dialog) {
    return !host_.DialogInitCallback || host_.DialogInitCallback(dialog, this);
}

bool ImportContext::ShowStatusDialog() {
    if (status_) return true;
    status_ = OwnedWindow(Guarded([this] {
        return CreateDialog(LibraryInstance(), StatusLayout(), owner(),
                            [this](const Message& message) { return StatusDlgProc(message); });
    }));
    if (status_ && Family().status_delay == 0) ShowOverOwner(status_.get(), owner());
    return static_cast<bool>(status_);
}

LRESULT ImportContext::StatusDlgProc(const Message& message) {
    // This arrives while CreateDialog is still running and status_ is not yet set, so
    // message.window is used.
    if (message.id == WM_INITDIALOG) {
        SetDlgItemText(message.window, kFilterName, Family().String(kLongNameString, "Unknown Filter"));
        SetDlgItemText(message.window, kFileName, CopyFileNamePart(file_name_));
        cancelled_ = false;
        status_created_ = GetTickCount();
        PlaceWindow(GetParent(message.window), message.window);
        return InitDialog(message.window);
    }
    // IDOK counts as Cancel too, since Enter can send it.
    if (message.id != WM_COMMAND || (message.wparam != IDOK && message.wparam != IDCANCEL)) return 0;
    cancelled_ = true;
    return 1;
}

void ImportContext::ShowProgress(uint64_t done, uint64_t total) {
    // The unsigned difference survives the wrap of the tick count: from 0xFFFFFF00 to 0x100 is
    // 512.
    const bool shows_status = status_ && GetTickCount() - status_created_ >= Family().status_delay;
    if (shows_status) {
        ShowOverOwner(status_.get(), owner());
        SendDlgItemMessage(status_.get(), kGauge, GM_SETPOS, Percentage(done, total));
    }
    // Without IMPF_PUMP just the status dialog is served, so that its Cancel button works.
    if (HasFlag(IMPF_PUMP)) {
        DispatchWaitingMessages();
    } else if (shows_status) {
        DispatchWaitingMessages(status_.get());
    }
}

HWND ImportContext::SetStatusText(std::string_view text) {
    SetDlgItemText(status_.get(), kStatusText, text);
    return status_.get();
}

// owner_disabled_ is true while this import owes the owner an enabling. Disabling an enabled
// window sets it, a second disabling keeps it although was_disabled is then true, and enabling
// clears it.
bool ImportContext::EnableHostWindow(bool enable) {
    flags_ = enable ? flags_ & ~IMPF_DISABLEOWNER : flags_ | IMPF_DISABLEOWNER;
    const bool was_disabled = EnableWindow(owner(), enable);
    // An owner that the host itself had disabled is left that way at the end.
    owner_disabled_ = !enable && (owner_disabled_ || !was_disabled);
    return was_disabled;
}

void ImportContext::SetMessagePump(bool on) { flags_ = on ? flags_ | IMPF_PUMP : flags_ & ~IMPF_PUMP; }

}  // namespace varnholt
