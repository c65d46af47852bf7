// VLIDAT3, the import filter for ASCII data.
#include "sheetimport/data/data_reader.h"
#include "sheetimport/field_scanner.h"
#include "sheetimport/sheet_importer.h"

namespace varnholt::sheetimport {
namespace {

class DataImporter : public SheetImporter {
  public:
    using SheetImporter::SheetImporter;

    bool Check(Source& source) override { return !IsWideText(source); }
    void ReadCells(Source& source, CellSink& sink) override { ReadDataCells(source, sink); }
};

constexpr StringResource kStrings[] = {kFlagsString};

}  // namespace
}  // namespace varnholt::sheetimport

const varnholt::ImportFilter& varnholt::ThisFilter() {
    using namespace sheetimport;
    static const ImportFilter filter{
        .family = kSheetImport,
        .plugin_id = 122,
        .capability = kSheetCapability,
        .short_name = "VLIDAT",
        .long_name = "ASCII Data",
        .extension = "DAT",
        .version_text = "1.04",
        .source_module = "datimp",
        .SetupImport = NewImporter<DataImporter>,
        .strings = kStrings,
    };
    return filter;
}
