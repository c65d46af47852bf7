// The one level of undo. A document holds the record of its latest operation, and undoing turns that into the
// record that redoes it. Whoever replaces the cells in any other way resets the document's `undo`.
#pragma once

#include <functional>

#include "worksheet/window/strings.h"
#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// Has `snapshot` fill the record of an operation that is about to happen. When memory runs out the user is
// asked whether to go on without; after No the answer is false and the former record stays.
bool RecordUndo(WksDoc& document, uint16_t operation, const std::function<void(UndoRecord&)>& snapshot);

// For an entry in the edit line, which goes on in any case.
void RecordEditCell(WksDoc& document, int32_t row, int32_t column);

void PerformUndo(WksWnd& window);

// The label of the Edit menu's first item.
std::string UndoMenuText(const WksDoc& document);

}  // namespace varnholt::worksheet
