// VLISLK3, the import filter for SYLK.
#include "sheetimport/sheet_importer.h"
#include "sheetimport/sylk/sylk_reader.h"

namespace varnholt::sheetimport {
namespace {

class SylkImporter : public SheetImporter {
  public:
    using SheetImporter::SheetImporter;

    // Check moves the source past the first line, and ReadSylkRecords reads that line again for
    // itself, so the source has to stand at its start for each of the two calls.
    bool Check(Source& source) override { return CheckSylkType(source).has_value(); }
    void ReadCells(Source& source, CellSink& sink) override { ReadSylkRecords(source, sink); }
};

constexpr StringResource kStrings[] = {kFlagsString};

}  // namespace
}  // namespace varnholt::sheetimport

const varnholt::ImportFilter& varnholt::ThisFilter() {
    using namespace sheetimport;
    // Built on the first call and kept until the program ends, so the reference stays good for the
    // caller.
    static const ImportFilter filter{
        .family = kSheetImport,
        .plugin_id = 118,
        .capability = kSheetCapability,
        .short_name = "VLISLK",
        .long_name = "Microsoft SYLK Worksheet",
        .extension = "SLK",
        .version_text = "1.05",
        .source_module = "slkimp",
        .SetupImport = NewImporter<SylkImporter>,
        .strings = kStrings,
    };
    return filter;
}
