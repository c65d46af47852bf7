/*
 * Keeps a column as a sorted list of shared blocks, and finds a cell by splitting its row into a
 * block number and an index. Readers walk the blocks in place, while writers go through Unshared,
 * which copies a block that another column still holds. A block that loses its last cell leaves
 * the list, so that an empty list means an empty column. Slice and Merge pass whole blocks around
 * and copy only those in which cells are really mixed or cut.
 */
#include "worksheet/cells/cell_column.h"

namespace varnholt::worksheet {

void CellColumn::Block::Set(int32_t index, const Cell& cell) {
    uint32_t value = std::bit_cast<uint32_t>(cell.number);
    if (cell.IsText()) {
        // A text over a text reuses its place, so that neither the count nor any other row's place
        // changes.
        if (tags_[index] == Tag::kText) {
            texts_[values_[index]] = cell.text;
            return;
        }
        // Copied first: the text may be one of those that a growing vector moves.
        std::string text(cell.text);
        // The new text goes to the end before the old cell is touched: if the vector cannot grow,
        // the block is still as it was.
        value = texts_.size();
        texts_.push_back(std::move(text));
    }
    // This cannot move the new text. A row that held a text was dealt with above if the new cell
    // is a text too, so that here Clear moves texts only when a number replaces one.
    if (Holds(index)) Clear(index);
    tags_[index] = cell.IsText() ? Tag::kText : Tag::kNumber;
    values_[index] = value;
    ++count_;
}

void CellColumn::Block::Clear(int32_t index) noexcept {
    if (!Holds(index)) return;
    --count_;
    if (std::exchange(tags_[index], Tag::kEmpty) != Tag::kText) return;
    // The last text fills the gap.
    const uint32_t gap = values_[index];
    // Each text belongs to one row. With texts at places 0, 1 and 2, clearing the owner of 0 moves
    // text 2 there, and the row that pointed to 2 must then point to 0. If the gap is the last
    // place, the search is skipped.
    const size_t last = texts_.size() - 1;
    for (int32_t owner = 0; owner < kBlockRows && gap != last; ++owner) {
        if (tags_[owner] != Tag::kText || values_[owner] != last) continue;
        texts_[gap] = std::move(texts_.back());
        values_[owner] = gap;
        break;
    }
    texts_.pop_back();
}

// Needs at least one entry, which LowerBound has made sure of. A number at or past the last block,
// as when a column is filled downwards, is answered without the binary search.
size_t CellColumn::Search(int32_t number) const {
    if (entries_.back().number <= number) return entries_.size() - (entries_.back().number == number ? 1 : 0);
    return std::ranges::lower_bound(entries_, number, {}, &Entry::number) - entries_.begin();
}

// Every change to a block already in the list must come through here, or it would show in the
// copies of the column. The reference stays good when entries_ moves its elements, since the block
// lies on the heap.
CellColumn::Block& CellColumn::Unshared(size_t place) {
    std::shared_ptr<Block>& block = entries_[place].block;
    if (block.use_count() > 1) block = std::make_shared<Block>(*block);
    return *block;
}

void CellColumn::Set(int32_t row, const Cell& cell) {
    if (cell.IsEmpty()) {
        Clear({row, row});
        return;
    }
    // Row 600 is index 88 of block 2, which starts at row 512.
    const int32_t number = row >> kBlockShift;
    const size_t place = LowerBound(number);
    if (place < entries_.size() && entries_[place].number == number) {
        return Unshared(place).Set(row & kIndexMask, cell);
    }
    // Filled before it is inserted, so that a failure here cannot leave an empty block in the
    // list.
    auto block = std::make_shared<Block>();
    block->Set(row & kIndexMask, cell);
    entries_.insert(entries_.begin() + place, {number, std::move(block)});
}

std::optional<int32_t> CellColumn::NextRow(int32_t row) const {
    for (size_t i = LowerBound(row >> kBlockShift); i < entries_.size(); ++i) {
        const int32_t top = entries_[i].number << kBlockShift;
        // The first block starts at the row asked for, and later ones at index 0, since their top
        // lies below that row.
        for (int32_t index = std::max(row, top) - top; index < kBlockRows; ++index) {
            if (entries_[i].block->Holds(index)) return top + index;
        }
    }
    return std::nullopt;
}

std::optional<int32_t> CellColumn::PreviousRow(int32_t row) const {
    // Starts behind the last block that can matter. The test comes before the decrement, so that
    // the unsigned place does not wrap at 0.
    for (size_t i = LowerBound((row >> kBlockShift) + 1); i-- > 0;) {
        const int32_t top = entries_[i].number << kBlockShift;
        // From row 600, block 2 is searched from index 88, but block 1 from 255, because 600 - 256
        // is more than a block holds.
        for (int32_t index = std::min(row - top, kIndexMask); index >= 0; --index) {
            if (entries_[i].block->Holds(index)) return top + index;
        }
    }
    return std::nullopt;
}

std::optional<RowRange> CellColumn::UsedRows(RowRange within) const {
    const std::optional<int32_t> first = NextRow(within.first);
    if (!first || *first > within.last) return std::nullopt;
    // There is a previous row for certain: the first one found already lies within the range.
    return RowRange{*first, *PreviousRow(within.last)};
}

int64_t CellColumn::CountCells(RowRange rows) const {
    int64_t count = 0;
    for (size_t i = LowerBound(rows.first >> kBlockShift); i < entries_.size(); ++i) {
        const int32_t top = entries_[i].number << kBlockShift;
        if (top > rows.last) break;
        const Block& block = *entries_[i].block;
        const int32_t first = std::max(rows.first, top) - top;
        const int32_t last = std::min(rows.last - top, kIndexMask);
        // Only blocks that the range cuts are walked. For rows 100 to 1000 those are blocks 0 and
        // 3; 1 and 2 answer with their counts.
        if (first == 0 && last == kIndexMask) {
            count += block.count();
            continue;
        }
        for (int32_t index = first; index <= last; ++index) count += block.Holds(index) ? 1 : 0;
    }
    return count;
}

bool CellColumn::Clear(RowRange rows) {
    // Narrowing to used rows ensures that both end blocks exist, and a range without cells returns
    // before any block is copied.
    const std::optional<RowRange> used = UsedRows(rows);
    if (!used) return false;
    const size_t first = LowerBound(used->first >> kBlockShift);
    const size_t last = LowerBound(used->last >> kBlockShift);

    // Only the blocks at the two ends can keep cells. Both are made this column's own before anything
    // changes.
    Block& top = Unshared(first);
    Block& bottom = Unshared(last);
    const auto clear = [](Block& block, int32_t first_index, int32_t last_index) {
        // From the bottom up, texts that were stored from the top down leave from the back, with
        // no gap to fill.
        for (int32_t index = last_index; index >= first_index; --index) block.Clear(index);
    };
    // When both ends lie in one block, top and bottom are the same object, and this call clears
    // the whole range.
    clear(bottom, first == last ? used->first & kIndexMask : 0, used->last & kIndexMask);
    if (first != last) clear(top, used->first & kIndexMask, kIndexMask);

    // Clearing rows 100 to 600 erases block 1 and, if nothing is left in them, blocks 0 and 2. A
    // single block that keeps cells gives a begin past the end, and nothing is erased.
    const size_t begin = top.empty() ? first : first + 1;
    const size_t end = bottom.empty() ? last + 1 : last;
    if (begin < end) entries_.erase(entries_.begin() + begin, entries_.begin() + end);
    return true;
}

CellColumn CellColumn::Slice(RowRange rows) const {
    CellColumn slice;
    const std::optional<RowRange> used = UsedRows(rows);
    if (!used) return slice;
    slice.entries_.assign(entries_.begin() + LowerBound(used->first >> kBlockShift),
                          entries_.begin() + LowerBound(used->last >> kBlockShift) + 1);
    // The shared end blocks may hold cells outside the range. Clear copies them before it cuts, so
    // that this column keeps its cells. If the used rows start at 0, the range is 0 to -1 and
    // nothing happens.
    slice.Clear({0, used->first - 1});
    slice.Clear({used->last + 1, kLastRow});
    return slice;
}

void CellColumn::CopyFrom(const CellColumn& source, RowRange rows, int32_t offset) {
    // The slice is a snapshot, so that the source may be this very column and the rows may
    // overlap: Set copies a block that the slice still shares.
    CellColumn cells = source.Slice(rows);
    if (offset == 0) {
        Merge(std::move(cells));
        return;
    }
    cells.ForEach(kAllRows, [&](int32_t row, const Cell& cell) {
        // Added in 64 bits, so that a large offset cannot overflow before the check.
        if (IsValidRow(int64_t{row} + offset)) Set(row + offset, cell);
    });
}

void CellColumn::Merge(CellColumn&& other) {
    // The list is built aside and moved in at the end, so that an exception on the way leaves this
    // column unchanged.
    std::vector<Entry> merged;
    merged.reserve(entries_.size() + other.entries_.size());
    auto mine = entries_.begin();
    for (Entry& theirs : other.entries_) {
        for (; mine != entries_.end() && mine->number < theirs.number; ++mine) merged.push_back(*mine);
        if (mine == entries_.end() || mine->number != theirs.number) {
            merged.push_back(std::move(theirs));
            continue;
        }
        // Both columns have this block. The mix goes into a new one, since either may be shared
        // with other columns.
        auto block = std::make_shared<Block>(*(mine++)->block);
        for (int32_t index = 0; index < kBlockRows; ++index) {
            if (theirs.block->Holds(index)) block->Set(index, theirs.block->Get(index));
        }
        merged.push_back({theirs.number, std::move(block)});
    }
    merged.insert(merged.end(), mine, entries_.end());
    entries_ = std::move(merged);
}

}  // namespace varnholt::worksheet
