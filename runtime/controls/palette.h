// The window class KT_Palette: a scrolling grid of cells that its parent draws.
#pragma once

#include "platform/windowing/dialog_template.h"
#include "varnholt/base.h"

namespace varnholt {

inline constexpr char kPaletteClass[] = "KT_Palette";

enum : uint16_t {
    PLM_SETGRID = WM_USER,  // lparam: the rows shown and the columns.
    PLM_SETCOUNT,           // wparam: the number of cells.
    PLM_GETCOUNT,
    PLM_SETSEL,  // wparam: the cell.
    PLM_GETSEL,
    PLM_SETWIDTHS,  // lparam: one int16_t a column, in dialog units.
    PLM_REDRAW,     // wparam: the cell.
};

// The parent gets a message whose id is the control's id, with one of these as wparam.
enum : WPARAM {
    PLN_DRAWITEM = 100,  // See PaletteDrawItemOf.
    PLN_SELCHANGE,       // lparam: the selected cell.
    PLN_ACTIVATE,
    PLN_PAINTBEGIN,  // lparam: the device context.
    PLN_PAINTEND,
};

struct PaletteDrawItem {
    HWND control{};
    HDC dc{};
    RECT rect;
    int16_t index = 0;
};
static_assert(sizeof(PaletteDrawItem) == 14);

// The cell to draw for a PLN_DRAWITEM, whose lparam is the handle of a global block.
PaletteDrawItem PaletteDrawItemOf(const Message& message);

// A palette for a dialog template, with room for the given grid.
DialogItem PaletteControl(uint16_t id, int rows, int columns, int column_width);

// Sets a palette's grid, with equal columns, and its count, and selects the first cell.
void SetUpPalette(HWND palette, int rows, int columns, int column_width, int count);

bool RegisterPaletteClass(HINSTANCE instance);

extern "C" LRESULT PALETTEWNDPROC(const Message& message);

}  // namespace varnholt
