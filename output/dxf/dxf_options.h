// The options of a DXF export, as the options string and the INI file hold them.
#pragma once

#include "output/dxf/scaling.h"
#include "runtime/options.h"

namespace varnholt::output::dxf {

using Switches = uint16_t;

enum : Switches {
    kFormatAscii = 0x01,
    kScalingSourceApp = 0x02,
    kSaveScalingInfo = 0x04,
    kAllColorsSame = 0x08,
    kAllStylesSame = 0x10,
    kAllWidthsSame = 0x20,
    kAllTextToLines = 0x40,

    // What the "Defaults" key and button give, and what holds while nothing is saved.
    kDefaultSwitches = kFormatAscii | kScalingSourceApp | kAllStylesSame | kAllTextToLines,
    kInitialSwitches = kFormatAscii | kScalingSourceApp,
};

struct DxfOptions {
    Switches switches = kInitialSwitches;
    ScalingRectangle scaling{};

    bool Has(Switches which) const { return (switches & which) != 0; }
};

DxfOptions ReadOptions(const Options& source, const ExportRequest& request);

// The request's rectangle or the saved one, as the switches say. The options string overrides either.
ScalingRectangle ReadScaling(const Options& source, const ExportRequest& request, Switches switches);

// Writes the options to the INI file, unless they are to be forgotten.
void RememberOptions(const Options& target, const DxfOptions& options);

}  // namespace varnholt::output::dxf
