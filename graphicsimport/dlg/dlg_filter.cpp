// KTIDLG2, the filter for USGS Digital Line Graph files in the optional format.
#include "graphicsimport/dlg/dlg_strings.h"
#include "graphicsimport/dlg/options_dialog.h"
#include "graphicsimport/host_sink.h"
#include "runtime/import/import_filter.h"

namespace varnholt::graphicsimport::dlg {
namespace {

// The three syntax messages are the ones that DlgOptions::ParseTexts answers by id.
constexpr StringResource kStrings[] = {
    {DLG_BUILDING_TABLES, "Building Reference Tables"},
    {DLG_PROCESSING_NODES, "Processing Nodes"},
    {DLG_PROCESSING_AREAS, "Processing Areas"},
    {DLG_PROCESSING_LINES, "Processing Lines"},
    {DLG_BAD_ID_RANGE, "Syntax error in ID Number selection\n"},
    {DLG_BAD_MAJOR_RANGE, "Syntax error in Major Attribute selection\n"},
    {DLG_BAD_MINOR_RANGE, "Syntax error in Minor Attribute selection\n"},
    {DLG_NONE, "None"},
    {DLG_GETTING_FILE_INFO, "Getting File Info"},
};

// By Stage.
constexpr uint16_t kStageTexts[] = {DLG_PROCESSING_NODES, DLG_PROCESSING_AREAS, DLG_PROCESSING_LINES};

// Read works in two passes: the first builds the tables from the file, the second sends objects
// from the tables. Tables that are already there let Check pass at once and Read skip the first
// pass.
class DlgImporter : public Importer {
  public:
    explicit DlgImporter(ImportContext& context) : context_(context), sink_(context) {}

    bool ReadOptions() override {
        options_ = ReadDlgImportOptions(context_.options());
        // When the dialog answers false, this returns before the options are written below.
        if (context_.HasFlag(IMPF_OPTIONS) && !RunDlgOptionsDialog(context_, options_, tables_)) return false;
        if (context_.options().AreRemembered()) WriteDlgImportOptions(context_.options(), options_);
        return true;
    }

    bool Check(Source& source) override { return tables_ || CheckDlgFormat(source); }

    void Read(Source& source) override {
        if (!tables_) BuildTables(source);
        ProcessDlgObjects(*tables_, options_, sink_, [&](Stage stage, size_t done, size_t total) {
            // Each stage is first told with `done` at 0, so its text is set once. The texts go by
            // the value of Stage, not by the order in which the stages run.
            if (done == 0) context_.SetStatusText(LoadModuleString(kStageTexts[static_cast<int>(stage)], ""));
            // Records and the gauge show the source's position, so that stands for the stage's progress.
            source.Seek(total == 0 ? source.size() : source.size() * done / total);
            // An empty stage goes to the end of the source, as its total of 0 can't be divided by.
            // Otherwise 1 of 4 in a source of 8000 bytes stands at 2000.
            sink_.Progress();
        });
    }

  private:
    void BuildTables(Source& source) {
        // This also leaves the source just past the header, where BuildReferenceTables starts to
        // read.
        const auto parameters = ParseDlgHeader(source);
        if (!parameters) throw ImportError("dlgimp.c", KTI_BAD_FORMAT);
        context_.SetStatusText(LoadModuleString(DLG_BUILDING_TABLES, ""));
        tables_ = BuildReferenceTables(source, *parameters, sink_);
    }

    ImportContext& context_;
    HostSink sink_;
    DlgOptions options_;
    // The lists in the tables are views of the source's bytes, so those bytes have to last as long
    // as the tables are used.
    std::optional<DlgTables> tables_;
};

constexpr ImportFilter kFilter = {
    .family = kGraphicsImport,
    .plugin_id = 110,
    .capability = MaskOf(DR_POINT, DR_POLYLINE, DR_POLYGON),
    .short_name = "KTIDLG",
    .long_name = "USGS Digital Line Graph (Optional)",
    .extension = "LGO",
    .version_text = "1.04",
    .source_module = "dlginter.c",
    .SetupImport = NewImporter<DlgImporter>,
    .strings = kStrings,
    .has_palette = true,
};

}  // namespace
}  // namespace varnholt::graphicsimport::dlg

// kFilter is local to this file, so other code reaches it through this function.
const varnholt::ImportFilter& varnholt::ThisFilter() { return graphicsimport::dlg::kFilter; }
