// Where a reader puts what it finds. Any of these calls may throw to end the reading.
#pragma once

#include <string_view>

#include "runtime/reporter.h"
#include "varnholt/cell_records.h"

namespace varnholt::sheetimport {

// Counted from 0.
struct CellAddress {
    int32_t row = 0;
    int32_t column = 0;
};

// No sheet has more columns, so a range of columns in a file is cut here.
inline constexpr int32_t kColumnCount = 256;

class CellSink {
  public:
    virtual ~CellSink() = default;

    virtual void SendBeginOfCells(FileTypeCode file_type) = 0;
    virtual void SendNumberCell(CellAddress cell, double value) = 0;
    virtual void SendTextCell(CellAddress cell, std::string_view text) = 0;
    virtual void SendEmptyCell(CellAddress cell) = 0;
    virtual void SendColumnFormat(int32_t column, const ColumnFormat& format) = 0;

    // For a record or a line that sends nothing, so that Cancel is heard.
    virtual void UpdateImportProgress() = 0;

    // A message that does not end the import by itself. Answers whether the caller wants to go on.
    virtual bool Report(ReportSite site, uint16_t string_id, int64_t input_line, uint16_t flags) = 0;

    // One width, in characters, for the columns from `first` to `last`.
    void SendColumnWidths(int32_t first, int32_t last, uint16_t width, ColumnFormatFlags more_flags = 0) {
        const ColumnFormat format{static_cast<ColumnFormatFlags>(CFF_ATTRIBUTES | CFF_WIDTH | more_flags),
                                  width};
        for (int32_t column = std::max(first, 0); column <= std::min(last, kColumnCount - 1); ++column)
            SendColumnFormat(column, format);
    }
};

}  // namespace varnholt::sheetimport
