// Reading, stepping and refusing the number and column fields of a dialog.
#pragma once

#include <optional>

#include "worksheet/shell/report.h"

namespace varnholt::worksheet {

// The whole number that the field starts with, or 0. Nothing when it is empty or far too long.
std::optional<int32_t> ReadFieldLong(HWND dialog, uint16_t field);

// Serve the scroll code of an up-down control: SB_LINEUP adds one and SB_LINEDOWN takes one away, wrapping
// round. A value outside the limits becomes the nearer one instead.
void UpDownStepLong(HWND dialog, uint16_t field, uint16_t code, int32_t minimum, int32_t maximum);
void UpDownStepColumn(HWND dialog, uint16_t field, uint16_t code, int32_t minimum, int32_t maximum);

// Gives a control the focus, with its text selected if it is an edit control.
void FocusField(HWND dialog, uint16_t field);

// Reports an error and puts the user back in the field. Answers false.
template <typename... Arguments>
bool ReportFieldError(ReportSite site, HWND dialog, uint16_t field, uint16_t string_id,
                      const Arguments&... arguments) {
    ReportError(site, string_id, arguments...);
    FocusField(dialog, field);
    return false;
}

}  // namespace varnholt::worksheet
