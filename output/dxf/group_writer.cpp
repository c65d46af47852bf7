/*
 * Turns each code and value into bytes and passes them straight to the file. The form chosen at
 * construction decides every layout: ASCII puts code and value on lines of their own, binary
 * writes them raw. The constructor writes the binary sentinel, so it precedes all groups.
 */
#include "output/dxf/group_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace varnholt::output::dxf {
namespace {

using namespace std::string_view_literals;

// The sv suffix keeps the final NUL, which a conversion from a plain C string would drop.
constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF\r\n\x1A\0"sv;
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kDecimals = 6;
constexpr double kLargestReal = std::numeric_limits<float>::max();
// The longest real takes 47 characters: a sign, 39 digits, the point and 6 decimals. Raising
// kDecimals or kLargestReal needs a larger buffer.
constexpr size_t kLongestNumber = 48;

template <typename T>
std::string_view BytesOf(const T& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

constexpr char DigitOf(int number) { return static_cast<char>('0' + number % 10); }

}  // namespace

GroupWriter::GroupWriter(platform::ReplacingFile& file, Form form) : file_(file), form_(form) {
    if (form_ == Form::kBinary) file_.Write(kBinarySentinel);
}

void GroupWriter::WriteCode(uint8_t code) {
    if (form_ == Form::kBinary) {
        file_.Write(BytesOf(code));
        return;
    }
    // Right-aligns the code in three columns: 5 gives two blanks and 5, 62 gives one blank and 62.
    const char line[] = {code < 100 ? ' ' : DigitOf(code / 100), code < 10 ? ' ' : DigitOf(code / 10),
                         DigitOf(code), '\r', '\n'};
    file_.Write(BytesOf(line));
}

template <typename Number, typename... Format>
void GroupWriter::WriteNumber(uint8_t code, Number value, Format... format) {
    WriteCode(code);
    if (form_ == Form::kBinary) {
        file_.Write(BytesOf(value));
        return;
    }
    char digits[kLongestNumber];
    file_.Write({digits, std::to_chars(digits, std::end(digits), value, format...).ptr});
    file_.Write(kLineEnd);
}

void GroupWriter::Text(uint8_t code, std::string_view text) {
    WriteCode(code);
    file_.Write(text);
    file_.Write(form_ == Form::kBinary ? "\0"sv : kLineEnd);
}

void GroupWriter::Integer(uint8_t code, int16_t value) { WriteNumber(code, value); }

void GroupWriter::Real(uint8_t code, double value) {
    // NaN is tested first because clamp would let it through.
    const double finite = std::isnan(value) ? 0 : std::clamp(value, -kLargestReal, kLargestReal);
    WriteNumber(code, finite, std::chars_format::fixed, kDecimals);
}

}  // namespace varnholt::output::dxf
