// The dialogs that ask for the width, the numeric format and the alignment of columns. Each starts from one
// column's present value, and answers nothing after Cancel.
#pragma once

#include "worksheet/shell/dialogs.h"

namespace varnholt::worksheet {

struct WidthChange {
    enum Action { kSetWidth, kHide, kUnhide };

    Action action;
    uint8_t width;
};

std::optional<WidthChange> AskColumnWidth(const WksDoc& document, HWND owner, uint8_t width, bool may_hide);

// The digits, the kind and the separators.
std::optional<FormatWord> AskNumericFormat(const WksDoc& document, HWND owner, FormatWord format);

// The FW_ALIGNMENT bits.
std::optional<FormatWord> AskTextAlignment(const WksDoc& document, HWND owner, FormatWord format);

}  // namespace varnholt::worksheet
