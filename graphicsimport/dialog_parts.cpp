/*
 * Pairs functions that lay out a group of controls with functions that fill it once the dialog
 * exists. The two sides agree only through consecutive control ids counted from the one given, so
 * the order of the controls and the order of the values have to stay the same. The palette
 * functions likewise share one set of sizes.
 */
#include "graphicsimport/dialog_parts.h"

#include "platform/graphics/drawing.h"
#include "runtime/controls/dialog_helpers.h"
#include "runtime/format_text.h"
#include "runtime/import/extents.h"

namespace varnholt::graphicsimport {
namespace {

constexpr int kPaletteRows = 10;
// EntryOfCell and the other cell functions in the header count on two columns, so this can't
// change alone.
constexpr int kPaletteColumns = 2;
constexpr int kPaletteColumnWidth = 50;

}  // namespace

DialogItem OptionsButtons(std::vector<DialogItem> own_buttons) {
    // The caller's own buttons end up between Cancel and Help.
    own_buttons.insert(own_buttons.begin(), {DefaultButton(IDOK, "OK"), Button(IDCANCEL, "Cancel")});
    own_buttons.push_back(Button(kHelpButton, "&Help"));
    return ButtonColumn(std::move(own_buttons));
}

DialogItem ProjectionChoice(uint16_t lat_long_id) {
    return Group("Projection",
                 {RadioButton(lat_long_id, "&Lat/Long"), RadioButton(lat_long_id + 1, "&Other")});
}

void ShowProjectionChoice(HWND dialog, uint16_t lat_long_id, bool lat_long) {
    CheckRadioButton(dialog, lat_long_id, lat_long_id + 1, lat_long ? lat_long_id : lat_long_id + 1);
}

DialogItem ExtentsBlock(uint16_t first_id) {
    constexpr int kValueWidth = 70;
    std::vector<DialogItem> cells;
    // The ids follow this order, and ShowExtents writes its values in the same one.
    for (const char* label : {"Height (Min):", "Height (Max):", "Width (Min):", "Width (Max):"}) {
        cells.push_back(Label(label));
        cells.push_back(Static(first_id++, {}, kValueWidth, SS_RIGHT));
    }
    return Group("Extents", {Grid(2, std::move(cells))});
}

void ShowExtents(HWND dialog, uint16_t first_id, const ExtentRect& extents) {
    const ExtentRect shown = HoldsPoints(extents) ? extents : ExtentRect{};
    for (const double value : {shown.min_y, shown.max_y, shown.min_x, shown.max_x})
        SetDlgItemText(dialog, first_id++, FormatText("%lf", value));
}

DialogItem EntryPalette(uint16_t id, std::string label_heading, std::string sample_heading) {
    return Column({Row({Static(kNoId, std::move(label_heading), kPaletteColumnWidth, SS_CENTER),
                        Static(kNoId, std::move(sample_heading), kPaletteColumnWidth, SS_CENTER)}),
                   PaletteControl(id, kPaletteRows, kPaletteColumns, kPaletteColumnWidth)});
}

void SetUpEntryPalette(HWND palette, int entries) {
    // The size is given in cells, so 5 entries come to 10.
    SetUpPalette(palette, kPaletteRows, kPaletteColumns, kPaletteColumnWidth, entries * kPaletteColumns);
}

void DrawLabelCell(const PaletteDrawItem& cell, std::string_view name, std::string_view value) {
    const RECT& whole = cell.rect;
    // For a cell from 10 to 60 the halves meet at 35.
    const int middle = whole.left + whole.Width() / 2;
    // DT_NOCLIP lets a long name run on past the middle instead of being cut.
    DrawText(cell.dc, name, {whole.left, whole.top, middle, whole.bottom}, DT_LEFT | DT_VCENTER | DT_NOCLIP);
    DrawText(cell.dc, value, {middle, whole.top, whole.right, whole.bottom}, DT_CENTER | DT_VCENTER);
}

}  // namespace varnholt::graphicsimport
