/*
 * Turns a serial number into the text that a date or time format shows. FormatDateCell checks the
 * range, rounds the serial to whole seconds and splits them into a day and a time of day, which
 * two helpers print in the given styles. Without a result the caller has only the number itself to
 * send.
 */
#include "sheetimport/date_text.h"

#include <chrono>
#include <cmath>

#include "runtime/format_text.h"

namespace varnholt::sheetimport {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
// 1 January 1904 as a serial of the 1900 system.
constexpr int kStartOf1904 = 1462;
constexpr int kLeapDayOf1900 = 60;
constexpr int kStartOfYear10000 = 2'958'466;

constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct DateParts {
    int year;  // Two digits.
    unsigned month;
    unsigned day;
};

DateParts SerialToDateParts(int serial) {
    using namespace std::chrono;
    // Serial 60 is a day that the real calendar lacks, so chrono cannot produce it. Later serials
    // are one too high, which the earlier day zero makes up for: 59 gives 28 February and 61 gives
    // 1 March.
    if (serial == kLeapDayOf1900) return {0, 2, 29};
    const sys_days day_zero = 1899y / December / (serial < kLeapDayOf1900 ? 31 : 30);
    const year_month_day date = day_zero + days(serial);
    return {int{date.year()} % 100, unsigned{date.month()}, unsigned{date.day()}};
}

std::string DateText(int serial, DateStyle style) {
    const auto [year, month, day] = SerialToDateParts(serial);
    const char* month_name = kMonthNames[month - 1];
    switch (style) {
        case DateStyle::kNumeric: return FormatText("%u/%u/%02u", month, day, year);
        case DateStyle::kPadded: return FormatText("%02u/%02u/%02u", month, day, year);
        case DateStyle::kPaddedMonthDay: return FormatText("%02u/%02u", month, day);
        case DateStyle::kDayMonthYear: return FormatText("%u-%s-%02u", day, month_name, year);
        case DateStyle::kDayMonth: return FormatText("%u-%s", day, month_name);
        case DateStyle::kMonthYear: return FormatText("%s-%02u", month_name, year);
        case DateStyle::kNone: break;
    }
    return {};
}

std::string TimeText(int seconds_of_day, TimeStyle style) {
    const int hour = seconds_of_day / 3600;
    const int minute = seconds_of_day / 60 % 60;
    const int second = seconds_of_day % 60;
    switch (style) {
        case TimeStyle::kMinutes: return FormatText("%u:%02u", hour, minute);
        case TimeStyle::kSeconds: return FormatText("%u:%02u:%02u", hour, minute, second);
        case TimeStyle::kPaddedMinutes: return FormatText("%02u:%02u", hour, minute);
        case TimeStyle::kPaddedSeconds: return FormatText("%02u:%02u:%02u", hour, minute, second);
        case TimeStyle::kBareMinutes: return FormatText("%u:%u", hour, minute);
        case TimeStyle::kBareSeconds: return FormatText("%u:%u:%u", hour, minute, second);
        case TimeStyle::kNone: break;
    }
    return {};
}

}  // namespace

std::optional<std::string> FormatDateCell(double serial, DateFormat format, DateSystem system) {
    const bool shows_date = format.date != DateStyle::kNone;
    // Comes before the range check, whose limits are serials of the 1900 system. A time alone
    // needs no shift, as whole days do not change it.
    if (shows_date && system == DateSystem::k1904) serial += kStartOf1904;
    // The range is negated as a whole so that NaN, which fails both comparisons, is turned away
    // too.
    if (!format || !(serial >= 0 && serial < kStartOfYear10000)) return std::nullopt;

    // Rounding once, to whole seconds, carries into the minute, the hour and the day.
    const int64_t seconds = std::llround(serial * kSecondsPerDay);
    // A serial of 1.999999 is 172799.91 seconds and rounds to 172800, which shows as 0:00 on day
    // 2.
    std::string time = TimeText(static_cast<int>(seconds % kSecondsPerDay), format.time);
    if (!shows_date) return time;

    const auto day = static_cast<int>(seconds / kSecondsPerDay);
    // Day 0 lies before 1 January 1900, so 0.5 under a date format stays a number.
    if (day == 0) return std::nullopt;
    const std::string date = DateText(day, format.date);
    return time.empty() ? date : date + ' ' + time;
}

}  // namespace varnholt::sheetimport
