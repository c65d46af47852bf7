/*
 * Turns numbers, text, points, boxes and colours into JSON text, with points built from the number
 * form.
 */
#include "host/json_line.h"

#include <charconv>
#include <cmath>

#include "platform/kernel/text.h"
#include "runtime/format_text.h"

namespace varnholt::host {

std::string Json(double number) {
    // Below this a whole double converts to int64_t exactly.
    constexpr double kLargestPlain = 1e15;
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(number)) return "null";
    // The shortest form of 100000 would have an exponent.
    if (number == std::trunc(number) && std::abs(number) < kLargestPlain)
        return std::to_string(static_cast<int64_t>(number));
    char digits[32];
    return {digits, std::to_chars(digits, std::end(digits), number).ptr};
}

std::string Json(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : TextToUtf8(text)) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c >= 0 && c < ' ' ? FormatText("\\u%04x", c) : std::string(1, c);
    }
    return quoted + '"';
}

std::string Json(DrawingPoint point) { return '[' + Json(point.x) + ',' + Json(point.y) + ']'; }

std::string Json(const ExtentRect& box) {
    // Left, top, right, bottom with y up: a box from (0, 0) to (4, 3) gives 0, 3, 4, 0.
    const double edges[] = {box.min_x, box.max_y, box.max_x, box.min_y};
    return Json(std::span<const double>(edges));
}

std::string Json(BgrColour colour) {
    return FormatText("\"#%02x%02x%02x\"", colour.red, colour.green, colour.blue);
}

}  // namespace varnholt::host
