// The dialog that asks which rows to sort, and by which columns.
#pragma once

#include "worksheet/shell/dialogs.h"

namespace varnholt::worksheet {

inline constexpr char kSortModule[] = "wkssort";

// The document must not be empty. Answers nothing after Cancel; the rows are in order, and they and the keys
// in use lie within the used extents.
std::optional<SortSettings> AskSortSettings(const WksDoc& document, HWND owner, const SortSettings& proposed);

}  // namespace varnholt::worksheet
