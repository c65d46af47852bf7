/*
 * Shows a scrollable grid of cells whose contents the parent window draws. The count, the grid and
 * the top row decide which cells are shown, where they lie and which one a click hits. The parent
 * hears of painting, selection and activation through Notify, which sends rather than posts, so
 * its code runs in the middle of the palette's own work. Widths are read by the current number of
 * columns, so the grid must be set before them.
 */
#include "runtime/controls/palette.h"

#include <numeric>
#include <vector>

#include "platform/kernel/byte_reader.h"
#include "platform/windowing/dialogs.h"
#include "platform/windowing/input.h"
#include "platform/windowing/painting.h"
#include "runtime/controls/control_state.h"
#include "runtime/global_block.h"

namespace varnholt {
namespace {

constexpr int kNoCell = -1;

// In dialog units.
constexpr int kRowHeight = 10;
constexpr int kScrollBarAllowance = 11;

class Palette {
  public:
    explicit Palette(HWND window) : window_(window) {}

    LRESULT Handle(const Message& message) {
        switch (message.id) {
            case WM_PAINT: PalettePaint(); return 0;
            case WM_SETFONT: font_ = HFONT{message.wparam}; return 0;
            case WM_GETFONT: return font_;
            case WM_GETDLGCODE: return DLGC_WANTARROWS;
            case WM_SETFOCUS: PlaceCaret(); return 0;
            case WM_KILLFOCUS: DestroyCaret(); return 0;
            case WM_KEYDOWN: PaletteKeyDown(message.wparam); return 0;
            case WM_VSCROLL: PaletteScroll(message.wparam, LOWORD(message.lparam)); return 0;
            case WM_LBUTTONDOWN: Click(PointOf(message)); return 0;
            case WM_LBUTTONDBLCLK: DoubleClick(PointOf(message)); return 0;
            case PLM_SETGRID: SetGrid(LOWORD(message.lparam), HIWORD(message.lparam)); return 0;
            case PLM_SETCOUNT: SetCount(message.wparam); return 0;
            case PLM_GETCOUNT: return count_;
            case PLM_SETSEL:
                // The 16-bit cast turns 0xFFFF into -1, which PaletteSelect ignores; an index past
                // the end becomes the last cell.
                PaletteSelect(std::min<int>(static_cast<int16_t>(message.wparam), count_ - 1));
                return 0;
            case PLM_GETSEL: return selection_;
            case PLM_SETWIDTHS: SetWidths(reinterpret_cast<const int16_t*>(message.lparam)); return 0;
            case PLM_REDRAW: Invalidate(message.wparam); return 0;
            default: return DefWindowProc(message);
        }
    }

  private:
    // The control's own id is the message number that the parent receives, and the notification
    // code travels as wparam.
    void Notify(WPARAM code, LPARAM value) const {
        SendMessage(GetParent(window_), GetDlgCtrlID(window_), code, value);
    }

    // The last row can scroll right up to the top: 23 cells in 4 rows of 5 give 22 / 5 = 4, which
    // shows cells 20 to 22 alone. The product is 64 bits wide because two 16-bit factors can
    // overflow an int.
    int HighestTopRow() const { return rows_ * int64_t{columns_} >= count_ ? 0 : (count_ - 1) / columns_; }

    int RowHeight() const { return (GetClientRect(window_).Height() - 1) / rows_; }

    // Also called with the column count itself, for the right edge of the last cell, so widths_
    // must be empty or have exactly columns_ entries.
    int ColumnLeft(int column) const {
        if (widths_.empty()) return column * ((GetClientRect(window_).Width() - 1) / columns_);
        return std::reduce(widths_.begin(), widths_.begin() + column);
    }

    int FirstShown() const { return top_row_ * columns_; }

    int EndOfShown() const {
        return static_cast<int>(std::min<int64_t>(count_, (top_row_ + rows_) * int64_t{columns_}));
    }

    // Empty for a cell that is not shown.
    RECT PaletteItemRect(int index) const {
        if (index < FirstShown() || index >= EndOfShown()) return {};
        // Leaves a one-pixel line between cells for the selection frame. In a client area of 101
        // by 81 with 4 rows of 5, cell 7 is {41, 21, 60, 40} and its frame {40, 20, 61, 41}.
        const int top = (index / columns_ - top_row_) * RowHeight();
        return {ColumnLeft(index % columns_) + 1, top + 1, ColumnLeft(index % columns_ + 1),
                top + RowHeight()};
    }

