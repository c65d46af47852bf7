// The ids of the DXF processor's own strings.
#pragma once

#include <cstdint>

namespace varnholt::output::dxf {

enum : uint16_t {
    kDefaultsKey = 2000,
    kForgetKey = 2001,
    kFirstSwitchKey = 2002,   // In the order of the option bits.
    kFirstScalingKey = 2009,  // In the order of the scaling values.

    kEmptyScaling = 15000,
    kUnknownLineStyle = 15001,
};

}  // namespace varnholt::output::dxf
