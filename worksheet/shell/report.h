// How the worksheet tells the caller of the running task about errors and asks it questions. The callback may
// enter the library again; the current document is put back afterwards. Nothing here throws.
#pragma once

#include "runtime/boundary.h"
#include "runtime/format_text.h"
#include "runtime/reporter.h"
#include "worksheet/shell/document.h"
#include "worksheet/shell/strings.h"

namespace varnholt::worksheet {

// The source module that the entries' reports name.
inline constexpr char kEntryModule[] = "wksinter";

// Sends the string of that id, or for id 0 the ready text, filled in with the arguments. Answers whether the
// operation goes on, which for MSG_QUERY means yes.
bool ReportWith(ReportSite site, uint16_t flags, uint16_t string_id, const char* ready_text,
                std::initializer_list<FormatArgument> arguments) noexcept;

template <typename... Arguments>
bool ReportWksMessage(ReportSite site, uint16_t flags, uint16_t string_id, const Arguments&... arguments) {
    return ReportWith(site, flags, string_id, nullptr, {FormatArgument(arguments)...});
}

// The same for a text that has no string id.
template <typename... Arguments>
bool ReportWksText(ReportSite site, uint16_t flags, const char* text, const Arguments&... arguments) {
    return ReportWith(site, flags, 0, text, {FormatArgument(arguments)...});
}

// These answer false, for the caller to pass on.
template <typename... Arguments>
bool ReportError(ReportSite site, uint16_t string_id, const Arguments&... arguments) {
    return ReportWksMessage(site, kFailingError, string_id, arguments...);
}

template <typename... Arguments>
bool ReportDiagnostic(ReportSite site, const char* text, const Arguments&... arguments) {
    return ReportWksText(site, kFailingWarning, text, arguments...);
}

bool ReportInternalError(ReportSite site, const char* detail = nullptr) noexcept;
bool ReportInsufficientMemory(ReportSite site, const char* purpose) noexcept;

// The internal error and then the diagnostic, for what an entry must not be given.
bool ReportMisuse(ReportSite site, const char* diagnostic) noexcept;

// A lack of global memory, or an internal error.
void ReportFailure(ReportSite site, Failure failure) noexcept;

// The body of an entry, a command or a callback: an exception is reported, and the answer is then `failed`.
template <typename Body, typename Result = std::invoke_result_t<Body>>
Result Reported(ReportSite site, Body&& body, std::type_identity_t<Result> failed) noexcept {
    return Guarded(body, [&](Failure failure) {
        ReportFailure(site, failure);
        return failed;
    });
}

// The same with zero, false, null or nothing as the answer.
template <typename Body>
auto Reported(ReportSite site, Body&& body) noexcept {
    return Guarded(body, [&](Failure failure) {
        ReportFailure(site, failure);
        return std::invoke_result_t<Body>();
    });
}

// The document of a handle that an entry was given. Null after ReportMisuse.
DocumentPtr ValidateWksDoc(ReportSite site, HWKS handle, const char* diagnostic) noexcept;

void ReportWksVersion() noexcept;

// Serves while no caller of the running task is registered.
void SetFallbackCallback(MessageCallback callback) noexcept;

}  // namespace varnholt::worksheet
