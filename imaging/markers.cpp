/*
 * Draws the current marker at each point of a list. A negative symbol selects a built-in figure,
 * and zero or a positive one is a character code. Figures go through a stamp, which turns a centre
 * and a figure's own points into coordinates: in pixels where the processor and the matrix allow
 * it, otherwise through the world matrix. Characters go through the text code, with the text state
 * borrowed for the time of the call. Drawing stops at the first failure, and what is drawn by then
 * stays.
 */
#include "imaging/markers.h"

#include "imaging/coordinates.h"
#include "imaging/core/matrix.h"
#include "imaging/core/symbols.h"
#include "imaging/figures.h"
#include "imaging/lines.h"
#include "imaging/text_drawing.h"
#include "imaging/text_state.h"
#include "platform/graphics/dc.h"
#include "platform/kernel/scope_exit.h"
#include "runtime/numbers.h"

namespace varnholt::imaging {
namespace {

using WorldPoints = std::span<const WorldPoint2D>;
using Figure = std::span<const SymbolElement>;

// Lays a figure out in world coordinates, so that it turns with the matrix and needs no pixels.
class WorldStamp {
  public:
    // A figure coordinate of kSymbolReach lands half a symbol size from the centre. Under a
    // mirrored matrix the vertical step changes sign, so that the figure is not turned over with
    // the drawing.
    explicit WorldStamp(Gdc& gdc)
        : gdc_(gdc),
          across_(gdc.state.symbol_size / 2 / kSymbolReach),
          down_(IsMirrored(gdc.state.matrix) ? -across_ : across_) {}

    DevicePoint Place(WorldPoint2D centre, SymbolPoint point) const {
        return ToDevice(gdc_.state.matrix, Offset(centre, point));
    }

    // The corners stay in world coordinates here, unlike the result of Place, because DrawEllipse
    // is given the world box.
    bool Ellipse(WorldPoint2D centre, SymbolPoint first, SymbolPoint second) const {
        const auto [x0, y0] = Offset(centre, first);
        const auto [x1, y1] = Offset(centre, second);
        return DrawEllipse(gdc_, {x0, y0, x1, y1});
    }

  private:
    WorldPoint2D Offset(WorldPoint2D centre, SymbolPoint point) const {
        return {centre.x + point.x * across_, centre.y + point.y * down_};
    }

    Gdc& gdc_;
    float across_;
    float down_;
};

// Lays a figure out in pixels, so that it is symmetric and the same at every point.
class PixelStamp {
  public:
    // Reads the window and viewport extents of the mapping in force, so a stamp must be built
    // before StampInPixels replaces that mapping.
    explicit PixelStamp(Gdc& gdc) : gdc_(gdc) {
        POINT origin;
        POINT window;
        POINT viewport;
        gdc.Call(&OpEntryTable::KTOGetWindow, &origin, &window);
        gdc.Call(&OpEntryTable::KTOGetViewport, &origin, &viewport);
        reach_x_ = Reach(viewport.x, window.x, gdc.state.matrix.m[0][0]);
        reach_y_ = Reach(viewport.y, window.y, gdc.state.matrix.m[1][1]);
    }

    // A coordinate of kSymbolReach lies one whole reach from the centre and its negative equally
    // far on the other side, which keeps the figure symmetric.
    DevicePoint Place(DevicePoint centre, SymbolPoint point) const {
        return {centre.x + reach_x_ * point.x / kSymbolReach, centre.y + reach_y_ * point.y / kSymbolReach};
    }

    bool Ellipse(DevicePoint centre, SymbolPoint first, SymbolPoint second) const {
        const auto [left, top] = Place(centre, first);
        const auto [right, bottom] = Place(centre, second);
        const RECT box(left, top, right, bottom);
        return gdc_.Call(&OpEntryTable::KTOEllipse, &box);
    }

  private:
    // Half the symbol's size in pixels along one axis. With a viewport of 100, a window of 1000, a
    // scale of 2 and a symbol size of 50, it is 100 * 2 * 50 / 1000 / 2 = 5. The absolute value
    // keeps a flipped axis from turning the figure over, and an empty window gives 0 instead of a
    // division by zero.
    int Reach(int viewport, int window, double scale) const {
        if (window == 0) return 0;
        return TruncateTo<int16_t>(std::abs(viewport * scale * gdc_.state.symbol_size / window / 2));
    }

