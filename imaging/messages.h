// The library's texts, and how it reports them to the task that is calling.
#pragma once

#include "platform/kernel/modules.h"
#include "runtime/format_text.h"
#include "runtime/module.h"
#include "runtime/reporter.h"

namespace varnholt::imaging {

enum MessageId : uint16_t {
    kInstanceTableFull = 10800,
    kOutOfLocalMemory,
    kOutOfGlobalMemory,
    kInternalFault,
    kTooManyPoints,
    kCannotFind,
    kCannotLoad,
    kCannotInitialize,
    kIncompatibleVersion,
    kNativeIsNotNative = 10810,
    kNoNativeProcessor,
    kSecondNativeProcessor,
    kBadRegistryEntry,
    kNoFaces,
    kGlyphFailed,
    kCommonDialogFailed,
    kTooManyLineStyles,
    kInvalidLineStyle,
    kNullProcessorSlot,
    kTooManyProcessors,
};

inline constexpr char kShortName[] = "KTIMAGE";
inline constexpr char kHelpFile[] = "KTIMAGE.HLP";

StringTable ImagingStrings();

Reporter CallerReporter();

// Every report of this library fails the call, so each of these answers false.
inline bool Fail(ReportSite site, MessageId id, uint16_t flags = kFailingError) {
    return CallerReporter().Report(site, id, nullptr, flags);
}

inline bool FailInternally(ReportSite site) { return Fail(site, kInternalFault, kInternalError); }

template <typename... Arguments>
bool FailWith(ReportSite site, MessageId id, uint16_t flags, const Arguments&... arguments) {
    return CallerReporter().Report(site, id, FormatText(LoadModuleString(id, ""), arguments...).c_str(),
                                   flags);
}

}  // namespace varnholt::imaging
