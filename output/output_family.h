// What makes a plug-in an output processor: the family's constants, its messages, and how a failure inside an
// entry becomes one of them.
#pragma once

#include <exception>

#include "runtime/boundary.h"
#include "runtime/plugin_frame.h"
#include "varnholt/output.h"

namespace varnholt::output {

enum : uint16_t {
    kMakerName = 1000,
    kDirectoryKeyName,
    kAboutItem,

    // Each processor has its own of these, but for the word.
    kLongName = 1003,
    kShortName = 1004,
    kDefaultExtension = 1005,
    kOptionsSection = 1007,
    kHelpFile = 1008,
    kVersionWord = 1009,
    kVersionNumber = 1010,

    kMissingResource = 13600,
    kBadProfile,
    kOutOfLocalMemory,
    kOutOfGlobalMemory,
    kInconsistency,
    kInvalidInstance,
    kBadParameter,
    kInvalidContext,
    kConversionFailed,
    kCannotCreateContext,
    kUnknownFillPattern,
    kNothingPushed,
    kCannotOpenFile,
    kCannotWriteFile,
    kNoWindowContext,
    kNoBeginPaintContext,
    kNoMetafileContext,
    kNoPrinterContext,
    kNoBitmapContext,
    kNoWindowsDC,
    kNoSuchCapability,
    kNoViewport,
    kNoLogToDev,
    kNoDevToLog,
    kCannotShowStatus,
};

extern const PluginFamily kOutputFamily;

// The names under which the frame reports for a processor.
struct SourceModules {
    const char* entries;
    const char* mapping;
    const char* attributes;
    const char* drawing;
};

// Defined by each processor.
extern const SourceModules kModules;

// Fails the entry that is running with a message.
struct OutputError : std::exception {
    OutputError(ReportSite where, uint16_t message, int file_error = 0)
        : site(where), id(message), file_error(file_error) {}

    ReportSite site;
    uint16_t id;
    int file_error;  // The system's error number, where a file could not be written.
};

// A failure of a file is also one of the export: its message names the system's cause, and what became of
// the file.
void ReportError(const CallerInstance& caller, const OutputError& error);

// The failure for which an export keeps the old file, with that said.
void ReportExportFailure(const CallerInstance& caller, const OutputError& cause);

inline void ReportWarning(const CallerInstance& caller, ReportSite site, uint16_t id) {
    ReportMessage(caller, site, id, nullptr, MSG_WARNING);
}

// Answers what `body` answers. If it throws, reports that and answers 0.
template <typename Body>
auto Reported(const CallerInstance& caller, ReportSite site, uint16_t out_of_memory, Body&& body) noexcept {
    using Result = std::invoke_result_t<Body>;
    const auto fail = [&](const OutputError& error) {
        ReportError(caller, error);
        return Result{};
    };
    return Guarded(
        [&] {
            try {
                return body();
            } catch (const OutputError& error) {
                return fail(error);
            }
        },
        [&](Failure failure) {
            return fail({site, failure == Failure::kOutOfMemory ? out_of_memory : uint16_t{kInconsistency}});
        });
}

}  // namespace varnholt::output
