// The pieces that the dialogs of several graphics filters are made of.
#pragma once

#include "runtime/controls/palette.h"
#include "varnholt/import.h"

namespace varnholt::graphicsimport {

// OK, Cancel, a filter's own buttons and Help, down the right of an options dialog.
DialogItem OptionsButtons(std::vector<DialogItem> own_buttons = {});

// The radio buttons Lat/Long, with the id given, and Other, with the next.
DialogItem ProjectionChoice(uint16_t lat_long_id);
void ShowProjectionChoice(HWND dialog, uint16_t lat_long_id, bool lat_long);

// The least and greatest y and the least and greatest x of a drawing, with four ids from `first_id` on.
// Extents around no point show as zeros.
DialogItem ExtentsBlock(uint16_t first_id);
void ShowExtents(HWND dialog, uint16_t first_id, const ExtentRect& extents);

// A palette of numbered entries, each a row of two cells: a label and a sample.
DialogItem EntryPalette(uint16_t id, std::string label_heading, std::string sample_heading);
void SetUpEntryPalette(HWND palette, int entries);

// Entries are counted from 0.
constexpr int EntryOfCell(int cell) { return cell / 2; }
constexpr bool IsSampleCell(int cell) { return cell % 2 == 1; }
constexpr int LabelCellOf(int entry) { return entry * 2; }
constexpr int SampleCellOf(int entry) { return entry * 2 + 1; }

// Draws a name in the left half of a cell and centres a value in its right half.
void DrawLabelCell(const PaletteDrawItem& cell, std::string_view name, std::string_view value);

}  // namespace varnholt::graphicsimport
