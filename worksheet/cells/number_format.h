// How the worksheet writes a number, on the screen and in files alike.
#pragma once

#include <cstdint>
#include <string>

#include "worksheet/cells/cell.h"

namespace varnholt::worksheet {

// A column's format. With neither FW_GENERAL nor FW_EXPONENTIAL a number is written fixed.
using FormatWord = uint16_t;

enum : FormatWord {
    FW_DIGITS = 0x000F,  // Significant digits when general, decimals otherwise.
    FW_CENTRE = 0x0100,
    FW_RIGHT = 0x0200,
    FW_THOUSANDS = 0x0400,
    FW_CURRENCY = 0x0800,
    FW_PERCENT = 0x1000,  // Only appends the sign.
    FW_GENERAL = 0x2000,
    FW_EXPONENTIAL = 0x4000,
    FW_FIXED = 0x8000,

    FW_ALIGNMENT = FW_CENTRE | FW_RIGHT,
    FW_KIND = FW_CURRENCY | FW_PERCENT | FW_GENERAL | FW_EXPONENTIAL | FW_FIXED,
};

inline constexpr int kMostDigits = 9;
inline constexpr FormatWord kDefaultFormat = FW_GENERAL | 7;

// Room for any double in any format.
inline constexpr size_t kNumberTextSize = 432;

// Writes into kNumberTextSize bytes, without a terminator, and answers the length.
size_t FormatNumber(char* text, FormatWord format, double value);

std::string FormatNumber(FormatWord format, double value);

// The text of a number in data files and on the clipboard, which a reader takes back to the same cell value:
// that of the default format wherever it does, and otherwise the general form with the fewest digits that
// do. Written as by FormatNumber.
size_t FormatNumberToReadBack(char* text, double value);

// A number in the format, a text as it is, and nothing for an empty cell.
std::string FormatCell(FormatWord format, const Cell& cell);

}  // namespace varnholt::worksheet
