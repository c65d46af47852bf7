/*
 * Answers the ATM calls from one global record, which a test can change between calls to get
 * another version, a failure or a glyph with a chosen number of contours and curves.
 */
#include "tests/fonts/scripted_atm.h"

#include "platform/atm/atm.h"
#include "platform/kernel/modules.h"

AtmScript atm_script;

platform::BOOL LibMain(platform::HINSTANCE) { return true; }

platform::BOOL WEP() { return true; }

namespace platform {

uint16_t ATMGetVersion() { return atm_script.version; }

BOOL ATMFontAvailable(const char*, int16_t, BOOL italic, BOOL, BOOL) { return !italic; }

int16_t ATMGetOutline(HDC, uint8_t, const ATMPathProcs* procs, void* data) {
    constexpr FIXED kSide = 64 * kFixedOne;
    // Each contour starts at the first point, and its curves all end at the last, 64 units to the
    // right.
    constexpr POINTFX kArch[] = {{0, 0}, {0, -kSide}, {kSide, -kSide}, {kSide, 0}};
    for (int contour = 0; contour < atm_script.contours; ++contour) {
        if (!procs->move_to(&kArch[0], data)) return ATM_CANCELLED;
        for (int curve = 0; curve < atm_script.curves_per_contour; ++curve) {
            if (!procs->curve_to(&kArch[1], &kArch[2], &kArch[3], data)) return ATM_CANCELLED;
        }
        if (!procs->close_path(data)) return ATM_CANCELLED;
    }
    // A negative count skips the loop, so no callback runs before the failure.
    return atm_script.contours < 0 ? ATM_INVALIDFONT : ATM_NOERR;
}

}  // namespace platform
