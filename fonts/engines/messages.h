// The strings that all font engines have, and how an engine gives up a request.
#pragma once

#include <string>

#include "runtime/reporter.h"

namespace varnholt::fonts {

enum : uint16_t {
    // Each engine has its own text for these.
    kLongName = 1000,
    kShortName = 1001,
    kDefaultExtension = 1002,
    kTypefacesSection = 1003,
    kOptionsSection = 1006,
    kHelpFile = 1007,

    kVersionWord = 1004,

    kCannotLoadResource = 13400,
    kBadProfile = 13401,
    kOutOfLocalMemory = 13402,
    kOutOfGlobalMemory = 13403,
    kInconsistency = 13404,
    kInvalidInstance = 13405,
    kInvalidContext = 13406,
    kInvalidCode = 13407,
    kCodeUnavailable = 13408,
    kBadParameter = 13409,
    kContextLeftOpen = 13410,
};

// Thrown to end a request; the frame reports it. An error makes the request fail. A warning, which only the
// making of an outline may throw, makes that outline an empty one.
struct EngineMessage {
    ReportSite site;
    uint16_t id;
    std::string text = {};  // Empty for the string of that id as it stands.
    uint16_t flags = kFailingError;
};

}  // namespace varnholt::fonts
