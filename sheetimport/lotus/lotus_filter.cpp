// VLILOT3, the import filter for Lotus worksheets.
#include "sheetimport/lotus/lotus_reader.h"
#include "sheetimport/sheet_importer.h"

namespace varnholt::sheetimport {
namespace {

constexpr char kCredits[] =
    "Lotus Worksheet Import Filter\n\nWritten by the developers of the Varnholt libraries";

// SheetImporter::Read calls ReadCells and then sends the end record, so ReadLotusRecords must not
// send one.
class LotusImporter : public SheetImporter {
  public:
    using SheetImporter::SheetImporter;

    // This looks at the BOF record alone. A worksheet without cells passes and is reported only
    // during reading.
    bool Check(Source& source) override { return CheckLotusType(source.bytes()).has_value(); }
    void ReadCells(Source& source, CellSink& sink) override { ReadLotusRecords(source, sink); }
};

// Wk1Reader reports the second string by its number when the range record says that there are no
// cells.
constexpr StringResource kStrings[] = {kFlagsString, {kEmptyWorksheetMessage, "Worksheet file is empty"}};

}  // namespace
}  // namespace varnholt::sheetimport

const varnholt::ImportFilter& varnholt::ThisFilter() {
    using namespace sheetimport;
    // Built on the first call; later calls return the same object.
    static const ImportFilter filter{
        .family = kSheetImport,
        .plugin_id = 119,
        .capability = kSheetCapability,
        .short_name = "VLILOT",
        .long_name = "Lotus Worksheet",
        .extension = "WK1",
        .version_text = "1.07",
        .source_module = "lotimp",
        .SetupImport = NewImporter<LotusImporter>,
        .strings = kStrings,
        .credits = kCredits,
    };
    return filter;
}
