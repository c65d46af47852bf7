// Reading numbers from text, whatever the locale.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/kernel/text.h"

namespace varnholt {

struct ParsedDouble {
    double value = 0;
    size_t length = 0;  // 0 when the text does not start with a number.
};

ParsedDouble ParseUnusualDouble(std::string_view text);

// Reads the number at the start of a text: blanks, a sign, digits with a point, and an exponent after E or D.
// There is no hexadecimal, infinity or NaN; a number out of range becomes the largest double or 0.
inline ParsedDouble ParseLeadingDouble(std::string_view text) {
    const size_t sign = text.starts_with('-') ? 1 : 0;
    if (text.size() > sign && platform::IsDigit(text[sign])) {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const auto length = static_cast<size_t>(end - text.data());
        if (error == std::errc() && (length == text.size() || platform::ToLower(*end) != 'd'))
            return {value, length};
    }
    return ParseUnusualDouble(text);
}

// 0 when the text does not start with a number.
inline double TextToDouble(std::string_view text) { return ParseLeadingDouble(text).value; }

// The whole number at the start of a text, after blanks; saturated, and 0 when there is none.
int32_t TextToLong(std::string_view text);
int16_t TextToInt(std::string_view text);

// Whether a text has only the characters of a number, each in its place. It need not have a digit: the empty
// text and a lone sign pass. Blanks may precede and follow the sign, but not end the number.
bool CheckNumberSyntax(std::string_view text);

// Drops the fraction, saturates, and takes NaN as 0.
template <typename Integer>
constexpr Integer TruncateTo(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return std::isnan(value) ? 0 : static_cast<Integer>(value);
}

// part * 100 / whole, at most 100; 0 of nothing.
constexpr int Percentage(uint64_t part, uint64_t whole) {
    return whole == 0 ? 0 : static_cast<int>(std::min(part, whole) * 100 / whole);
}

}  // namespace varnholt