    int PaletteHitTest(POINT point) const {
        for (int index = FirstShown(); index < EndOfShown(); ++index) {
            if (PaletteItemRect(index).Inflated(1, 1).Contains(point)) return index;
        }
        return kNoCell;
    }

    void SetGrid(int rows, int columns) {
        // Both are divisors elsewhere, so neither may drop below 1.
        rows_ = std::max(rows, 1);
        columns_ = std::max(columns, 1);
        // Widths made for another number of columns no longer fit; without them the columns share
        // the width equally.
        if (std::ssize(widths_) != columns_) widths_.clear();
        UpdateScrollRange();
    }

    void SetCount(int count) {
        count_ = count;
        // With no cells left this gives -1, which is kNoCell.
        selection_ = std::min(selection_, count_ - 1);
        UpdateScrollRange();
    }

    void SetWidths(const int16_t* widths) {
        widths_.clear();
        // The array must hold columns_ entries; a null pointer returns to equal widths.
        for (int column = 0; widths && column < columns_; ++column) {
            widths_.push_back(MapDialogRect(GetParent(window_), {0, 0, widths[column], 8}).right);
        }
        InvalidateRect(window_, nullptr, true);
    }

    void UpdateScrollRange() {
        SetScrollRange(window_, SB_VERT, 0, HighestTopRow());
        top_row_ = std::min(top_row_, HighestTopRow());
        SetScrollPos(window_, SB_VERT, top_row_);
        InvalidateRect(window_, nullptr, true);
    }

    // With the selection frame, which lies between the cells.
    void Invalidate(int index) const {
        const RECT cell = PaletteItemRect(index);
        const RECT framed = cell.Inflated(1, 1);
        // The test is on the cell itself, since an empty rectangle inflated by one is no longer
        // empty.
        if (!cell.IsEmpty()) InvalidateRect(window_, &framed, true);
    }

    void PlaceCaret() const {
        if (GetFocus() != window_) return;
        const RECT cell = PaletteItemRect(selection_);
        ShowCaret(window_, {cell.left, cell.bottom - 1, cell.right, cell.bottom});
    }

    void DrawItem(HDC dc, int index) const {
        const PaletteDrawItem item{window_, dc, PaletteItemRect(index), static_cast<int16_t>(index)};
        if (!RectVisible(dc, item.rect)) return;
        // The message carries a global handle, from which the parent reads the item with
        // PaletteDrawItemOf while it handles the message. Without a block the cell stays undrawn.
        const GlobalBlock block({reinterpret_cast<const char*>(&item), sizeof item});
        // Undoes what the parent does to the device context for this cell, whereas its settings
        // from PLN_PAINTBEGIN hold for all the cells.
        const SavedDC saved(dc);
        if (block) Notify(PLN_DRAWITEM, block.get());
    }

    void PaletteDrawSelection(HDC dc) const {
        const RECT cell = PaletteItemRect(selection_);
        if (!cell.IsEmpty()) FrameRect(dc, cell.Inflated(1, 1), GetStockObject(BLACK_BRUSH));
    }

    void PalettePaint() const {
        const PaintDC paint(window_);
        const SelectedObject font(paint.get(), font_);
        Notify(PLN_PAINTBEGIN, paint.get());
        for (int index = FirstShown(); index < EndOfShown(); ++index) DrawItem(paint.get(), index);
        PaletteDrawSelection(paint.get());
        PlaceCaret();
        Notify(PLN_PAINTEND, paint.get());
    }

    void ScrollTo(int row) {
        row = std::clamp(row, 0, HighestTopRow());
        SetScrollPos(window_, SB_VERT, row);
        if (std::exchange(top_row_, row) != row) InvalidateRect(window_, nullptr, true);
    }

