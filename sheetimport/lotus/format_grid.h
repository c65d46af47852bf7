// Lotus's format bytes, and the grid in which WK3 and WK4 files keep them apart from the cells.
#pragma once

#include <array>
#include <unordered_map>

#include "platform/kernel/byte_reader.h"
#include "sheetimport/cell_sink.h"
#include "sheetimport/date_format.h"
#include "varnholt/base.h"

namespace varnholt::sheetimport {

struct LotusFormat {
    uint8_t byte = 0;

    bool IsHidden() const;
    DateFormat Date() const;

    // Whether it changes how a cell is delivered.
    bool Matters() const { return IsHidden() || Date(); }
};

// The formats that matter, of one sheet. The first that is given for a cell stays.
class FormatGrid {
  public:
    // Takes the body of a format record of this sheet.
    void ReadFormats(const ByteReader& body, int first_column);

    LotusFormat At(uint16_t row, uint8_t column) const;

  private:
    void ReadRuns(uint16_t row, int column, ByteReader entries);
    void RepeatRow(uint16_t row, uint16_t source_row);
    void Set(uint16_t row, int first_column, int count, LotusFormat format);

    std::unordered_map<uint16_t, std::array<LotusFormat, kColumnCount>> rows_;
};

}  // namespace varnholt::sheetimport
