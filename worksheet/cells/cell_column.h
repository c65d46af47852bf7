// The cells of one column. Memory and time follow the cells held, however far apart their rows are.
//
// The cells lie in blocks of 256 rows, which a copy of the column shares until either changes them: a copy is
// a cheap snapshot. Rows that are stored into must be valid. Whatever changes a column may throw
// std::bad_alloc, and then leaves it as it was unless it says otherwise.
#pragma once

#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "worksheet/cells/blocks.h"
#include "worksheet/cells/cell.h"

namespace varnholt::worksheet {

inline constexpr RowRange kAllRows{0, kLastRow};

class CellColumn {
  public:
    bool empty() const { return entries_.empty(); }

    // Empty for any row that holds nothing, valid or not.
    Cell Get(int32_t row) const {
        const Block* block = FindBlock(row >> kBlockShift);
        return block ? block->Get(row & kIndexMask) : Cell{};
    }

    // An empty cell clears the row. The text may be one of this column's own.
    void Set(int32_t row, const Cell& cell);

    // The nearest row that holds a cell, from `row` itself on.
    std::optional<int32_t> NextRow(int32_t row) const;
    std::optional<int32_t> PreviousRow(int32_t row) const;

    // The first and the last of the rows that hold a cell.
    std::optional<RowRange> UsedRows(RowRange within = kAllRows) const;

    // How many of the rows hold a cell. The time follows the blocks.
    int64_t CountCells(RowRange rows) const;

    // Calls `visit(row, cell)` for the cells that are not empty, from the top. It must not change the column;
    // to change it on the way, walk a copy.
    template <typename Visit>
    void ForEach(RowRange rows, Visit&& visit) const {
        for (size_t i = LowerBound(rows.first >> kBlockShift); i < entries_.size(); ++i) {
            const int32_t top = entries_[i].number << kBlockShift;
            if (top > rows.last) break;
            const Block& block = *entries_[i].block;
            const int32_t last = std::min(rows.last - top, kIndexMask);
            for (int32_t index = std::max(rows.first, top) - top; index <= last; ++index) {
                if (block.Holds(index)) visit(top + index, block.Get(index));
            }
        }
    }

    // Answers whether a cell was removed.
    bool Clear(RowRange rows);

    // A column with only these rows of this one.
    CellColumn Slice(RowRange rows) const;

    // Stores the cells that another column holds in `rows`, `offset` rows further down. Those that would
    // leave the sheet are dropped. After an exception some of them may have been stored. Without an offset
    // the blocks are shared, so that the time follows the blocks and not the cells.
    void CopyFrom(const CellColumn& source, RowRange rows, int32_t offset = 0);

  private:
    static constexpr int kBlockShift = 8;
    static constexpr int32_t kBlockRows = 1 << kBlockShift;
    static constexpr int32_t kIndexMask = kBlockRows - 1;

    class Block {
      public:
        bool empty() const { return count_ == 0; }
        int32_t count() const { return count_; }
        bool Holds(int32_t index) const { return tags_[index] != Tag::kEmpty; }

        Cell Get(int32_t index) const {
            if (tags_[index] == Tag::kNumber) return Cell::Number(std::bit_cast<float>(values_[index]));
            return tags_[index] == Tag::kText ? Cell::Text(texts_[values_[index]]) : Cell{};
        }

        void Set(int32_t index, const Cell& cell);
        void Clear(int32_t index) noexcept;

      private:
        enum class Tag : uint8_t { kEmpty, kNumber, kText };

        int32_t count_ = 0;
        std::array<Tag, kBlockRows> tags_{};
        std::array<uint32_t, kBlockRows> values_{};  // A float's bits, or a place in texts_.
        std::vector<std::string> texts_;
    };

    struct Entry {
        int32_t number;
        std::shared_ptr<Block> block;  // Never empty.
    };

    // The place of the first entry with at least this number. Without gaps in the column it takes no search.
    size_t LowerBound(int32_t number) const {
        if (entries_.empty()) return 0;
        const auto guess = static_cast<size_t>(number - entries_.front().number);
        return guess < entries_.size() && entries_[guess].number == number ? guess : Search(number);
    }

    const Block* FindBlock(int32_t number) const {
        const size_t place = LowerBound(number);
        return place < entries_.size() && entries_[place].number == number ? entries_[place].block.get()
                                                                           : nullptr;
    }

    size_t Search(int32_t number) const;
    Block& Unshared(size_t place);

    // Takes in the blocks of another column; its cells replace those of the same rows.
    void Merge(CellColumn&& other);

    std::vector<Entry> entries_;  // By rising number.
};

}  // namespace varnholt::worksheet
