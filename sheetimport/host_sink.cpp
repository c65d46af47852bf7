/*
 * Turns what a reader sends into records built on the stack and passes each to the import context
 * at once, so the host gets them in the order of the calls. SendEndOfCells is not part of
 * CellSink: SheetImporter calls it after the reader has returned.
 */
#include "sheetimport/host_sink.h"

#include "runtime/import/import_filter.h"

namespace varnholt::sheetimport {

void HostSink::SendBeginOfCells(FileTypeCode file_type) {
    BeginCellRecord record{
        {CR_BEGIN}, ThisFilter().plugin_id, &context_, Saturate<uint32_t>(source_.size()), file_type};
    context_.SendRecord(record);
}

void HostSink::SendNumberCell(CellAddress cell, double value) {
    NumberCellRecord record{{CR_NUMBER, cell.row, cell.column}, value};
    context_.SendRecord(record);
}

void HostSink::SendTextCell(CellAddress cell, std::string_view text) {
    // The view need not end in a zero, but the record takes a C string. The member lends it one
    // until the next text cell overwrites it.
    terminated_text_ = text;
    TextCellRecord record{{CR_TEXT, cell.row, cell.column}, terminated_text_.c_str()};
    context_.SendRecord(record);
}

void HostSink::SendEmptyCell(CellAddress cell) {
    CellRecord record{CR_EMPTY, cell.row, cell.column};
    context_.SendRecord(record);
}

void HostSink::SendColumnFormat(int32_t column, const ColumnFormat& format) {
    // A column format belongs to no row, hence the -1.
    ColumnFormatRecord record{{CR_COLUMNFORMAT, -1, column}, format};
    context_.SendRecord(record);
}

void HostSink::SendEndOfCells() {
    CellRecord record{CR_END};
    context_.SendRecord(record);
}

void HostSink::UpdateImportProgress() { context_.UpdateImportProgress(); }

bool HostSink::Report(ReportSite site, uint16_t string_id, int64_t input_line, uint16_t flags) {
    return context_.ReportImportError(site, string_id, input_line, flags);
}

}  // namespace varnholt::sheetimport
