/*
 * Translates between typed text and cells, with IsNumberText deciding in both directions what
 * counts as a number: the text 12 is shown as '12 and read back as text.
 */
#include "worksheet/window/entry_text.h"

#include "runtime/numbers.h"

namespace varnholt::worksheet {

bool IsNumberText(std::string_view text) {
    text = TrimLeft(text);
    bool sign_allowed = true;
    bool seen_digit = false;
    bool seen_point = false;
    bool seen_exponent = false;
    for (const char c : text) {
        if (IsDigit(c)) {
            seen_digit = true;
        } else if (c == '.' && !seen_point && !seen_exponent) {
            seen_point = true;
        } else if (ToUpper(c) == 'E' && seen_digit && !seen_exponent) {
            seen_exponent = true;
        } else if (!sign_allowed || (c != '+' && c != '-')) {
            return false;
        }
        // A sign may stand only in front or right after the E: -1.5E-3 passes, 1-2 does not.
        sign_allowed = ToUpper(c) == 'E';
    }
    return !text.empty();
}

std::optional<Cell> CellFromEntry(std::string_view entry) {
    if (entry.empty()) return Cell{};
    if (IsNumberText(entry)) {
        const double value = TextToDouble(entry);
        return FitsInCell(value) ? std::optional(Cell::Number(static_cast<float>(value))) : std::nullopt;
    }
    const bool quoted = entry.front() == '\'' || entry.front() == '"';
    // Only a quote before a number is dropped: '12 becomes the text 12, while 'abc keeps its
    // quote.
    return Cell::Text(quoted && IsNumberText(entry.substr(1)) ? entry.substr(1) : entry);
}

std::string EntryFromCell(FormatWord format, const Cell& cell) {
    const std::string text = FormatCell(format, cell);
    return cell.IsText() && IsNumberText(text) ? '\'' + text : text;
}

}  // namespace varnholt::worksheet
