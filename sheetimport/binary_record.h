// Excel's and Lotus's files are both runs of records: a 16-bit id, a 16-bit length and the body.
#pragma once

#include <optional>

#include "platform/kernel/byte_reader.h"
#include "sheetimport/cell_sink.h"
#include "varnholt/base.h"

namespace varnholt::sheetimport {

struct BinaryRecord {
    uint16_t id = 0;
    ByteReader body;
};

// Throws TruncatedInput unless the whole record is there.
inline BinaryRecord ReadRecord(ByteReader& stream) {
    const auto id = stream.Read<uint16_t>();
    return {id, stream.ReadBlock(stream.Read<uint16_t>())};
}

// For format tests: nothing unless the bytes start with a whole record.
inline std::optional<BinaryRecord> FirstRecord(std::string_view bytes) {
    try {
        ByteReader stream(bytes);
        return ReadRecord(stream);
    } catch (const TruncatedInput&) {
        return std::nullopt;
    }
}

// Cells are delivered relative to the first cell of the range that the file says it uses.
struct RangeOrigin {
    uint16_t row = 0;
    uint16_t column = 0;

    CellAddress Relative(uint16_t cell_row, uint16_t cell_column) const {
        return {static_cast<uint16_t>(cell_row - row), static_cast<uint16_t>(cell_column - column)};
    }
};

}  // namespace varnholt::sheetimport
