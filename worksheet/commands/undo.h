// The one level of undo. A document holds the record of its latest operation, and undoing turns that into the
// record that redoes it. Whoever replaces the cells in any other way resets the document's `undo`.
#pragma once

#include <functional>

#include "worksheet/window/strings.h"
#include "worksheet/window/wks_wnd.h"

namespace varnholt::worksheet {

// The record of an operation that may fail or change nothing: it is made before the operation, and replaces
// the document's record only when kept.
class PendingUndo {
  public:
    // Has `snapshot` fill the record. When memory runs out the user is asked whether to go on without; after
    // No the answer is false.
    bool Open(uint16_t operation, const std::function<void(UndoRecord&)>& snapshot);

    // After the operation has changed the cells. Without a record, as after going on without, the document
    // has none either.
    void Keep(WksDoc& document) noexcept { document.undo = std::move(record_); }

  private:
    std::optional<UndoRecord> record_;
};

// The same for an operation that cannot fail once begun: the record is kept at once, and after No the answer
// is false and the former record stays.
bool RecordUndo(WksDoc& document, uint16_t operation, const std::function<void(UndoRecord&)>& snapshot);

// The record of an operation whose reach is known only once it has run, as that of a paste whose filter
// asks for its options on the way. The cells are kept as they were, which costs little since a copy shares
// them, and the record is taken from them afterwards.
class UndoFromBefore {
  public:
    using Snapshot = std::function<void(UndoRecord& record, const CellStore& before)>;

    // When memory runs out the user is asked whether to go on without undo; after No the answer is false.
    bool Open(const CellStore& cells);

    // After the operation. A record that holds nothing, as after an operation that changed nothing, leaves
    // the document's record as it was. When memory runs out the user is asked whether to go on without
    // undo; after No the cells are put back as they were.
    void Keep(WksDoc& document, uint16_t operation, const Snapshot& snapshot);

  private:
    std::optional<CellStore> before_;
};

// For an entry in the edit line, which goes on in any case.
void RecordEditCell(WksDoc& document, int32_t row, int32_t column);

void PerformUndo(WksWnd& window);

// The label of the Edit menu's first item.
std::string UndoMenuText(const WksDoc& document);

}  // namespace varnholt::worksheet
