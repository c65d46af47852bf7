/*
 * Gathers the options of an export from their stored form and writes them back. ReadOptions
 * settles the switches first, because ReadScaling needs one of them to choose its starting
 * rectangle. Reading and writing find their key names through the same index, so the two stay in
 * step.
 */
#include "output/dxf/dxf_options.h"

#include "output/dxf/dxf_strings.h"
#include "runtime/format_text.h"
#include "runtime/module.h"

namespace varnholt::output::dxf {
namespace {

constexpr int kSwitchCount = 7;
// Maps page corner (0, 0) to DXF (0, 0) and (10, 10) to (10, 10), so one page unit is one DXF
// unit.
constexpr ScalingRectangle kInitialScaling = {0, 0, 0, 0, 10, 10, 10, 10};

const char* SwitchKey(int bit) { return LoadModuleString(kFirstSwitchKey + bit, ""); }
const char* ScalingKey(int value) { return LoadModuleString(kFirstScalingKey + value, ""); }

Switches ReadSwitches(const Options& source) {
    // The fallback is 0x53 with the defaults option and 0x03 without it; each key that applies
    // then overrides its own bit.
    const Switches fallback = source.ReadOptionBool(kDefaultsOption) ? kDefaultSwitches : kInitialSwitches;
    Switches switches = 0;
    for (int bit = 0; bit < kSwitchCount; ++bit) {
        bool is_on = (fallback >> bit) & 1;
        if (source.Applies(SwitchKey(bit))) is_on = source.ReadOptionBool(SwitchKey(bit), is_on);
        switches |= is_on << bit;
    }
    return switches;
}

}  // namespace

DxfOptions ReadOptions(const Options& source, const ExportRequest& request) {
    const Switches switches = ReadSwitches(source);
    return {switches, ReadScaling(source, request, switches)};
}

ScalingRectangle ReadScaling(const Options& source, const ExportRequest& request, Switches switches) {
    const bool from_request = switches & kScalingSourceApp;
    ScalingRectangle scaling = from_request ? ScalingOf(request) : kInitialScaling;
    for (int value = 0; value < kScalingValueCount; ++value) {
        // With the request as source, a merely saved value must not displace the request's, so the
        // key has to be given explicitly.
        if (!from_request || source.HasOption(ScalingKey(value)))
            scaling[value] = source.ReadOptionReal(ScalingKey(value), scaling[value]);
    }
    return scaling;
}

void RememberOptions(const Options& target, const DxfOptions& options) {
    // Saving the scaling is asked for in so many words, and so is done also when the switches are forgotten.
    if (target.AreRemembered()) {
        for (int bit = 0; bit < kSwitchCount; ++bit) {
            const Switches which = 1 << bit;
            // The switch that asks for saving is not itself saved here.
            if (which != kSaveScalingInfo) target.WriteProfileBool(SwitchKey(bit), options.Has(which));
        }
    }
    if (!options.Has(kSaveScalingInfo)) return;
    for (int value = 0; value < kScalingValueCount; ++value)
        target.WriteProfileText(ScalingKey(value), FormatText("%lf", options.scaling[value]));
}

}  // namespace varnholt::output::dxf
