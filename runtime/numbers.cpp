/*
 * Reads numbers by hand where std::from_chars is too strict: it takes no leading blanks, plus sign
 * or D exponent. TakeSign strips the front for all the readers, and results out of range are
 * saturated instead of failing.
 */
#include "runtime/numbers.h"

#include <string>

#include "varnholt/base.h"

namespace varnholt {
namespace {

bool IsSign(char c) { return c == '+' || c == '-'; }

bool IsExponentLetter(char c) { return ToLower(c) == 'e' || ToLower(c) == 'd'; }

// Takes the blanks and the sign off a number and answers whether it is negative.
bool TakeSign(std::string_view& text) {
    text = TrimLeft(text);
    const bool negative = text.starts_with('-');
    if (!text.empty() && IsSign(text[0])) text.remove_prefix(1);
    return negative;
}

// Whether a number that is out of range is so because it is too large.
bool IsHuge(std::string_view number) {
    // Estimates the decimal exponent from the first nonzero digit. For 1e400 it is 1 - 0 + 400, so
    // huge; for 0.001e-400 it is 1 - 4 - 400, so tiny.
    const size_t letter = std::min(number.find_first_of("eE"), number.size());
    const auto point = static_cast<int64_t>(std::min(number.find('.'), letter));
    const auto first_digit = static_cast<int64_t>(number.find_first_of("123456789"));
    return point - first_digit + TextToLong(number.substr(std::min(letter + 1, number.size()))) > 0;
}

}  // namespace

ParsedDouble ParseUnusualDouble(std::string_view text) {
    std::string_view number = text;
    const bool negative = TakeSign(number);
    const size_t skipped = text.size() - number.size();
    const size_t mantissa = std::min(number.find_first_not_of("0123456789."), number.size());
    // Without this, from_chars would accept "inf", "nan" and a second minus sign.
    if (mantissa == 0) return {};

    // Declared out here because number may view it until the return.
    std::string respelled;
    if (mantissa < number.size() && ToLower(number[mantissa]) == 'd') {
        // 1.5D3 becomes 1.5e3. One letter replaces another, so the length still fits the caller's
        // text.
        respelled = number.substr(0, number.find_first_not_of("0123456789+-", mantissa + 1));
        respelled[mantissa] = 'e';
        number = respelled;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::invalid_argument) return {};
    number = {number.data(), end};
    if (error == std::errc::result_out_of_range)
        value = IsHuge(number) ? std::numeric_limits<double>::max() : 0;
    // The length counts the blanks and sign too: " -2.5" gives 5.
    return {negative ? -value : value, skipped + number.size()};
}

int32_t TextToLong(std::string_view text) {
    // Holding the value at 2^32 keeps the next multiplication within 64 bits, yet still saturates
    // for either sign.
    constexpr int64_t kBeyondRange = int64_t{1} << 32;
    const bool negative = TakeSign(text);
    int64_t value = 0;
    for (size_t i = 0; i < text.size() && IsDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kBeyondRange);
    return Saturate<int32_t>(negative ? -value : value);
}

int16_t TextToInt(std::string_view text) { return Saturate<int16_t>(TextToLong(text)); }

bool CheckNumberSyntax(std::string_view text) {
    TakeSign(text);
    bool point = false;
    bool exponent = false;
    bool exponent_sign = false;
    for (const char c : TrimLeft(text)) {
        // A second point, or one after the exponent letter, falls through to the digit test and
        // fails.
        if (c == '.' && !point && !exponent) {
            point = true;
        } else if (IsExponentLetter(c) && !exponent) {
            exponent = true;
        } else if (IsSign(c) && exponent && !exponent_sign) {
            exponent_sign = true;
        } else if (!IsDigit(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace varnholt
