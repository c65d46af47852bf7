#include "worksheet/cells/number_format.h"

#include <charconv>
#include <random>

#include <gtest/gtest.h>

#include "runtime/format_text.h"
#include "runtime/numbers.h"

namespace varnholt::worksheet {
namespace {

TEST(FormatNumber, FollowsTheFormatWord) {
    const struct {
        double value;
        FormatWord word;
        std::string_view text;
    } cases[] = {
        {1234.5, FW_FIXED | 2, "1234.50"},
        {-1234.5, FW_FIXED | FW_THOUSANDS | FW_CURRENCY | 2, "$-1,234.50"},
        {1234567, FW_FIXED | FW_THOUSANDS, "1,234,567"},
        {-123456, FW_THOUSANDS, "-123,456"},
        {0.004, FW_FIXED | 2, "0.00"},
        {12.5, FW_FIXED | FW_PERCENT | 1, "12.5%"},
        {0.5, FW_FIXED | 15, "0.500000000"},
        {1234.5, FW_EXPONENTIAL | FW_CURRENCY | 2, "1.23E+3"},
        {0, FW_EXPONENTIAL | 2, "0.00E+0"},
        {-9.7e-300, FW_EXPONENTIAL, "-1E-299"},
        {1234.5, kDefaultFormat, "1234.5"},
        {1234.5, FW_GENERAL, "1234.5"},
        {1234.5, kDefaultFormat | FW_THOUSANDS | FW_CURRENCY, "$1,234.5"},
        {0, kDefaultFormat, "0"},
        {1000000, kDefaultFormat, "1000000"},
        {9999999.6, kDefaultFormat, "1E+7"},
        {123456789, kDefaultFormat, "1.234568E+8"},
        {0.1234567, kDefaultFormat, "0.1234567"},
        {0.01234567, kDefaultFormat, "1.234567E-2"},
        {-0.00123, kDefaultFormat, "-0.00123"},
        {1e-7, kDefaultFormat, "0.0000001"},
        {1e-8, kDefaultFormat, "1E-8"},
        {NAN, kDefaultFormat, "NaN"},
        // Ties of the decimal value round away from zero, and only those: 2.675 lies below its tie.
        {2.5, FW_FIXED, "3"},
        {-2.5, FW_FIXED, "-3"},
        {0.5, FW_FIXED, "1"},
        {3.5, FW_FIXED, "4"},
        {0.125, FW_FIXED | 2, "0.13"},
        {-1234.125, FW_FIXED | FW_THOUSANDS | 2, "-1,234.13"},
        {2.675, FW_FIXED | 2, "2.67"},
        {2.5, FW_EXPONENTIAL, "3E+0"},
        {250, FW_EXPONENTIAL, "3E+2"},
        {-0.125, FW_EXPONENTIAL | 1, "-1.3E-1"},
        {0.125, FW_GENERAL | 2, "0.13"},
        {2.5e21, FW_EXPONENTIAL, "3E+21"},
        {2.5e22, FW_EXPONENTIAL, "2E+22"},
        // Ties where the next double up lies beyond the next digit's boundary.
        {952985423750085.375, FW_FIXED | 2, "952985423750085.38"},
        {10000000.0009765625, FW_FIXED | 9, "10000000.000976563"},
        {-999999999999.5, FW_FIXED | FW_THOUSANDS | FW_CURRENCY, "$-1,000,000,000,000"},
        // Both kinds: the digits of the exponential form, the choice of form of the general one.
        {1234.5, FW_GENERAL | FW_EXPONENTIAL | 2, "1.23E+3"},
        {12.5, FW_GENERAL | FW_EXPONENTIAL | 2, "12.5"},
        {0.00125, FW_GENERAL | FW_EXPONENTIAL | 2, "1.25E-3"},
        {0.0125, FW_GENERAL | FW_EXPONENTIAL | 1, "1.3E-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.word, c.value), c.text) << c.value;
}

TEST(FormatNumber, HasRoomForTheLongestText) {
    const FormatWord everything = FW_THOUSANDS | FW_CURRENCY | FW_PERCENT | 9;
    EXPECT_LE(FormatNumber(everything, -std::numeric_limits<double>::max()).size(), kNumberTextSize);
}

// The exact expansion of a value, which that many digits after the point always hold: in scientific form for
// values from 1e-28 on, and in fixed form for values from 1e-3 on.
std::string ExactExpansion(double value, std::chars_format form) {
    char text[1200];
    return {
        text,
        std::to_chars(text, std::end(text), value, form, form == std::chars_format::fixed ? 1100 : 800).ptr};
}

// The start of an exact expansion, rounded half up by hand at its last digit.
std::string RoundedUp(std::string_view exact, size_t kept) {
    std::string digits(exact.substr(0, kept));
    if (exact[exact[kept] == '.' ? kept + 1 : kept] < '5') return digits;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit == '.') continue;
        if (*digit != '9') {
            ++*digit;
            return digits;
        }
        *digit = '0';
    }
    return '1' + digits;
}

// The number that `decimals` decimals of the exponential form show.
double RoundedByHand(double value, int decimals) {
    const std::string exact = ExactExpansion(value, std::chars_format::scientific);
    const std::string kept = RoundedUp(exact, decimals + (decimals > 0 ? 2 : 1));
    return TextToDouble(kept + exact.substr(exact.find('e')));
}

TEST(FormatNumber, RoundsTheExactDecimalValue) {
    std::mt19937_64 random(1);
    for (int i = 0; i < 100'000; ++i) {
        // Short decimals lie next to ties and to powers of ten, where scaling could go wrong, and many are
        // ties themselves.
        const uint64_t mantissa = i % 2 ? random() % 1000 : random() % 100'000'000'000;
        const double value =
            TextToDouble(FormatText("%de%d", mantissa, static_cast<int>(random() % 50) - 28));
        const int decimals = static_cast<int>(random() % 10);
        ASSERT_EQ(TextToDouble(FormatNumber(FW_EXPONENTIAL | decimals, value)),
                  RoundedByHand(value, decimals))
            << value << " " << decimals;
    }
}

TEST(FormatNumber, RoundsTheExactDecimalValueInTheFixedForm) {
    const FormatWord words[] = {FW_FIXED, FW_FIXED | FW_CURRENCY, FW_FIXED | FW_THOUSANDS, FW_THOUSANDS,
                                FW_FIXED | FW_THOUSANDS | FW_CURRENCY};
    std::mt19937_64 random(1);
    for (int i = 0; i < 100'000; ++i) {
        const int decimals = static_cast<int>(random() % 10);
        // Every odd multiple of 2^-(decimals + 1) is a tie, and those up to 2^53 are large enough for one
        // step to the next double to cross the next digit. Short decimals lie next to ties.
        const double tie = std::ldexp(static_cast<double>(random() >> 11 | 1), -decimals - 1);
        const double near_tie = TextToDouble(
            FormatText("%de%d", random() % 100'000'000'000, static_cast<int>(random() % 26) - 14));
        const double value = (i % 2 ? tie : near_tie) * (i % 3 ? 1 : -1);
        const FormatWord word = words[i % std::size(words)] | decimals;

        const std::string exact = ExactExpansion(std::fabs(value), std::chars_format::fixed);
        const std::string kept = RoundedUp(exact, exact.find('.') + (decimals > 0 ? decimals + 1 : 0));
        std::string text = FormatNumber(word, value);
        ASSERT_EQ(text.starts_with('$'), (word & FW_CURRENCY) != 0) << text;
        std::erase_if(text, [](char c) { return c == '$' || c == ','; });
        ASSERT_EQ(text, (value < 0 ? "-" : "") + kept) << FormatText("%.17g", value) << " " << word;
    }
}

}  // namespace
}  // namespace varnholt::worksheet
