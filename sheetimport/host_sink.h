// The sink of a running import: it makes the cell records and hands them to the host.
#pragma once

#include <string>

#include "runtime/import/import_context.h"
#include "sheetimport/cell_sink.h"

namespace varnholt::sheetimport {

class HostSink final : public CellSink {
  public:
    HostSink(ImportContext& context, const Source& source) : context_(context), source_(source) {}

    void SendBeginOfCells(FileTypeCode file_type) override;
    void SendNumberCell(CellAddress cell, double value) override;
    void SendTextCell(CellAddress cell, std::string_view text) override;
    void SendEmptyCell(CellAddress cell) override;
    void SendColumnFormat(int32_t column, const ColumnFormat& format) override;
    void SendEndOfCells();

    void UpdateImportProgress() override;
    bool Report(ReportSite site, uint16_t string_id, int64_t input_line, uint16_t flags) override;

  private:
    ImportContext& context_;
    const Source& source_;
    std::string terminated_text_;
};

}  // namespace varnholt::sheetimport
