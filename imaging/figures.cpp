/*
 * Draws filled shapes on a context and answers whether that worked. Shapes in world units go
 * through the context's matrix to device points. An ellipse, rounded rectangle or pie that the
 * processor can't draw itself is flattened to a closed outline, and it reaches DrawPolygon as a
 * rectangle does. There a custom line style splits the work: the processor fills with a null pen,
 * and the outline is drawn as polylines so that it can be dashed.
 */
#include "imaging/figures.h"

#include "imaging/coordinates.h"
#include "imaging/core/matrix.h"
#include "imaging/core/shapes.h"
#include "imaging/lines.h"
#include "platform/graphics/objects.h"
#include "runtime/numbers.h"

namespace varnholt::imaging {
namespace {

constexpr char kModule[] = "solid";

bool SendPolygon(const Gdc& gdc, DevicePoints points) {
    return gdc.Call(&OpEntryTable::KTOPolygon, points.data(), points.size());
}

// The pen style is part of the context's state, so it is read first and put back whether or not
// the fill worked. GetPenStyle gives the custom style if there is one, which matters because
// setting PS_NULL clears it from the state.
bool FillWithoutOutline(Gdc& gdc, DevicePoints points) {
    // A hollow brush leaves nothing to fill, which counts as success.
    if (gdc.Call(&OpEntryTable::KTOGetBrushStyle) == kBrushHollow) return true;
    const int16_t style = GetPenStyle(gdc);
    SetPenStyle(gdc, PS_NULL);
    const bool filled = SendPolygon(gdc, points);
    SetPenStyle(gdc, style);
    return filled;
}

// A polygon closes itself but a polyline does not, so the last side is added unless the points
// already end where they began. It starts at the end of the first polyline, which lets a dash
// pattern run on round the corner.
bool DrawOutline(Gdc& gdc, DevicePoints points) {
    if (!DrawPolyline(gdc, points)) return false;
    if (points.empty() || points.front() == points.back()) return true;
    return DrawPolyline(gdc, std::array{points.back(), points.front()});
}

// The processor's box entries take two corners and use its own pen, so they can't show a rotated
// shape or a custom line style. The slot is tested first because a processor may leave it null.
template <typename Slot>
bool ProcessorDraws(const Gdc& gdc, Slot slot) {
    return gdc.table.*slot && !gdc.state.custom_line_style && IsAxisAligned(gdc.state.matrix);
}

// The corners are not sorted: a matrix that flips an axis gives a box whose left exceeds its
// right, or its top its bottom.
RECT DeviceBox(const Gdc& gdc, const WorldBox& box) {
    const DevicePoint first = ToDevice(gdc.state.matrix, WorldPoint2D{box.x0, box.y0});
    const DevicePoint second = ToDevice(gdc.state.matrix, WorldPoint2D{box.x1, box.y1});
    return {first.x, first.y, second.x, second.y};
}

}  // namespace

void SetSolidBrush(Gdc& gdc, COLORREF colour) {
    gdc.Call(&OpEntryTable::KTOSetBrushColor, colour);
    gdc.Call(&OpEntryTable::KTOSetBrushStyle, kBrushSolid);
}

bool DrawPolygon(Gdc& gdc, DevicePoints points) {
    if (!gdc.state.custom_line_style) return SendPolygon(gdc, points);
    const bool filled = FillWithoutOutline(gdc, points);
    // The outline comes first in the condition so that it is drawn even when the fill has failed.
    return DrawOutline(gdc, points) && filled;
}

bool DrawBezierPolygon(Gdc& gdc, DevicePoints chain) {
    const size_t pieces = PieceCount(chain.size());
    // The whole pieces are drawn all the same.
    if (chain.size() != ChainSize(pieces)) FailInternally(kModule);
    if (chain.empty()) return false;
    // Checked before the buffer for the flattened outline is made.
    if (chain.size() / kPointsPerPiece > kMaxBezierPolygonPieces) return Fail(kModule, kTooManyPoints);
    PointBuffer outline(FlattenedSize(pieces));
    FlattenBezier(chain, outline.data());
    return DrawPolygon(gdc, outline.points());
}

template <typename Point>
bool DrawPolyPolygon(Gdc& gdc, const Point* points, const int16_t* ring_sizes, int16_t rings) {
    if (!points || !ring_sizes || rings < 0) return FailInternally(kModule);
    size_t total = 0;
    for (const int16_t size : std::span(ring_sizes, rings)) {
        if (size < 0) return FailInternally(kModule);
        // The sizes alone decide how many points are read: rings of 4 and 3 need 7 points from the
        // caller.
        total += size;
    }
    if (total > kMaxPolyPolygonPoints) return Fail(kModule, kTooManyPoints);
    PointBuffer device = ToDevice(gdc.state.matrix, std::span(points, total));
    return gdc.Call(&OpEntryTable::KTOPolyPolygon, device.data(), ring_sizes, rings);
}

template bool DrawPolyPolygon(Gdc&, const WorldPoint2D*, const int16_t*, int16_t);
template bool DrawPolyPolygon(Gdc&, const WorldPoint3D*, const int16_t*, int16_t);

bool DrawRectangle(Gdc& gdc, const WorldBox& box) {
    const auto corner = [&](float x, float y) { return ToDevice(gdc.state.matrix, WorldPoint2D{x, y}); };
    const DevicePoint first = corner(box.x0, box.y0);
    return DrawPolygon(gdc, std::array{first, corner(box.x1, box.y0), corner(box.x1, box.y1),
                                       corner(box.x0, box.y1), first});
}

bool DrawEllipse(Gdc& gdc, const WorldBox& box) {
    if (ProcessorDraws(gdc, &OpEntryTable::KTOEllipse)) {
        const RECT device = DeviceBox(gdc, box);
        return gdc.Call(&OpEntryTable::KTOEllipse, &device);
    }
    return DrawBezierPolygon(gdc, ToDevice(gdc.state.matrix, EllipseChain(box)).points());
}

bool DrawRoundRect(Gdc& gdc, const WorldBox& box, const WorldPoint2D& radii) {
    const Matrix3D& matrix = gdc.state.matrix;
    if (ProcessorDraws(gdc, &OpEntryTable::KTORoundRect)) {
        const RECT device = DeviceBox(gdc, box);
        // Half is added before the fraction is cut off, so a positive radius is rounded to the
        // nearest unit: 5 at a scale of 1.5 is 7.5, and becomes 8.
        const POINT corner(TruncateTo<int16_t>(matrix.m[0][0] * radii.x + 0.5),
                           TruncateTo<int16_t>(matrix.m[1][1] * radii.y + 0.5));
        return gdc.Call(&OpEntryTable::KTORoundRect, &device, &corner);
    }
    // Holds the flattened corners and one closing point. Each arc is written where the one before
    // it ended, and the straight sides arise from joining one arc's end to the next one's start.
    std::array<DevicePoint, kQuarters * FlattenedSize(1) + 1> outline;
    DevicePoint* end = outline.data();
    for (const CornerArc& arc : RoundRectCorners(box, radii))
        end = FlattenBezier(ToDevice(matrix, arc).points(), end);
    *end = outline.front();
    return DrawPolygon(gdc, outline);
}

bool DrawPie(Gdc& gdc, const WorldBox& box, const WorldPoint2D& start, const WorldPoint2D& end) {
    const Matrix3D& matrix = gdc.state.matrix;
    if (ProcessorDraws(gdc, &OpEntryTable::KTOPie)) {
        const RECT device = DeviceBox(gdc, box);
        const DevicePoint from = ToDevice(matrix, start);
        const DevicePoint to = ToDevice(matrix, end);
        return gdc.Call(&OpEntryTable::KTOPie, &device, &from, &to);
    }
    const std::optional<Wedge> wedge = PieWedge(box, start, end);
    if (!wedge) return FailInternally(kModule);
    // The two extra points are the centre, at the start and again after the arc. A wedge may have
    // fewer pieces than a full turn, so only the part up to the second centre is drawn, not the
    // whole array.
    std::array<DevicePoint, FlattenedSize(kQuarters) + 2> outline{ToDevice(matrix, wedge->centre)};
    PointBuffer arc = ToDevice(matrix, std::span(wedge->arc).first(ChainSize(wedge->pieces)));
    DevicePoint* last = FlattenBezier(arc.points(), &outline[1]);
    *last = outline.front();
    return DrawPolygon(gdc, {outline.data(), last + 1});
}

}  // namespace varnholt::imaging
