/*
 * Sends messages to the callback of the running task's caller, or to the fallback when that task
 * has no caller. The report functions build on ReportWith, which fills in the text, and
 * WithReporter, which finds the callback and tells the frame before and after. The callback can
 * change the current document, so WithReporter puts it back before the operation goes on.
 */
#include "worksheet/shell/report.h"

#include "runtime/module.h"

namespace varnholt::worksheet {
namespace {

constexpr uint16_t kPluginId = 100;
constexpr uint16_t kFamilyCode = 2;
constexpr char kModuleName[] = "KTWKS";
constexpr char kVersion[] = "2.08";

MessageCallback fallback_callback = nullptr;

// Has `send` report with the running task's callback, between the two notices to that caller's frame.
template <typename Send>
bool WithReporter(uint16_t string_id, Send send) {
    const auto caller = CallerOfCurrentTask();
    const Reporter reporter{caller ? caller->callback : fallback_callback, kPluginId, kFamilyCode,
                            LibraryInstance(), kModuleName};
    // Without a caller's callback there are no notices and the current document is not restored.
    // The fallback does not stand in for a registered caller whose callback is null.
    if (!caller || !caller->callback) return send(reporter);

    // Holding the document keeps its handle readable after the callback, even if the host has
    // destroyed it meanwhile. The handle put back then no longer leads to it.
    const DocumentPtr document = CurrentDocument();
    caller->Notify(WKSM_MODALID, string_id);
    const bool goes_on = send(reporter);
    caller->Notify(WKSM_MODALID);
    SetCurrentDocument(document ? document->handle : HWKS{});
    return goes_on;
}

}  // namespace

bool ReportWith(ReportSite site, uint16_t flags, uint16_t string_id, const char* ready_text,
                std::initializer_list<FormatArgument> arguments) noexcept {
    // A string id other than 0 wins over the ready text, which may then be null, as it is from
    // ReportWksMessage.
    const char* format = string_id ? LoadModuleString(string_id, "Unable to load error message") : ready_text;
    // Without the memory to fill it in, the bare text still says what went wrong.
    const std::string text = Guarded([&] { return FormatTextWith(format, arguments); });
    // Filling in and sending are guarded apart, so a failure in the first does not keep the
    // message from being sent.
    return Guarded([&] {
        return WithReporter(string_id, [&](const Reporter& reporter) {
            return reporter.Report(site, string_id, text.empty() ? format : text.c_str(), flags);
        });
    });
}

bool ReportInternalError(ReportSite site, const char* detail) noexcept {
    // The string without a marker is chosen when there is no detail, so the null argument has no
    // place to be filled into.
    return ReportWksMessage(site, kInternalError, detail ? IDS_INTERNAL_ERROR_TEXT : IDS_INTERNAL_ERROR,
                            detail);
}

bool ReportInsufficientMemory(ReportSite site, const char* purpose) noexcept {
    return ReportWksMessage(site, kInternalError, IDS_INSUFFICIENT_MEMORY, purpose);
}

bool ReportMisuse(ReportSite site, const char* diagnostic) noexcept {
    ReportInternalError(site);
    return ReportDiagnostic(site, diagnostic);
}

void ReportFailure(ReportSite site, Failure failure) noexcept {
    ReportWksMessage(site, kInternalError,
                     failure == Failure::kOutOfMemory ? IDS_NO_GLOBAL_MEMORY : IDS_INTERNAL_ERROR);
}

DocumentPtr ValidateWksDoc(ReportSite site, HWKS handle, const char* diagnostic) noexcept {
    // The answer is a share of the document, so an entry that keeps it can work on after the host
    // destroys the document.
    DocumentPtr document = FindDocument(handle);
    if (!document) ReportMisuse(site, diagnostic);
    return document;
}

void ReportWksVersion() noexcept {
    WithReporter(0, [](const Reporter& reporter) {
        // The guard sits inside the callable, so the closing notice and the restoring of the
        // document still follow when the report throws.
        Guarded([&] { reporter.ReportVersion(kEntryModule, kVersion, MSG_FAIL | MSG_INFO); });
        return true;
    });
}

void SetFallbackCallback(MessageCallback callback) noexcept { fallback_callback = callback; }

}  // namespace varnholt::worksheet
