// One running import: its request, its source, its status dialog and the way to the host.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/kernel/files.h"
#include "platform/windowing/dialogs.h"
#include "runtime/import/import_error.h"
#include "runtime/import/import_families.h"
#include "runtime/pace.h"
#include "runtime/source.h"

namespace varnholt {

class ImportContext {
  public:
    ImportContext(const CallerInstance& instance, const ImportRequest& request,
                  std::optional<std::string_view> image);
    ImportContext(const ImportContext&) = delete;
    ImportContext& operator=(const ImportContext&) = delete;

    // Enables the owner window if the import has it disabled, and destroys the status dialog.
    ~ImportContext();

    // The live context at an address that the host handed back, or null.
    static ImportContext* Find(ImportContext* address);

    const CallerInstance& instance() const { return instance_; }
    HWND owner() const { return instance_.owner; }
    bool HasFlag(uint16_t flag) const { return (flags_ & flag) != 0; }
    const std::string& file_name() const { return file_name_; }
    bool is_image() const { return image_.has_value(); }
    const Options& options() const { return options_; }
    bool cancelled() const { return cancelled_; }

    // The host's whole table, for a graphics filter. Its callbacks may be null.
    const ImportEntryTable& graphics_host() const { return static_cast<const ImportEntryTable&>(host_); }

    // The source, at its start. Throws the error that it cannot be opened. Its position is what records and
    // the gauge show, so a reader advances this very object.
    Source& SourceOpen();

    // Stores the source position into a record, hands it to the host and keeps the dialogs alive. Throws
    // ImportStopped when the host refuses it or Cancel has been pressed.
    template <typename Record>
    void SendRecord(Record& record) {
        record.source_position = Saturate<uint32_t>(source_.position());
        if (!silent_ && host_.OutputCallback && !host_.OutputCallback(&record, host_data_))
            throw ImportStopped(IMPR_REFUSED);
        if (cancelled_) throw ImportStopped(IMPR_CANCELLED);
        UpdateImportProgress();
    }

    // For stretches of reading that send nothing: moves the gauge and pumps messages when that is due. A
    // Cancel that a pump dispatches stops the import after the next record, which is still delivered, or at
    // the next pump that comes before any record: then ImportStopped is thrown instead.
    void UpdateImportProgress() {
        if (!IsWatched() || !pace_.IsDue()) return;
        if (cancelled_) throw ImportStopped(IMPR_CANCELLED);
        ShowProgress(source_.position(), source_.size());
    }

    // The same for progress that is not the source's position. It does not throw; see cancelled().
    void UpdateGauge(uint64_t done, uint64_t total) {
        if (IsWatched() && pace_.IsDue()) ShowProgress(done, total);
    }

    // Reports a message with the file's name and, unless it is 0, the line. An argument fills in the
    // message's "%s". Answers whether to go on.
    bool ReportImportError(ReportSite site, uint16_t string_id, int64_t input_line, uint16_t flags,
                           std::string_view argument = {}) const noexcept;

    // Runs a step and answers IMPR_DONE, or the result that its exception stands for, after reporting it.
    ImportResult Attempt(const std::function<void()>& step) noexcept;

    // Runs a pass over the source for an options dialog, which is disabled meanwhile, with the status dialog
    // showing a text and no record reaching the host.
    ImportResult RunSilentPass(HWND options_dialog, std::string_view status_text,
                               const std::function<void(Source&)>& pass);

    // Asks the host's DialogInitCallback; the answer to a dialog's WM_INITDIALOG.
    bool InitDialog(HWND dialog);

    // The services that the host may call.
    bool ShowStatusDialog();
    HWND SetStatusText(std::string_view text);
    bool EnableHostWindow(bool enable);
    void SetMessagePump(bool on);

  private:
    bool IsWatched() const { return status_.get() || HasFlag(IMPF_PUMP); }
    void ShowProgress(uint64_t done, uint64_t total);
    LRESULT StatusDlgProc(const Message& message);

    const CallerInstance instance_;  // A copy: a pumped message may destroy the instance.
    uint16_t flags_;
    std::string file_name_;
    const HostCallbackTable& host_;
    uintptr_t host_data_;
    Options options_;

    std::optional<std::string_view> image_;
    std::optional<FileContents> file_;
    Source source_;

    OwnedWindow status_;
    uint32_t status_created_ = 0;
    bool owner_disabled_ = false;
    bool cancelled_ = false;
    bool silent_ = false;
    Pace pace_;
};

}  // namespace varnholt
