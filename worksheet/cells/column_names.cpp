/*
 * Converts between column numbers from 0 and their names of one or two letters.
 */
#include "worksheet/cells/column_names.h"

#include "platform/kernel/text.h"
#include "worksheet/cells/blocks.h"

namespace varnholt::worksheet {
namespace {

constexpr int kLetterCount = 26;

char Letter(int place) { return static_cast<char>('A' + place); }

}  // namespace

std::string ColumnLetters(int32_t column) {
    if (!IsValidColumn(column)) return {};
    if (column < kLetterCount) return {Letter(column)};
    // Column 27 is AB: 27 / 26 - 1 is 0, and 27 % 26 is 1.
    return {Letter(column / kLetterCount - 1), Letter(column % kLetterCount)};
}

std::optional<int32_t> LeadingColumn(std::string_view text) {
    // Starting at -1 makes A 0, and leaves a text without letters invalid.
    int32_t column = -1;
    for (const char c : text) {
        // Stopping beyond the last column keeps a long word from overflowing.
        if (!IsLetter(c) || column > kLastColumn) break;
        column = (column + 1) * kLetterCount + ToUpper(c) - 'A';
    }
    return IsValidColumn(column) ? std::optional(column) : std::nullopt;
}

std::optional<int32_t> ParseColumnLetters(std::string_view text) {
    // So A1 is refused, but AB1 gives 27.
    return text.size() > 1 && !IsLetter(text[1]) ? std::nullopt : LeadingColumn(text);
}

}  // namespace varnholt::worksheet
