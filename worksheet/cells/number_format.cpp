#include "worksheet/cells/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <optional>
#include <span>

#include "runtime/numbers.h"

namespace varnholt::worksheet {
namespace {

// The leading digits of a number, and how many digits stand before its point: -2 for 0.00123.
struct Digits {
    std::array<char, kMostDigits + 1> text{};
    int count = 0;
    int point = 0;
    int64_t whole = -1;  // The digits as a number, where the conversion had it.

    std::string_view View() const { return {text.data(), static_cast<size_t>(count)}; }
};

// Those that a double holds exactly.
constexpr auto kPowersOfTen = [] {
    std::array<double, 23> powers{1};
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

double TimesPowerOfTen(double value, int power) {
    return power < 0 ? value / kPowersOfTen[-power] : value * kPowersOfTen[power];
}

// Rounds by scaling, which is several times faster than the exact conversion. The scaling errs by far less
// than kMargin, so the two agree unless the number lies that close to a tie. Then there is no answer.
std::optional<Digits> ScaledDigits(double magnitude, int count) {
    constexpr double kMargin = 1e-4;
    if (magnitude < 1e-10 || magnitude > 1e20) return std::nullopt;

    // 1233 / 4096 is the logarithm of 2. The estimate is right or one too small.
    const int binary_exponent = static_cast<int>(std::bit_cast<uint64_t>(magnitude) >> 52) - 1023;
    Digits digits{.count = count, .point = (binary_exponent * 1233 >> 12) + 1};
    double scaled = TimesPowerOfTen(magnitude, count - digits.point);
    if (scaled >= kPowersOfTen[count]) scaled = TimesPowerOfTen(magnitude, count - ++digits.point);

    auto whole = static_cast<int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) < kMargin) return std::nullopt;
    whole += fraction > 0.5 ? 1 : 0;
    if (static_cast<double>(whole) == kPowersOfTen[count]) {
        whole /= 10;
        ++digits.point;
    }
    std::to_chars(digits.text.data(), digits.text.data() + count, whole);
    digits.whole = whole;
    return digits;
}

// Whether the value lies exactly halfway between two numbers with that many decimals (fewer than none round
// to tens, hundreds and so on). The halves that a double can hold are the odd multiples of 2^-(decimals + 1),
// and of the tens only those below 10^23.
bool IsTie(double magnitude, int decimals) {
    if (decimals < 0) {
        if (-decimals >= std::ssize(kPowersOfTen)) return false;
        const double unit = kPowersOfTen[-decimals];
        return std::fmod(magnitude, unit) == unit / 2;
    }
    // Exact either way, and the product is the faster on the common path.
    const double halves = decimals < 62 ? magnitude * static_cast<double>(uint64_t{2} << decimals)
                                        : std::ldexp(magnitude, decimals + 1);
    if (!(halves < 0x1p53)) return false;
    const auto whole = static_cast<int64_t>(halves);
    return static_cast<double>(whole) == halves && whole % 2 == 1;
}

// Adds one to the last digit of a text of digits, which may hold a point. Answers whether it carried out of
// the first digit, which leaves only zeros.
bool AddOneToLastDigit(char* begin, char* end) {
    for (char* digit = end; digit-- != begin;) {
        if (*digit == '.') continue;
        if (*digit != '9') {
            ++*digit;
            return false;
        }
        *digit = '0';
    }
    return true;
}

// The digits of the exact conversion, and the point of their first.
int ScientificDigits(double number, int count, char* out) {
    char text[32];
    char* const end =
        std::to_chars(text, std::end(text), number, std::chars_format::scientific, count - 1).ptr;
    char* const letter = std::find(text, end, 'e');
    std::remove_copy(text, letter, out, '.');
    int exponent = 0;
    std::from_chars(letter + (letter[1] == '+' ? 2 : 1), end, exponent);
    return exponent + 1;
}

// The exact conversion rounds a tie to the even digit. The run-time library that the formats come from rounds
// it away from zero, as spreadsheets do. The expansion of a tie ends one digit further on, in a 5, so that
// those digits are exact, and the last one kept is raised by hand. Kept apart, so that the common path does
// not pay for its frame.
[[gnu::noinline]] Digits ExactDigits(double magnitude, int count) {
    Digits digits{.count = count};
    digits.point = ScientificDigits(magnitude, count, digits.text.data());
    // The point of the digits is that of the value, unless they were rounded up into the next power of ten;
    // then there is nothing to mend.
    if (!IsTie(magnitude, count - digits.point)) return digits;
    char longer[kMostDigits + 2];
    ScientificDigits(magnitude, count + 1, longer);
    std::copy_n(longer, count, digits.text.begin());
    if (AddOneToLastDigit(digits.text.data(), digits.text.data() + count)) {
        digits.text[0] = '1';
        ++digits.point;
    }
    return digits;
}

Digits SignificantDigits(double magnitude, int count) {
    const std::optional<Digits> digits = ScaledDigits(magnitude, count);
    return digits ? *digits : ExactDigits(magnitude, count);
}

char* Append(char* out, std::string_view text) {
    for (const char c : text) *out++ = c;
    return out;
}

char* WriteExponential(char* out, bool negative, const Digits& digits) {
    if (negative) *out++ = '-';
    *out++ = digits.text[0];
    if (digits.count > 1) out = Append(Append(out, "."), digits.View().substr(1));
    const int exponent = digits.point - 1;
    out = Append(out, exponent < 0 ? "E-" : "E+");
    return std::to_chars(out, out + 3, std::abs(exponent)).ptr;
}

char* WriteWholePart(char* out, FormatWord format, bool negative, std::string_view whole) {
    if (format & FW_CURRENCY) *out++ = '$';
    if (negative) *out++ = '-';
    if (!(format & FW_THOUSANDS)) return Append(out, whole);
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) *out++ = ',';
        *out++ = whole[i];
    }
    return out;
}