    void PaletteScroll(WPARAM code, int thumb) {
        switch (code) {
            case SB_LINEUP: return ScrollTo(top_row_ - 1);
            case SB_LINEDOWN: return ScrollTo(top_row_ + 1);
            case SB_PAGEUP: return ScrollTo(top_row_ - rows_);
            case SB_PAGEDOWN: return ScrollTo(top_row_ + rows_);
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK: return ScrollTo(thumb);
            case SB_TOP: return ScrollTo(0);
            case SB_BOTTOM: return ScrollTo(HighestTopRow());
        }
    }

    void PaletteSelect(int index) {
        // Also catches a click beside the cells and arrow keys that step past either end, leaving
        // the selection as it was.
        if (index < 0 || index >= count_) return;
        const int row = index / columns_;
        // Scrolls no further than needed: with 4 rows from row 0, row 5 clamps 0 into 2 to 5, so
        // row 2 becomes the top. This must precede Invalidate, which locates cells by the new top
        // row.
        ScrollTo(std::clamp(top_row_, row - rows_ + 1, row));
        Invalidate(std::exchange(selection_, index));
        Invalidate(selection_);
        PlaceCaret();
        Notify(PLN_SELCHANGE, selection_);
    }

    void PaletteKeyDown(WPARAM key) {
        const int from = std::max(selection_, 0);
        const int page = Saturate<int16_t>(rows_ * int64_t{columns_});
        const int column = from % columns_;
        // The same column in the last row, or the last cell if that row is shorter: with 23 cells
        // in 5 columns, column 4 gives min(24, 22) = 22.
        const int in_last_row = std::min((count_ - 1) / columns_ * columns_ + column, count_ - 1);
        int to = from;
        switch (key) {
            case VK_SPACE: return Notify(PLN_ACTIVATE, from);
            case VK_PRIOR: to = std::max(from - page, column); break;
            case VK_NEXT: to = std::min(from + page, in_last_row); break;
            case VK_LEFT: to = from - 1; break;
            case VK_RIGHT: to = from + 1; break;
            case VK_UP: to = from - columns_; break;
            case VK_DOWN: to = from + columns_; break;
        }
        if (to != from) PaletteSelect(to);
    }

    void Click(POINT point) {
        // The focus comes first, as PlaceCaret does nothing without it.
        SetFocus(window_);
        PaletteSelect(PaletteHitTest(point));
    }

    void DoubleClick(POINT point) const {
        if (PaletteHitTest(point) != kNoCell) Notify(PLN_ACTIVATE, selection_);
    }

    HWND window_;
    int rows_ = 4;
    int columns_ = 5;
    int top_row_ = 0;
    int selection_ = kNoCell;
    int count_ = 0;
    std::vector<int> widths_;  // In pixels; none when the columns share the width.
    HFONT font_{};
};

}  // namespace

PaletteDrawItem PaletteDrawItemOf(const Message& message) {
    return ByteReader(GlobalBytes(static_cast<HGLOBAL>(message.lparam))).Read<PaletteDrawItem>();
}

DialogItem PaletteControl(uint16_t id, int rows, int columns, int column_width) {
    return Control(kPaletteClass, id, columns * column_width + kScrollBarAllowance, rows * kRowHeight + 2,
                   WS_BORDER | WS_VSCROLL | WS_TABSTOP);
}

void SetUpPalette(HWND palette, int rows, int columns, int column_width, int count) {
    // Has at least one entry, to match the smallest column count that SetGrid keeps. The vector
    // need only outlive the sending, because SetWidths converts the values into its own list.
    const std::vector<int16_t> widths(std::max(columns, 1), Saturate<int16_t>(column_width));
    SendMessage(palette, PLM_SETGRID, 0, MAKELONG(rows, columns));
    SendMessage(palette, PLM_SETWIDTHS, 0, reinterpret_cast<LPARAM>(widths.data()));
    // The count must precede the selection, which is limited by it.
    SendMessage(palette, PLM_SETCOUNT, count);
    SendMessage(palette, PLM_SETSEL, 0);
}

bool RegisterPaletteClass(HINSTANCE instance) {
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and a double click could not
    // activate a cell.
    return RegisterClass(
        {instance, kPaletteClass, PALETTEWNDPROC, CS_DBLCLKS, LoadCursor(IDC_ARROW), kWhite});
}

LRESULT PALETTEWNDPROC(const Message& message) { return DispatchToState<Palette>(message); }

}  // namespace varnholt
