// The records of a DLG-O file: 80 bytes each, without line ends, with numbers as text in fixed fields. An
// element's record is followed by its lists, each of which starts a new record.
#pragma once

#include "runtime/import/import_error.h"
#include "runtime/numbers.h"
#include "runtime/source.h"

namespace varnholt::graphicsimport::dlg {

inline constexpr size_t kRecordSize = 80;
inline constexpr size_t kIntegerWidth = 6;
inline constexpr size_t kCoordinateWidth = 12;

// Of each record of a list, the rest is not used.
inline constexpr size_t kListWidth = 72;

inline int32_t IntegerAt(std::string_view record, size_t offset, size_t width = kIntegerWidth) {
    return TextToLong(record.substr(offset, width));
}

inline double RealAt(std::string_view record, size_t offset, size_t width) {
    return TextToDouble(TrimLeft(record.substr(offset, width)));
}

inline DrawingPoint PointAt(std::string_view record, size_t offset) {
    return {RealAt(record, offset, kCoordinateWidth),
            RealAt(record, offset + kCoordinateWidth, kCoordinateWidth)};
}

// A list whose items are read from the file's bytes when they are asked for.
template <size_t kItemWidth>
class FieldList {
  public:
    FieldList() = default;

    // Takes the list's records. Throws the format error when they are not all there.
    FieldList(Source& source, int32_t count) : size_(count) {
        const size_t records = (size_ + kItemsPerRecord - 1) / kItemsPerRecord;
        if (count < 0 || !source.Holds(records, kRecordSize)) throw ImportError("dlgio.c", KTI_BAD_FORMAT);
        records_ = source.ReadBytes(records * kRecordSize);
    }

    size_t size() const { return size_; }

    std::string_view operator[](size_t index) const {
        return records_.substr(index / kItemsPerRecord * kRecordSize + index % kItemsPerRecord * kItemWidth,
                               kItemWidth);
    }

  private:
    static constexpr size_t kItemsPerRecord = kListWidth / kItemWidth;

    std::string_view records_;
    size_t size_ = 0;
};

using IdList = FieldList<kIntegerWidth>;
using AttributeList = FieldList<2 * kIntegerWidth>;
using CoordinateList = FieldList<2 * kCoordinateWidth>;

}  // namespace varnholt::graphicsimport::dlg