// The digits of the fixed form, without a sign: a tie is rounded up by hand from its exact expansion, as
// above.
std::string_view FixedDigits(double magnitude, int decimals, std::span<char, kNumberTextSize> buffer) {
    char* const begin = buffer.data() + 1;  // Room for a digit that a carry adds.
    const auto convert = [&](int places) {
        return std::to_chars(begin, buffer.data() + buffer.size(), magnitude, std::chars_format::fixed,
                             places)
            .ptr;
    };
    if (!IsTie(magnitude, decimals)) return {begin, convert(decimals)};
    // Without the 5, and without a point that nothing follows.
    char* const end = convert(decimals + 1) - (decimals > 0 ? 1 : 2);
    if (!AddOneToLastDigit(begin, end)) return {begin, end};
    buffer[0] = '1';
    return {buffer.data(), end};
}

char* WriteDecimals(char* out, FormatWord format, double value, int decimals) {
    std::array<char, kNumberTextSize> buffer;
    const std::string_view text = FixedDigits(std::fabs(value), decimals, buffer);
    const size_t point = text.size() - (decimals > 0 ? decimals + 1 : 0);
    return Append(WriteWholePart(out, format, value < 0, text.substr(0, point)), text.substr(point));
}

// With `digits` of as many places as the word's `count`, or more, but `count` alone decides between the
// forms.
char* WriteGeneralDigits(char* out, FormatWord format, bool negative, Digits digits, int count) {
    const std::string_view all = digits.View();
    while (digits.count > 1 && digits.text[digits.count - 1] == '0') --digits.count;
    const int decimals = digits.count - digits.point;
    if (digits.point > count || (digits.point < 0 && decimals > count))
        return WriteExponential(out, negative, digits);

    const int before_point = std::max(digits.point, 0);
    out = WriteWholePart(out, format, negative, before_point > 0 ? all.substr(0, before_point) : "0");
    if (decimals <= 0) return out;
    *out++ = '.';
    for (int place = digits.point; place < 0; ++place) *out++ = '0';
    return Append(out, digits.View().substr(before_point));
}

