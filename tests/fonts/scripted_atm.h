// What the test module ATM16 answers. It exports this record as "atm_script", and has no ATMIsUp.
#pragma once

#include <cstdint>

struct AtmScript {
    uint16_t version = 0x3201;  // 1.50
    int contours = 1;           // Below 0 the glyph cannot be traced.
    int curves_per_contour = 1;
};
