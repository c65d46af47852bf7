/*
 * Paints the part of the grid that a paint message asks for. PaintGrid makes a GridPainter for the
 * update area, which narrows the work to the visible cells in it and paints in layers: headings,
 * lines, cells, the entry being typed. Marks, the frame of the active cell and the drag line come
 * last, because they invert what is already there. Nothing here changes the window's state, so
 * whoever changes it has to invalidate the pixels concerned.
 */
#include "worksheet/window/grid_painting.h"

#include "platform/windowing/painting.h"
#include "worksheet/cells/column_names.h"
#include "worksheet/window/entry_text.h"

namespace varnholt::worksheet {
namespace {

constexpr std::string_view kTooWide = "#######################";
constexpr int kRightMargin = 2;

// The order is that of the anchor table in DrawAligned, which is indexed by these values.
enum class Alignment { kLeft, kCentre, kRight };

Alignment TextAlignmentOf(FormatWord format) {
    if (format & FW_RIGHT) return Alignment::kRight;
    return format & FW_CENTRE ? Alignment::kCentre : Alignment::kLeft;
}

class GridPainter {
  public:
    GridPainter(const WksWnd& window, HDC dc, const RECT& area)
        : window_(window), view_(window.view), dc_(dc), area_(area), cells_(CellsWithin(area)) {}

    void Paint() const {
        const SavedDC saved(dc_);
        SetBkMode(dc_, TRANSPARENT);
        PaintHeadings();
        PaintLines();
        // Lines are drawn for all cells in the area, but contents only where the used extents
        // reach.
        const MarkRect used = RectIntersection(cells_, window_.cells().extents());
        for (int32_t column = used.first_column; column <= used.last_column; ++column) {
            PaintColumn(column, RowsOf(used));
        }
        PaintEntry();
        PaintMarks();
        InvertActiveFrame();
        if (window_.drag) InvertRect(dc_, DragLine(view_, window_.drag->x));
    }

  private:
    MarkRect CellsWithin(const RECT& area) const {
        const CellAddress first = view_.HitTestCell({area.left, area.top});
        const CellAddress last = view_.HitTestCell({area.right, area.bottom});
        const MarkRect& visible = view_.visible();
        // A hit on a heading or past the edge becomes the nearest visible cell: with rows 10 to 30
        // in view, an area that starts in the headings begins at row 10.
        const auto column = [&](int32_t at) {
            return std::clamp(at, visible.first_column, visible.last_column);
        };
        const auto row = [&](int32_t at) { return std::clamp(at, visible.first_row, visible.last_row); };
        return {column(first.column), row(first.row), column(last.column), row(last.row)};
    }

    void Fill(const RECT& rect, HBRUSH brush) const {
        if (const RECT part = rect.Intersected(area_); !part.IsEmpty()) FillRect(dc_, part, brush);
    }

    void DrawHeaderText(int left, int right, int top, std::string_view text) const {
        const RECT box{left + 1, top + 1, right, top + view_.row_height() - 1};
        if (box.Intersected(area_).IsEmpty()) return;
        // Text that fits is centred: in a box 40 wide, a text of 20 leaves 19 and starts 9 in. A
        // text of 45 leaves -6 and starts 6 to the left, so the end of a long row number stays
        // readable.
        const int spare = box.Width() - 1 - GetTextExtent(dc_, text).cx;
        ExtTextOut(dc_, {box.left + (spare > 0 ? spare / 2 : spare), box.top}, ETO_CLIPPED, &box, text);
    }

    void PaintHeadings() const {
        // The topmost line, one row high, belongs to the reference box and the edit line; the
        // headings start below it.
        const int top = view_.row_height();
        const GdiObject face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
        Fill({0, top, view_.right_edge(), 2 * top}, face.get());
        Fill({0, top, view_.left_edge(), view_.bottom_edge()}, face.get());
        DrawHeaderText(0, view_.left_edge(), top, "*");
        for (int32_t row = cells_.first_row; row <= cells_.last_row; ++row) {
            DrawHeaderText(0, view_.left_edge(), view_.RowTop(row), std::to_string(row + 1));
        }
        for (int32_t column = cells_.first_column; column <= cells_.last_column; ++column) {
            DrawHeaderText(view_.ColumnLeft(column), view_.ColumnLeft(column + 1), top,
                           ColumnLetters(column));
        }
    }

    // Also the gray beyond the end of the sheet.
    void PaintLines() const {
        const HBRUSH black = GetStockObject(BLACK_BRUSH);
        const HBRUSH gray = GetStockObject(GRAY_BRUSH);
        const int top = view_.row_height();
        const int right = view_.right_edge() + 1;
        const int bottom = view_.bottom_edge();
        const auto across = [&](int y, HBRUSH brush) { Fill({0, y, right, y + 1}, brush); };
        const auto down = [&](int x, int from, int to) { Fill({x, from, x + 1, to}, black); };

        Fill({right, top, area_.right, area_.bottom}, gray);
        Fill({0, bottom, right, area_.bottom}, gray);
        for (int32_t row = cells_.first_row; row <= cells_.last_row; ++row)
            across(view_.RowTop(row + 1) - 1, gray);
        // One column further than the cells, for the line that closes the last one on its right.
        // The black lines follow the gray row lines, which would otherwise cut through them.
        for (int32_t column = cells_.first_column; column <= cells_.last_column + 1; ++column) {
            down(view_.ColumnLeft(column), top, bottom);
        }
        down(view_.ReferenceBox().right, 0, top);
        Fill({0, top - 1, area_.right, top}, black);
        across(2 * top - 1, black);
        across(bottom, black);
    }

    int SpaceIn(const RECT& interior) const { return interior.Width() + 1 - kRightMargin; }

