/*
 * Expands a printf-like format against arguments that carry their own types. FormatTextWith copies
 * plain text and, at a percent sign, has TakeConversion consume the specification from the front
 * of the same view. Field then renders the next argument through the Written overload that matches
 * its stored type, and pads it. The letter therefore picks a notation and can never make an
 * argument be read as another type.
 */
#include "runtime/format_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/kernel/text.h"

namespace varnholt {
namespace {

constexpr int kLargestField = 100;
constexpr int kDefaultPrecision = 6;

// The default letter makes a format that ends inside a conversion, such as "50%", write a percent
// sign.
struct Conversion {
    bool left_aligned = false;
    bool zero_padded = false;
    size_t width = 0;
    std::optional<int> precision;
    char letter = '%';
};

bool Take(std::string_view& format, char expected) {
    if (!format.starts_with(expected)) return false;
    format.remove_prefix(1);
    return true;
}

// Stops growing at kLargestField, so no run of digits can overflow: "2500" goes 2, 25, 100, 100.
// Without digits it gives 0, so "%.f" has precision 0.
int TakeNumber(std::string_view& format) {
    int number = 0;
    for (; !format.empty() && platform::IsDigit(format[0]); format.remove_prefix(1)) {
        number = std::min(number * 10 + format[0] - '0', kLargestField);
    }
    return number;
}

Conversion TakeConversion(std::string_view& format) {
    Conversion conversion;
    conversion.left_aligned = Take(format, '-');
    conversion.zero_padded = Take(format, '0');
    conversion.width = TakeNumber(format);
    if (Take(format, '.')) conversion.precision = TakeNumber(format);
    if (!Take(format, 'l')) Take(format, 'h');
    if (!format.empty()) {
        conversion.letter = format[0];
        format.remove_prefix(1);
    }
    return conversion;
}

std::string Written(std::string_view text, const Conversion& conversion) {
    return std::string(text.substr(0, conversion.precision.value_or(text.size())));
}

std::string Written(int64_t number, const Conversion& conversion) {
    if (conversion.letter == 'c') return {static_cast<char>(number)};
    char digits[24];
    const int base = platform::ToLower(conversion.letter) == 'x' ? 16 : 10;
    return {digits, std::to_chars(digits, std::end(digits), number, base).ptr};
}

std::string Written(double number, const Conversion& conversion) {
    const char letter = platform::ToLower(conversion.letter);
    const auto style = letter == 'f'   ? std::chars_format::fixed
                       : letter == 'e' ? std::chars_format::scientific
                                       : std::chars_format::general;
    // Holds the longest fixed form: a sign, 309 digits, the point and 100 decimals make 411 of the
    // 420 characters.
    char digits[320 + kLargestField];
    return {digits, std::to_chars(digits, std::end(digits), number, style,
                                  conversion.precision.value_or(kDefaultPrecision))
                        .ptr};
}

std::string Field(const FormatArgument& argument, const Conversion& conversion) {
    std::string field = std::visit([&](auto value) { return Written(value, conversion); }, argument.value);
    if (std::string_view("XEG").find(conversion.letter) != std::string_view::npos)
        field = platform::ToUpper(field);
    // The min keeps the unsigned difference from wrapping when the field is already longer than
    // the width.
    const size_t padding = conversion.width - std::min(conversion.width, field.size());
    if (conversion.left_aligned) return field.append(padding, ' ');
    // Zeros go behind a minus sign: -42 under "%06d" becomes -00042.
    if (conversion.zero_padded) return field.insert(field.starts_with('-') ? 1 : 0, padding, '0');
    return field.insert(0, padding, ' ');
}

}  // namespace

std::string FormatTextWith(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    const FormatArgument* next = arguments.begin();
    for (size_t percent = 0; (percent = format.find('%')) != std::string_view::npos;) {
        text += format.substr(0, percent);
        format.remove_prefix(percent + 1);
        const Conversion conversion = TakeConversion(format);
        if (conversion.letter == '%') {
            text += '%';
        } else if (next != arguments.end()) {
            text += Field(*next++, conversion);
        }
    }
    return text.append(format);
}

}  // namespace varnholt
