#include "sheetimport/date_format.h"

#include <optional>
#include <string>

#include "platform/kernel/text.h"
#include "varnholt/base.h"

namespace varnholt::sheetimport {
namespace {

// The first that a format contains wins.
constexpr std::pair<std::string_view, DateStyle> kDatePatterns[] = {
    {"m/d/yy", DateStyle::kNumeric},
    {R"(d\-mmm\-yy)", DateStyle::kDayMonthYear},
    {R"(d\-mmm)", DateStyle::kDayMonth},
    {R"(mmm\-yy)", DateStyle::kMonthYear},
};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool HasAnyOf(std::string_view text, std::string_view letters) {
    return text.find_first_of(letters) != std::string_view::npos;
}

// Takes what precedes `closer` off the text, and the closer too.
std::string_view TakeUntil(std::string_view& text, char closer) {
    const std::string_view taken = text.substr(0, text.find(closer));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

bool IsElapsedUnit(std::string_view bracketed) {
    return !bracketed.empty() && bracketed.find_first_not_of("hHmMsS") == std::string_view::npos;
}

// The format without the letters that are only shown: those in quotes, in brackets, and after the signs that
// escape, pad with or repeat a character. Nothing for an elapsed time.
std::optional<std::string> FormatCodes(std::string_view format) {
    std::string codes;
    while (!format.empty()) {
        const char c = format.front();
        format.remove_prefix(1);
        if (c == '"') {
            TakeUntil(format, '"');
        } else if (c == '[') {
            if (IsElapsedUnit(TakeUntil(format, ']'))) return std::nullopt;
        } else if ((c == '\\' || c == '_' || c == '*') && !format.empty()) {
            if (!IsLetter(format.front())) codes += {c, format.front()};
            format.remove_prefix(1);
        } else {
            codes += c;
        }
    }
    return codes;
}

// The time of day that a format shows by one of the known patterns.
TimeStyle TimePattern(std::string_view codes) {
    if (Contains(codes, "h:mm:ss")) return TimeStyle::kSeconds;
    if (Contains(codes, "h:mm")) return TimeStyle::kMinutes;
    return TimeStyle::kNone;
}

// The fallback for a format that contains no known pattern.
DateFormat GuessDateFormat(std::string_view codes) {
    if (!HasAnyOf(codes, "mM")) return {};
    const bool has_hour = HasAnyOf(codes, "hH");
    if (HasAnyOf(codes, "dD"))
        return {DateStyle::kPadded, has_hour ? TimeStyle::kPaddedMinutes : TimeStyle::kNone};
    return {.time = has_hour ? TimeStyle::kPaddedSeconds : TimeStyle::kNone};
}

}  // namespace

// A known date pattern comes first, then a known time pattern, then the guess by letters. Where a format
// shows both a date and a time, both are kept, with the seconds when the time shows them.
DateFormat ParseDateFormat(std::string_view number_format) {
    const std::optional<std::string> codes = FormatCodes(number_format);
    if (!codes) return {};
    const TimeStyle time = TimePattern(*codes);
    for (const auto& [pattern, style] : kDatePatterns) {
        if (!Contains(*codes, pattern)) continue;
        if (!HasAnyOf(*codes, "hH")) return {style};
        return {style, time == TimeStyle::kSeconds ? time : TimeStyle::kMinutes};
    }
    if (time == TimeStyle::kNone) return GuessDateFormat(*codes);
    return {HasAnyOf(*codes, "dD") ? DateStyle::kPadded : DateStyle::kNone, time};
}

}  // namespace varnholt::sheetimport
