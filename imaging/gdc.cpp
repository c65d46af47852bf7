/*
 * Saves and restores the library's state in step with the processor's: a push that the processor
 * refuses drops the copy it has just made.
 */
#include "imaging/gdc.h"

namespace varnholt::imaging {

bool PushGdc(Gdc& gdc) {
    gdc.saved_states.push_back(gdc.state);
    if (gdc.Call(&OpEntryTable::KTOPushODC)) return true;
    gdc.saved_states.pop_back();
    return false;
}

bool PopGdc(Gdc& gdc) {
    if (gdc.saved_states.empty()) return FailInternally("gdc");
    gdc.state = std::move(gdc.saved_states.back());
    gdc.saved_states.pop_back();
    return gdc.Call(&OpEntryTable::KTOPopODC);
}

}  // namespace varnholt::imaging