// With `extra` digits more than the word's `count`.
char* WriteGeneral(char* out, FormatWord format, double value, int count, int extra) {
    return WriteGeneralDigits(out, format, value < 0, SignificantDigits(std::fabs(value), count + extra),
                              count);
}

char* WriteNumber(char* out, FormatWord format, double value) {
    // Only a host can store these.
    if (std::isnan(value)) return Append(out, "NaN");
    if (std::isinf(value)) return Append(out, value < 0 ? "-Inf" : "Inf");

    const int digits = std::min<int>(format & FW_DIGITS, kMostDigits);
    // The exponential form has a digit before its point and `digits` after it.
    const int extra = format & FW_EXPONENTIAL ? 1 : 0;
    // Other programs' files give their general format as 0 digits.
    if (format & FW_GENERAL)
        return WriteGeneral(out, format, value, digits > 0 ? digits : kDefaultFormat & FW_DIGITS, extra);
    if (format & FW_EXPONENTIAL) {
        return WriteExponential(out, value < 0, SignificantDigits(std::fabs(value), digits + extra));
    }
    return WriteDecimals(out, format, value, digits);
}

// Whether the digits read back as the number, as a reader takes them into a cell. A whole number of up to
// nine digits and a power of ten up to 10^22 are exact, so that one product or quotient rounds as reading the
// digits does; further powers are left to the reading.
bool ReadsBackAs(const Digits& digits, float number) {
    int64_t whole = digits.whole;
    if (whole < 0) {
        whole = 0;
        for (const char digit : digits.View()) whole = whole * 10 + (digit - '0');
    }
    const int exponent = digits.point - digits.count;
    const double magnitude = std::abs(exponent) < std::ssize(kPowersOfTen)
                                 ? TimesPowerOfTen(static_cast<double>(whole), exponent)
                                 : TextToDouble(std::string(digits.View()) + 'E' + std::to_string(exponent));
    const double read = std::signbit(number) ? -magnitude : magnitude;
    // Kept within the range itself, where every reader takes it for a number.
    return std::fabs(read) <= std::numeric_limits<float>::max() && static_cast<float>(read) == number;
}

// Rounded to eight or nine digits, the largest float lies beyond the range. Cut to eight, it reads back; its
// general form is the exponential one.
size_t FormatCutToEightDigits(char* text, double value) {
    char buffer[32];
    const std::string_view exact(
        buffer, std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific, 16).ptr);
    char* const out = Append(Append(text, exact.substr(0, value < 0 ? 10 : 9)), "E");
    return Append(out, exact.substr(exact.find('e') + 1)) - text;
}

}  // namespace

size_t FormatNumber(char* text, FormatWord format, double value) {
    char* end = WriteNumber(text, format, value);
    if (format & FW_PERCENT) *end++ = '%';
    return end - text;
}

std::string FormatNumber(FormatWord format, double value) {
    char text[kNumberTextSize];
    return {text, FormatNumber(text, format, value)};
}

size_t FormatNumberToReadBack(char* text, double value) {
    if (!FitsInCell(value) || value == 0) return FormatNumber(text, kDefaultFormat, value);
    const auto number = static_cast<float>(value);
    for (int count = kDefaultFormat & FW_DIGITS; count <= kMostDigits; ++count) {
        const Digits digits = SignificantDigits(std::fabs(value), count);
        if (ReadsBackAs(digits, number))
            return WriteGeneralDigits(text, FW_GENERAL | count, value < 0, digits, count) - text;
    }
    return FormatCutToEightDigits(text, number);
}

std::string FormatCell(FormatWord format, const Cell& cell) {
    return cell.IsNumber() ? FormatNumber(format, cell.number) : std::string(cell.text);
}

}  // namespace varnholt::worksheet
