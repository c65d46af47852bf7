// VLIXLS3, the import filter for Excel worksheets and workbooks.
#include "runtime/import/import_dialogs.h"
#include "sheetimport/excel/excel_reader.h"
#include "sheetimport/excel/stream_finder.h"
#include "sheetimport/sheet_importer.h"

namespace varnholt::sheetimport {
namespace {

constexpr char kCredits[] =
    "Excel Worksheet Import Filter\n\nWritten by the developers of the Varnholt libraries";

constexpr uint16_t kSheetList = 100;

// The sheet that is selected when the dialog ends, in whichever way, is the one to read. A dialog that ended
// without an answer, as where nobody can see it, reads the first.
std::optional<size_t> PickWorksheet(ImportContext& context, const std::vector<std::string>& names) {
    // The selected position is returned as an index into names, so the list box must show them in
    // the order given.
    const DialogTemplate layout{"XLSINFODLG", "Documents Found",
                                Column({Label("Pick a document:"), ListBox(kSheetList, 140, 80)})};
    std::optional<size_t> picked;
    const auto procedure = [&](const Message& message) -> LRESULT {
        const HWND list = GetDlgItem(message.window, kSheetList);
        if (message.id == WM_INITDIALOG) {
            for (const std::string& name : names) AddListItem(list, name);
        }
        if (message.id != WM_COMMAND) return 0;
        const bool is_double_click = message.wparam == kSheetList && NotificationOf(message) == LBN_DBLCLK;
        if (!is_double_click && message.wparam != IDOK && message.wparam != IDCANCEL) return 0;
        // With nothing selected picked stays empty, and the import ends without cells.
        if (const int selection = GetListSelection(list); selection >= 0) picked = selection;
        // Must not be 0, which is taken below for a dialog that ended without an answer.
        EndDialog(message.window, 1);
        return 1;
    };
    const int result = RunFilterDialog(context, layout, procedure);
    if (result < 0) MessageBeep();
    // An empty list has no first sheet to fall back on. A failed dialog, with a negative result,
    // does not fall back either.
    if (result == 0 && !names.empty()) return picked.value_or(0);
    return picked;
}

// Check and ReadCells both rely on CheckBiffType, so a file is read under the same rules by which
// it was accepted.
class ExcelImporter : public SheetImporter {
  public:
    using SheetImporter::SheetImporter;

    bool Check(Source& source) override { return CheckBiffType(source.bytes()).has_value(); }
    void ReadCells(Source& source, CellSink& sink) override {
        // The picker is called while ReadBiffRecords runs, and only for a workbook that lists a
        // worksheet. A file with a single sheet shows no dialog.
        ReadBiffRecords(source, sink, [this](const auto& names) { return PickWorksheet(context(), names); });
    }
};

constexpr StringResource kStrings[] = {kFlagsString};

}  // namespace
}  // namespace varnholt::sheetimport

const varnholt::ImportFilter& varnholt::ThisFilter() {
    using namespace sheetimport;
    // Static, so the reference that is returned stays valid after the call; it is built on the
    // first one.
    static const ImportFilter filter{
        .family = kSheetImport,
        .plugin_id = 113,
        .capability = kSheetCapability,
        .short_name = "VLIXLS",
        .long_name = "Microsoft Excel Worksheet",
        .extension = "XLS",
        .version_text = "1.06",
        .source_module = "xlsimp",
        .SetupImport = NewImporter<ExcelImporter>,
        .strings = kStrings,
        .credits = kCredits,
    };
    return filter;
}
