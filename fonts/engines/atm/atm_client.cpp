/*
 * Reaches Adobe Type Manager through entries looked up by name at each call. Bind chooses the
 * module; the other methods return zero, false or nothing when an entry is absent.
 */
#include "fonts/engines/atm/atm_client.h"

namespace varnholt::fonts {

void AtmClient::Bind() {
    // The first of the three names that is loaded wins.
    for (const char* name : {"ATM", "ATM32", "ATM16"}) {
        if (!IsBound()) module_ = GetModuleHandle(name);
    }
    auto* is_up = GetProcAddress<decltype(ATMIsUp)>(module_, "ATMIsUp");
    // A module without ATMIsUp is kept.
    if (is_up && !is_up()) module_ = {};
}

int AtmClient::Version() const {
    auto* entry = GetProcAddress<decltype(ATMGetVersion)>(module_, "ATMGetVersion");
    const uint16_t version = entry ? entry() : 0;
    // The major version is in the low byte: 0x3201 gives 1 * 100 + 50 = 150. Capping the minor at
    // 99 keeps it from reaching the next major.
    return (version & 0xFF) * 100 + std::min(version >> 8, 99);
}

bool AtmClient::IsFontAvailable(const LOGFONT& font) const {
    auto* entry = GetProcAddress<decltype(ATMFontAvailable)>(module_, "ATMFontAvailable");
    return entry && entry(font.face_name, font.weight, font.italic, font.underline, font.strike_out);
}

std::optional<std::pair<ATMBBox, POINTFX>> AtmClient::BoxAndAdvance(HDC dc, uint8_t code) const {
    auto* entry = GetProcAddress<decltype(ATMBBoxBaseXYShowText)>(module_, "ATMBBoxBaseXYShowText");
    std::pair<ATMBBox, POINTFX> answer;
    if (!entry || !entry(dc, code, &answer.first, &answer.second)) return std::nullopt;
    return answer;
}

bool AtmClient::GetOutline(HDC dc, uint8_t code, const ATMPathProcs& procs, void* data) const {
    auto* entry = GetProcAddress<decltype(ATMGetOutline)>(module_, "ATMGetOutline");
    return entry && entry(dc, code, &procs, data) == ATM_NOERR;
}

}  // namespace varnholt::fonts
