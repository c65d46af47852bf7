/*
 * Converts both stored forms to double: the ten-byte real is consumed from the reader, while the
 * small number is a word already read.
 */
#include "sheetimport/lotus/lotus_numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnholt::sheetimport {

double ReadExtendedReal(ByteReader& body) {
    constexpr int kSignBit = 0x8000;
    constexpr int kExponentBits = 0x7FFF;
    constexpr int kBias = 16383 + 63;  // With the mantissa taken as an integer.
    using Limits = std::numeric_limits<double>;

    const auto mantissa = static_cast<double>(body.Read<uint64_t>());
    const auto head = body.Read<uint16_t>();
    const int exponent = head & kExponentBits;
    if (exponent == kExponentBits) return Limits::quiet_NaN();
    // A mantissa of 2^63 with exponent 16383 is scaled by 2^-63 and gives 1. Overflow to infinity
    // is brought down to the largest double.
    const double magnitude = std::min(std::ldexp(mantissa, exponent - kBias), Limits::max());
    return head & kSignBit ? -magnitude : magnitude;
}

double DecodeSmallNumber(int16_t word) {
    // Dividing gives the double nearest to the decimal; multiplying by 0.05 does not.
    constexpr struct {
        double times;
        double over;
    } kScales[] = {{5000, 1}, {500, 1}, {1, 20}, {1, 200}, {1, 2000}, {1, 20000}, {1, 16}, {1, 64}};

    // An even word is an integer times two: 10 gives 5.
    if ((word & 1) == 0) return word >> 1;
    // Bits 1 to 3 choose the scale. For 53 they are 2, so the upper bits, 3, are divided by 20 and
    // give 0.15.
    const auto [times, over] = kScales[word >> 1 & 7];
    return (word >> 4) * times / over;
}

}  // namespace varnholt::sheetimport
