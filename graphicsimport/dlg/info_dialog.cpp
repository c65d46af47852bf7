/*
 * Condenses a file's tables into a summary and shows it in a window that belongs to the options
 * dialog. GatherFileInfo builds the DlgFileInfo, and OpenInfoDialog hands it by reference to the
 * window's message handler. The handler fills the fields when the dialog starts, and later answers
 * the palette when a cell has to be drawn or is activated. The cells run through the pairs with
 * the major code in the even ones and the minor code in the odd ones, so the cell count, the
 * drawing and the picking must all use kColumns alike.
 */
#include "graphicsimport/dlg/info_dialog.h"

#include "graphicsimport/dialog_parts.h"
#include "graphicsimport/dlg/dlg_options.h"
#include "graphicsimport/dlg/dlg_strings.h"
#include "platform/graphics/drawing.h"
#include "runtime/format_text.h"
#include "runtime/import/extents.h"

namespace varnholt::graphicsimport::dlg {
namespace {

enum : uint16_t { kFirstExtent = 510, kNodeRange = 514, kLineRange, kAreaRange, kPalette };

constexpr int kRows = 4;
constexpr int kColumns = 2;
constexpr int kColumnWidth = 35;

// A palette numbers its cells in 16 bits.
constexpr size_t kMostPairs = INT16_MAX / kColumns;

DialogTemplate Layout() {
    const auto heading = [](const char* text) { return Static(kNoId, text, kColumnWidth, SS_CENTER); };
    return {
        "DLGINFODLG", "File Info",
        Column({ExtentsBlock(kFirstExtent),
                Grid(2, {Label("Node ID Range:"), Static(kNodeRange), Label("Line ID Range:"),
                         Static(kLineRange), Label("Area ID Range:"), Static(kAreaRange)}),
                Group("Attributes", {Row({Column({Row({heading("Major"), heading("Minor"), Stretch()}),
                                                  PaletteControl(kPalette, kRows, kColumns, kColumnWidth)}),
                                          Stretch()})}),
                ButtonRow({DefaultButton(IDCANCEL, "Close")})})};
}

// Ids count from 1 without gaps, so the count is also the highest id: 12 nodes give "1 - 12". An
// empty table would give "1 - 0", and gets a text from the resources instead.
std::string RangeText(size_t count) {
    return count == 0 ? LoadModuleString(DLG_NONE, "") : FormatText("1 - %u", count);
}

void ShowInfo(HWND dialog, const DlgFileInfo& info) {
    ShowExtents(dialog, kFirstExtent, info.extents);
    SetDlgItemText(dialog, kNodeRange, RangeText(info.node_count));
    SetDlgItemText(dialog, kLineRange, RangeText(info.line_count));
    SetDlgItemText(dialog, kAreaRange, RangeText(info.area_count));
    // At most 16383 pairs are shown, which makes 32766 cells and stays within INT16_MAX.
    SetUpPalette(GetDlgItem(dialog, kPalette), kRows, kColumns, kColumnWidth,
                 std::min(info.pairs.size(), kMostPairs) * kColumns);
}

void DrawDlgPaletteItem(const PaletteDrawItem& cell, const DlgFileInfo& info) {
    const AttributePair pair = info.pairs.at(cell.index / kColumns);
    const int code = cell.index % kColumns == 0 ? pair.major : pair.minor;
    DrawText(cell.dc, std::to_string(code), cell.rect, DT_CENTER | DT_VCENTER);
}

void PickDlgPaletteItem(LPARAM cell, const DlgFileInfo& info, HWND options_dialog) {
    // The cell has to be checked before it is used as an index. The test for a negative one is
    // needed by itself, since -1 / 2 is 0 and would pass for the first pair. With 3 pairs, cell 5
    // is the last one taken.
    if (cell < 0 || cell / kColumns >= std::ssize(info.pairs)) return;
    const AttributePair pair = info.pairs[cell / kColumns];
    SetDlgItemInt(options_dialog, kMajorEdit, pair.major);
    SetDlgItemInt(options_dialog, kMinorEdit, pair.minor);
}

LRESULT DlgInfoDlgProc(const Message& message, const DlgFileInfo& info, HWND options_dialog) {
    if (message.id == WM_INITDIALOG) ShowInfo(message.window, info);
    if (message.id != kPalette) return 0;
    if (message.wparam == PLN_DRAWITEM) DrawDlgPaletteItem(PaletteDrawItemOf(message), info);
    if (message.wparam == PLN_ACTIVATE) PickDlgPaletteItem(message.lparam, info, options_dialog);
    return 1;
}

}  // namespace

DlgFileInfo GatherFileInfo(const DlgTables& tables, Projection projection) {
    const ExtentRect extents = ExtentsOf(tables, projection);
    // Extents that hold no point are replaced by a default rectangle before they reach the dialog.
    return {.extents = HoldsPoints(extents) ? extents : ExtentRect{},
            .node_count = tables.nodes.size(),
            .line_count = tables.lines.size(),
            .area_count = tables.areas.size(),
            .pairs = DistinctPairs(tables)};
}

void OpenInfoDialog(FileInfoWindow& window, HWND options_dialog, const DlgFileInfo& info) {
    window.Open(options_dialog, Layout(), [&info, options_dialog](const Message& message) {
        return DlgInfoDlgProc(message, info, options_dialog);
    });
}

}  // namespace varnholt::graphicsimport::dlg