    Gdc& gdc_;
    int reach_x_;
    int reach_y_;
};

template <typename Stamp, typename Centre>
bool DrawElement(Gdc& gdc, const Stamp& stamp, Centre centre, const SymbolElement& element) {
    const std::span<const SymbolPoint> points = element.points();
    const bool hollow = element.kind == SymbolElement::kHollowEllipse;
    // Set for each element, since the one before may have left the other style.
    gdc.Call(&OpEntryTable::KTOSetBrushStyle, hollow ? kBrushHollow : kBrushSolid);
    if (hollow || element.kind == SymbolElement::kFilledEllipse)
        return stamp.Ellipse(centre, points[0], points[1]);

    // Has room for the largest element, and only the part that was filled is passed on.
    std::array<DevicePoint, SymbolElement::kMaxPoints> placed;
    std::ranges::transform(points, placed.begin(),
                           [&](SymbolPoint point) { return stamp.Place(centre, point); });
    const auto draw = element.kind == SymbolElement::kPolygon ? DrawPolygon : DrawPolyline;
    return draw(gdc, DevicePoints(placed).first(points.size()));
}

template <typename Stamp, typename Centres>
bool StampEach(Gdc& gdc, const Stamp& stamp, Centres centres, Figure figure) {
    for (const auto centre : centres) {
        for (const SymbolElement& element : figure) {
            if (!DrawElement(gdc, stamp, centre, element)) return false;
        }
    }
    return true;
}

// Changes the mapping, which the caller has saved.
bool StampInPixels(Gdc& gdc, WorldPoints points, Figure figure) {
    // The centres must become pixels while the old mapping still holds. They are converted in
    // place.
    PointBuffer centres = ToDevice(gdc.state.matrix, points);
    if (!LogToDev(gdc, centres.data(), centres.data(), points.size())) return false;
    const PixelStamp stamp(gdc);
    constexpr POINT kCorner;
    // From here on one logical unit is one pixel, and the equal origins cancel out, so the
    // converted centres can be passed as they are.
    gdc.Call(&OpEntryTable::KTOSetMapMode, MM_TEXT);
    gdc.Call(&OpEntryTable::KTOSetWindow, &kCorner, nullptr);
    gdc.Call(&OpEntryTable::KTOSetViewport, &kCorner, nullptr);
    return StampEach(gdc, stamp, centres.points(), figure);
}

bool DrawFigures(Gdc& gdc, WorldPoints points, Figure figure) {
    if (figure.empty()) return true;
    // Covers the pen and the brush as well as the mapping that StampInPixels changes.
    const SavedGdc saved(gdc);
    if (!saved) return false;
    SetSolidPen(gdc, gdc.state.text.colour);
    SetSolidBrush(gdc, gdc.state.text.colour);
    // PixelStamp calls KTOEllipse directly and takes its scale from the matrix diagonal alone, so
    // it needs that entry and a matrix that does not turn.
    if (gdc.HasPixels() && gdc.table.KTOEllipse && IsAxisAligned(gdc.state.matrix))
        return StampInPixels(gdc, points, figure);
    return StampEach(gdc, WorldStamp(gdc), points, figure);
}

bool DrawCharacters(Gdc& gdc, WorldPoints points, int16_t code) {
    GdcTextState& text = gdc.state.text;
    // Copied before the first change, and put back on each way out.
    const ScopeExit restore([&text, former = text] { text = former; });
    text.height = gdc.state.symbol_size;
    text.mode = kNoNativeText;
    text.alignment = kTextBaseline | kTextLeft;
    // The fields were written without their setters, so the font must be marked here, before
    // GetCharMetrics asks for it.
    gdc.MarkFontDirty();

    FontCharMetrics glyph;
    if (!GetCharMetrics(gdc, code, glyph)) return false;
    // A glyph without a positive advance counts as drawn. Written this way, the test also catches
    // a NaN.
    if (!(glyph.advance > 0)) return true;
    // Puts the centre of the black box on the point. With an origin of 1 and a width of 6, dx is
    // -4 and the box runs from -3 to 3. With a top 8 above the baseline and a height of 10, the
    // baseline goes 3 below the point.
    const float dx = -glyph.black_box_width / 2 - glyph.origin_x;
    const float down = glyph.origin_y - glyph.black_box_height / 2;
    const float dy = IsMirrored(gdc.state.matrix) ? -down : down;
    const char character[] = {static_cast<char>(code), '\0'};
    return std::ranges::all_of(
        points, [&](WorldPoint2D point) { return DrawText2D(gdc, {point.x + dx, point.y + dy}, character); });
}

}  // namespace

// Accepts -kMaxSymbol to kMaxSymbol. A refused value leaves the current symbol in place.
bool SetSymbol(Gdc& gdc, int16_t symbol) {
    if (std::abs(symbol) > kMaxSymbol) return FailInternally("marker");
    gdc.state.symbol = symbol;
    return true;
}

// Figures are counted from -1, so that -1 gives index 0 and -3 gives index 2.
bool DrawSymbols(Gdc& gdc, WorldPoints points) {
    const int16_t symbol = gdc.state.symbol;
    if (points.empty()) return true;
    return symbol < 0 ? DrawFigures(gdc, points, SymbolElements(-symbol - 1))
                      : DrawCharacters(gdc, points, symbol);
}

}  // namespace varnholt::imaging