    // Digits are all as wide, so a fixed number need not be measured.
    int NumberWidth(FormatWord format, std::string_view text) const {
        if (!(format & FW_FIXED)) return GetTextExtent(dc_, text).cx;
        const CharacterMetrics& metrics = view_.metrics();
        // Counts each character as a digit, then corrects point and minus. With a digit 8 wide, a
        // point 4 and a minus 5, -12.50 gives 6 * 8 - 4 - 3 = 41.
        int width = static_cast<int>(text.size()) * metrics.unit;
        if (format & FW_DIGITS) width += metrics.point_width - metrics.unit;
        if (text.starts_with('-')) width += metrics.minus_width - metrics.unit;
        return width;
    }

    void DrawAligned(const RECT& interior, std::string_view text, Alignment alignment) const {
        const RECT clip{interior.left, interior.top, interior.right - kRightMargin, interior.bottom};
        const struct {
            uint16_t flag;
            // What `x` means depends on the flag: the left end, the middle or the right end of the
            // text.
            int x;
        } anchors[] = {{TA_LEFT, clip.left - 1 + view_.metrics().unit / 2},
                       {TA_CENTER, (interior.left + interior.right) / 2},
                       {TA_RIGHT, clip.right}};
        const auto& anchor = anchors[static_cast<size_t>(alignment)];
        SetTextAlign(dc_, anchor.flag);
        ExtTextOut(dc_, {anchor.x, clip.top + 1}, ETO_CLIPPED, &clip, text);
    }

    // Text that is too wide falls back to the left, whatever its format, so that its beginning is
    // seen. Left-aligned text need not be measured.
    void PaintText(const RECT& interior, std::string_view text, Alignment alignment) const {
        const bool aligned =
            alignment != Alignment::kLeft && GetTextExtent(dc_, text).cx <= SpaceIn(interior);
        DrawAligned(interior, text, aligned ? alignment : Alignment::kLeft);
    }

    void PaintCell(const RECT& interior, const Cell& cell, FormatWord format) const {
        if (cell.IsText()) return PaintText(interior, cell.text, TextAlignmentOf(format));
        const std::string text = FormatNumber(format, cell.number);
        // A number is not shown cut off, since the digits left would read as another value.
        // Numbers stand on the right whatever alignment the format has.
        if (NumberWidth(format, text) > SpaceIn(interior))
            return DrawAligned(interior, kTooWide, Alignment::kLeft);
        DrawAligned(interior, text, Alignment::kRight);
    }

    void PaintColumn(int32_t column, RowRange rows) const {
        const ColumnAttributes& attributes = window_.cells().attributes(column);
        if (attributes.hidden) return;
        window_.cells().column(column).ForEach(rows, [&](int32_t row, const Cell& cell) {
            PaintCell(view_.CellInterior({column, row}), cell, attributes.format);
        });
    }

    // Empty when it is out of view or hidden.
    RECT ActiveInterior() const {
        const CellAddress active = window_.active;
        return Contains(view_.visible(), active.row, active.column) ? view_.CellInterior(active) : RECT{};
    }

    // The active cell shows an entry as it is typed.
    void PaintEntry() const {
        const RECT interior = ActiveInterior();
        // `entry_changed` is also set when the entry has become empty, and the cell is then shown
        // blank.
        if (!window_.entry_changed || interior.IsEmpty()) return;
        const std::string entry = GetWindowText(window_.edit_line);
        const FormatWord format = window_.cells().attributes(window_.active.column).format;
        // Covers the stored value, which PaintColumn has just painted here.
        Fill(interior, GetStockObject(WHITE_BRUSH));
        PaintText(interior, entry, IsNumberText(entry) ? Alignment::kRight : TextAlignmentOf(format));
    }

    // Where marks overlap they are inverted once.
    void PaintMarks() const {
        const SavedDC saved(dc_);
        const auto invert = [&](const MarkRect& mark) {
            const RECT pixels = view_.MarkToPixels(mark).Intersected(area_);
            if (pixels.IsEmpty()) return;
            InvertRect(dc_, pixels);
            // Takes the inverted pixels out of the clip region, or a second mark over them would
            // turn them back. `saved` restores the region, so the frame and the drag line are not
            // clipped by it.
            ExcludeClipRect(dc_, pixels);
        };
        std::ranges::for_each(window_.marks.blocks(), invert);
        if (window_.marks.in_progress()) invert(*window_.marks.in_progress());
    }

    void InvertActiveFrame() const {
        const RECT interior = ActiveInterior();
        if (interior.IsEmpty()) return;
        const SavedDC saved(dc_);
        // Leaves only the rim to be inverted: 2 pixels at the left and right, 1 at the top and
        // bottom. Within a mark the rim is inverted twice and so stands out against it.
        ExcludeClipRect(dc_, interior.Inflated(-2, -1));
        InvertRect(dc_, interior);
    }

    const WksWnd& window_;
    const GridView& view_;
    HDC dc_;
    RECT area_;
    MarkRect cells_;
};

}  // namespace

CharacterMetrics MeasureCharacters(HWND grid) {
    const WindowDC dc(grid);
    // At least 1, so that no width is ever 0. The 8 stands for all digits.
    const auto width = [&](const char* text) { return std::max(GetTextExtent(dc.get(), text).cx, 1); };
    return {width("8"), width("."), width("-"), GetTextMetrics(dc.get()).height};
}

void PaintGrid(const WksWnd& window) {
    const PaintDC paint(window.grid);
    GridPainter(window, paint.get(), paint.area()).Paint();
}

// Used both to paint the line and to invalidate it, so the two always cover the same pixels.
RECT DragLine(const GridView& view, int x) { return {x, view.row_height(), x + 1, view.bottom_edge()}; }

}  // namespace varnholt::worksheet
