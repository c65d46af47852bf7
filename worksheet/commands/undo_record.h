// What one operation is about to change, kept so that it can be taken back. A record shares the cells with
// the store until they change, so it costs no more than the cells held, and it points to nothing.
#pragma once

#include <map>

#include "worksheet/commands/shift.h"

namespace varnholt::worksheet {

class UndoRecord {
  public:
    // `operation` is the string id of the operation's name.
    explicit UndoRecord(uint16_t operation) : operation_(operation) {}

    uint16_t operation() const { return operation_; }

    // Whether the record was written by an undo.
    bool redoes() const { return redoes_; }

    // All of these come before the change. A record has blocks or one shift, but not both.
    void SnapshotBlock(const CellStore& cells, const MarkRect& block);
    void SnapshotShift(const CellStore& cells, const Shift& shift);
    void SnapshotWidth(const CellStore& cells, int32_t column);
    void SnapshotFormat(const CellStore& cells, int32_t column);

    // A block of which the host is told whenever the record is replayed.
    void set_notice(const MarkRect& block) { notice_ = block; }
    const std::optional<MarkRect>& notice() const { return notice_; }

    // Takes the operation back and becomes the record that takes that back in turn. After std::bad_alloc
    // neither the cells nor the record have changed.
    void Replay(CellStore& cells);

    // Whether a replay would change nothing.
    bool empty() const {
        return blocks_.empty() && !shift_back_ && widths_.empty() && formats_.empty() && !notice_;
    }

    // The block that a replay changes; nothing when it changes more than the cells of blocks, or no cell.
    std::optional<MarkRect> ChangedBlock() const;

  private:
    struct SavedBlock {
        MarkRect block;
        std::vector<CellColumn> columns;
    };

    struct SavedWidth {
        uint8_t width;
        bool hidden;
    };

    UndoRecord Inverse(const CellStore& cells) const;
    void Restore(CellStore& cells) const;

    uint16_t operation_;
    bool redoes_ = false;
    std::optional<Shift> shift_back_;
    std::vector<SavedBlock> blocks_;
    std::map<int32_t, SavedWidth> widths_;
    std::map<int32_t, FormatWord> formats_;
    std::optional<MarkRect> notice_;
};

}  // namespace varnholt::worksheet
