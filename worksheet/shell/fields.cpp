/*
 * Steps the number and column fields of a dialog by reading the text, passing the value through
 * Stepped and writing it back. Scroll codes other than the two line steps leave the field alone.
 */
#include "worksheet/shell/fields.h"

#include "platform/windowing/controls.h"
#include "platform/windowing/input.h"
#include "runtime/numbers.h"
#include "worksheet/cells/column_names.h"

namespace varnholt::worksheet {
namespace {

constexpr size_t kLongestField = 38;

bool IsStep(uint16_t code) { return code == SB_LINEUP || code == SB_LINEDOWN; }

// Bringing a value back within the limits uses up the step. With limits 1 and 10, 15 becomes 10
// and 0 becomes 1 in either direction, while 10 goes up to 1 and 1 goes down to 10.
int32_t Stepped(int32_t value, uint16_t code, int32_t minimum, int32_t maximum) {
    if (value < minimum) return minimum;
    if (value > maximum) return maximum;
    if (code == SB_LINEUP) return value == maximum ? minimum : value + 1;
    return value == minimum ? maximum : value - 1;
}

}  // namespace

std::optional<int32_t> ReadFieldLong(HWND dialog, uint16_t field) {
    const std::string text = GetDlgItemText(dialog, field);
    if (text.empty() || text.size() > kLongestField) return std::nullopt;
    return TextToLong(text);
}

void UpDownStepLong(HWND dialog, uint16_t field, uint16_t code, int32_t minimum, int32_t maximum) {
    if (!IsStep(code)) return;
    SetDlgItemInt(dialog, field, Stepped(ReadFieldLong(dialog, field).value_or(0), code, minimum, maximum));
}

void UpDownStepColumn(HWND dialog, uint16_t field, uint16_t code, int32_t minimum, int32_t maximum) {
    if (!IsStep(code)) return;
    // Text that is no column counts as the minimum and is then stepped: with limits 1 and 10, up
    // gives column 2 and down gives column 10.
    const int32_t column = ParseColumnLetters(GetDlgItemText(dialog, field)).value_or(minimum);
    SetDlgItemText(dialog, field, ColumnLetters(Stepped(column, code, minimum, maximum)));
}

void FocusField(HWND dialog, uint16_t field) {
    const HWND control = GetDlgItem(dialog, field);
    SetFocus(control);
    if (EqualsIgnoreCase(GetClassName(control), "edit")) SelectEditText(control);
}

}  // namespace varnholt::worksheet
