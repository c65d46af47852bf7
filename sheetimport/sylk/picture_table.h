// The pictures (number formats) of a SYLK file, and which of them each cell has: its own, else the one given
// last to its row or its column, else the default.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "sheetimport/cell_sink.h"
#include "sheetimport/date_format.h"

namespace varnholt::sheetimport {

class PictureTable {
  public:
    // Pictures are numbered from 0 in the order in which they are added.
    void Add(std::string_view picture);

    void SetDefault(int32_t number) { default_ = number; }
    int32_t default_number() const { return default_; }
    void SetForRow(int32_t row, int32_t number) { rows_[row] = {number, ++assignments_}; }
    void SetForColumn(int32_t column, int32_t number) { columns_[column] = {number, ++assignments_}; }
    void SetForCell(CellAddress cell, int32_t number) { cells_[KeyOf(cell)] = number; }

    // For the cell that is read next, wherever it is. No number takes that back.
    void SetForNextCell(std::optional<int32_t> number) { next_cell_ = number; }

    // The number of a cell's picture. The cell's own is used up by this.
    int32_t TakeNumber(CellAddress cell);

    // Nothing when there is no such picture. Picture 0 is always General.
    std::optional<DateFormat> Format(int32_t number) const;

  private:
    struct Assignment {
        int32_t number = 0;
        uint64_t order = 0;
    };

    static uint64_t KeyOf(CellAddress cell) {
        return uint64_t{static_cast<uint32_t>(cell.row)} << 32 | static_cast<uint32_t>(cell.column);
    }
    int32_t InheritedNumber(CellAddress cell) const;

    std::vector<DateFormat> formats_;
    int32_t default_ = 0;
    uint64_t assignments_ = 0;
    std::unordered_map<int32_t, Assignment> rows_;
    std::unordered_map<int32_t, Assignment> columns_;
    std::unordered_map<uint64_t, int32_t> cells_;
    std::optional<int32_t> next_cell_;
};

}  // namespace varnholt::sheetimport
