// Lets a long loop do something slow, such as pumping messages, only so often.
#pragma once

#include "platform/kernel/system.h"

namespace varnholt {

class Pace {
  public:
    // Often enough for a person, and seldom enough to cost nothing.
    static constexpr uint32_t kResponsive = 33;

    explicit Pace(uint32_t milliseconds = kResponsive)
        : interval_(milliseconds), latest_(platform::GetTickCount() - milliseconds) {}

    // True the first time, and then whenever the interval has passed since it last was.
    bool IsDue() {
        const uint32_t now = platform::GetTickCount();
        if (now - latest_ < interval_) return false;
        latest_ = now;
        return true;
    }

  private:
    uint32_t interval_;
    uint32_t latest_;
};

}  // namespace varnholt
