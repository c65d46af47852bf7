// Runs a reader over any bytes. It may send cells or fail as import_error.h allows, and nothing else.
#pragma once

#include <cstdlib>
#include <string>

#include "runtime/import/import_error.h"
#include "runtime/source.h"
#include "sheetimport/cell_sink.h"

namespace varnholt::sheetimport {

class CheckingSink final : public CellSink {
  public:
    void SendBeginOfCells(FileTypeCode) override {
        if (std::exchange(begun_, true)) std::abort();
    }
    void SendNumberCell(CellAddress, double) override { ExpectBegun(); }
    void SendTextCell(CellAddress, std::string_view text) override {
        ExpectBegun();
        text_ = text;  // Lets the sanitizer see each byte.
    }
    void SendEmptyCell(CellAddress) override { ExpectBegun(); }
    void SendColumnFormat(int32_t, const ColumnFormat&) override { ExpectBegun(); }
    void UpdateImportProgress() override {}
    bool Report(ReportSite, uint16_t, int64_t, uint16_t) override { return true; }

  private:
    void ExpectBegun() const {
        if (!begun_) std::abort();
    }

    bool begun_ = false;
    std::string text_;
};

// As a file or as a memory image, by the input's length.
template <typename Reader>
void FuzzReader(std::string_view input, Reader read) {
    Source source(input, input.size() % 2 ? Source::kImage : Source::kFile);
    CheckingSink sink;
    try {
        read(source, sink);
    } catch (const ImportError&) {
    } catch (const ImportStopped&) {
    } catch (const TruncatedInput&) {
    }
}

}  // namespace varnholt::sheetimport
