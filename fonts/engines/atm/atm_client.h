// The engine's hold on Adobe Type Manager, which it never loads itself. The host may free the module at any
// time, so each entry is looked up when it is called, and one that is not there fails.
#pragma once

#include "platform/atm/atm.h"
#include "platform/kernel/modules.h"
#include "varnholt/base.h"

namespace varnholt::fonts {

class AtmClient {
  public:
    // Takes the module that is loaded now, unless it says that it is not up.
    void Bind();
    bool IsBound() const { return module_ != HMODULE{}; }

    // In hundredths: 1.50 is 150.
    int Version() const;

    bool IsFontAvailable(const LOGFONT& font) const;
    std::optional<std::pair<ATMBBox, POINTFX>> BoxAndAdvance(HDC dc, uint8_t code) const;
    bool GetOutline(HDC dc, uint8_t code, const ATMPathProcs& procs, void* data) const;

  private:
    HMODULE module_{};
};

}  // namespace varnholt::fonts
