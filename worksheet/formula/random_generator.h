// The source of randu() and randn(). It is never seeded, so its sequence is the same after every start.
#pragma once

#include <cstdint>

namespace varnholt::worksheet {

class RandomGenerator {
  public:
    // From 0 up to, but not including, 1.
    double Uniform() {
        double fraction = 0;
        for (int i = 0; i < 4; ++i) fraction = (fraction + Draw()) / (kLargestDraw + 1);
        return fraction;
    }

    // Close to normal, with mean 0 and standard deviation 1.
    double Normal() {
        int sum = 0;
        for (int i = 0; i < 12; ++i) sum += Draw();
        return static_cast<double>(sum) / kLargestDraw - 6;
    }

  private:
    static constexpr int kLargestDraw = 0x7FFF;

    int Draw() {
        state_ = state_ * 214013 + 2531011;
        return static_cast<int>(state_ >> 16) & kLargestDraw;
    }

    uint32_t state_ = 1;
};

}  // namespace varnholt::worksheet
