// The library's texts, and the identity under which it reports them.
#pragma once

#include "runtime/module.h"
#include "runtime/reporter.h"

namespace varnholt::mathtext {

// The faults of a text have their ids in FaultKind.
enum StringId : uint16_t {
    kLongName = 1000,
    kShortName,
    kHelpFile = 1005,
    kErrorText,
    kSpecialCharacterSet = 1100,
    kGroupOpener,
    kGroupCloser,
    kInstructionStart,
    kInstructionEnd,
    kParameterQuote,
    kIgnoredCharacter,
    kLineSeparator,
    kTabCharacter,
    kFirstKeyword = 1110,

    kInvalidContext = 11200,
    kOutOfMemory = 11203,
    kMissingContextTable,
    kContextLeftOpen,
};

StringTable MessageStrings();
StringTable KeywordStrings();

Reporter ReporterFor(MessageCallback callback);

}  // namespace varnholt::mathtext
