// The worksheet has no date cells, so a number under a date or time format arrives as a text. A number format
// is reduced once to what that text shows.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnholt::sheetimport {

enum class DateStyle : uint8_t {
    kNone,
    kNumeric,         // 5/7/90
    kPadded,          // 05/07/90
    kPaddedMonthDay,  // 05/07
    kDayMonthYear,    // 7-May-90
    kDayMonth,        // 7-May
    kMonthYear,       // May-90
};

enum class TimeStyle : uint8_t {
    kNone,
    kMinutes,        // 6:05
    kSeconds,        // 6:05:09
    kPaddedMinutes,  // 06:05
    kPaddedSeconds,  // 06:05:09
    kBareMinutes,    // 6:5
    kBareSeconds,    // 6:5:9
};

// By default a format that leaves numbers as they are.
struct DateFormat {
    DateStyle date = DateStyle::kNone;
    TimeStyle time = TimeStyle::kNone;

    explicit operator bool() const { return date != DateStyle::kNone || time != TimeStyle::kNone; }
};

// For a format in Excel's notation, such as "d\-mmm\-yy". An elapsed time, such as "[h]:mm", stays a number.
DateFormat ParseDateFormat(std::string_view number_format);

}  // namespace varnholt::sheetimport
