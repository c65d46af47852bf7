/*
 * Checks how a serial number becomes the text of a date cell, or stays a number when its format or
 * value gives no date. Both tests go through Shown, which parses the format, formats the serial
 * and puts kNumber where no text comes back. The first test varies the format at one fixed moment,
 * the second mostly varies the serial.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "sheetimport/date_text.h"

namespace varnholt::sheetimport {
namespace {

constexpr char kNumber[] = "a number";

std::string Shown(double serial, std::string_view format, DateSystem system = DateSystem::k1900) {
    return FormatDateCell(serial, ParseDateFormat(format), system).value_or(kNumber);
}

TEST(DateText, FollowsTheFormat) {
    const std::pair<const char*, const char*> cases[] = {
        {"m/d/yy", "5/7/90"},
        {R"(d\-mmm\-yy)", "7-May-90"},
        {R"(d\-mmm)", "7-May"},
        {R"(mmm\-yyyy)", "May-90"},
        {R"(mmmm\ d\,\ yyyy)", "05/07/90"},
        {"[$-409]DD.MM.YY;@", "05/07/90"},
        {"h:mm:ss", "6:05:09"},
        {R"(h:mm\ AM/PM)", "6:05"},
        {"HH.MM", "06:05:09"},
        {R"(m/d/yy\ h:mm)", "5/7/90 6:05"},
        {"m/d/yy hh:mm", "5/7/90 6:05"},
        {R"(d\-mmm\-yy\ h:mm)", "7-May-90 6:05"},
        {R"(d\-mmm\-yy\ h:mm:ss)", "7-May-90 6:05:09"},
        {"m/d/yy h:mm:ss", "5/7/90 6:05:09"},
        {"yyyy-mm-dd hh:mm:ss", "05/07/90 6:05:09"},
        {"dd/mm/yyyy h:mm", "05/07/90 6:05"},
        {"dd.mm.yy hh.mm.ss", "05/07/90 06:05"},
        {R"(m/d/yy" the day")", "5/7/90"},
        {"General", kNumber},
        {"mm:ss", kNumber},
        {"[h]:mm:ss", kNumber},
        {R"(#,##0.00" DM")", kNumber},
        {R"(0\ \D\M)", kNumber},
        {"0_D_M", kNumber},
        {"[Red]0;[Magenta]0", kNumber},
        {R"(0"m/d/yy)", kNumber},
    };
    // Day 33000 is 7 May 1990. The time 6:05:09 has nonzero seconds, so a text that drops them
    // differs from one that keeps them.
    const double serial = 33000 + (6 * 3600 + 5 * 60 + 9) / 86400.0;
    for (const auto& [format, text] : cases) EXPECT_EQ(Shown(serial, format), text) << format;
}

TEST(DateText, CountsDaysAndRoundsToSeconds) {
    // The 1900 system counts a 29 February 1900 that the calendar never had: it is day 60, so 61
    // is 1 March. 33000.9999999 is less than 0.01 seconds short of midnight and carries into the
    // next day.
    const std::pair<double, const char*> cases[] = {
        {1, "1/1/00 0:00"},
        {59, "2/28/00 0:00"},
        {60, "2/29/00 0:00"},
        {61, "3/1/00 0:00"},
        {366, "12/31/00 0:00"},
        {36585, "2/29/00 0:00"},
        {2958465, "12/31/99 0:00"},
        {33000.9999999, "5/8/90 0:00"},
        {0.5, kNumber},
        {-3, kNumber},
        {2958466, kNumber},
        {NAN, kNumber},
    };
    for (const auto& [serial, text] : cases) EXPECT_EQ(Shown(serial, "m/d/yy h:mm"), text) << serial;

    // 0.4375 of a day is 10:30:00. The serial is about a millisecond less, so cutting off instead
    // of rounding would show 10:29:59.
    EXPECT_EQ(Shown(0.43749999, "h:mm:ss"), "10:30:00");
    // The 1904 system starts 1462 days later, and 33000 - 1462 = 31538, so this is 7 May 1990
    // again.
    EXPECT_EQ(Shown(31538, "m/d/yy", DateSystem::k1904), "5/7/90");
    EXPECT_EQ(Shown(-0.25, "h:mm", DateSystem::k1904), kNumber);
}

}  // namespace
}  // namespace varnholt::sheetimport
