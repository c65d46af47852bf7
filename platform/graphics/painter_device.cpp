/*
 * Turns lines, polygons, figures and text into QPainter calls in device pixels. Coordinates pass
 * through the state's mapping first; interiors then go to Fill and outlines to Stroke or
 * StrokeLines, in that order, so that the outline lies on top. A subclass supplies the painter
 * through PainterFor and may replace StrokeLines, which gets the straight lines, while curves go
 * to Stroke directly. Mapped points share one buffer that the next mapping overwrites. A null
 * painter means that nothing is drawn, which is not reported as a failure.
 */
#include "platform/graphics/painter_device.h"

#include <cmath>

#include <QtMath>

#include "platform/graphics/qt_bridge.h"

namespace platform {
namespace {

bool HasPen(const DcState& state) { return state.pen->description.style != PS_NULL; }

bool HasBrush(const DcState& state) { return state.brush->description.style != BS_HOLLOW; }

// There must be at least one point, as the first is read unchecked.
void AddLines(QPainterPath& path, std::span<const QPoint> points) {
    path.moveTo(points.front());
    for (const QPoint point : points.subspan(1)) path.lineTo(point);
}

// The angle of the ray through a point, on the circle that the box's ellipse is stretched from.
double AngleOf(const QRectF& box, QPointF point) {
    const QPointF ray = point - box.center();
    // Multiplying each part by the box's other side undoes the stretch, and y is negated because
    // Qt's angles run anticlockwise while device y runs down. In a box 200 by 100, a ray of (100,
    // -50) gives atan2(10000, 10000), which is 45 degrees.
    return qRadiansToDegrees(std::atan2(-ray.y() * box.width(), ray.x() * box.height()));
}

QPainterPath CurveOf(const Mapping& mapping, const Figure& figure, const QRectF& box) {
    QPainterPath path;
    if (figure.kind == Figure::kEllipse) {
        path.addEllipse(box);
    } else if (figure.kind == Figure::kRoundRect) {
        const QSizeF scale = mapping.Scale();
        // The figure gives the full width and height of the corner's ellipse in logical units, and
        // Qt wants radii, hence the halving.
        path.addRoundedRect(box, std::abs(figure.first.x) * scale.width() / 2,
                            std::abs(figure.first.y) * scale.height() / 2);
    } else {
        const double start = AngleOf(box, mapping.ToDevice(figure.first));
        const double sweep = AngleOf(box, mapping.ToDevice(figure.second)) - start;
        path.moveTo(box.center());
        // The arc runs anticlockwise from the first ray to the second: from 90 to 0 degrees the
        // sweep is -90, which becomes 270. Equal angles give the whole ellipse. As the path starts
        // at the centre, arcTo adds one straight side and closing adds the other.
        path.arcTo(box, start, sweep > 0 ? sweep : sweep + 360);
        path.closeSubpath();
    }
    return path;
}

// Each piece of a run with its distance from the start, and the length of the whole.
struct PlacedText {
    std::vector<std::pair<double, QString>> pieces;
    double width = 0;
};

PlacedText Placed(const DcState& state, const TextRun& run, bool measured) {
    PlacedText placed;
    if (run.advances.empty()) {
        placed.pieces.emplace_back(0, ToQString(run.text));
        // The width stays 0 unless asked for, so a caller that aligns or fills by it must pass
        // `measured`.
        if (measured) placed.width = state.RealisedFont().Width(placed.pieces[0].second);
        return placed;
    }
    for (size_t i = 0; i < run.text.size(); ++i) {
        // With advances each byte is placed on its own, and there must be an advance for each.
        // Advances of 8 and 10 at a scale of 2 put the pieces at 0 and 16 and make the width 36.
        placed.pieces.emplace_back(placed.width, ToQString(run.text.substr(i, 1)));
        placed.width += run.advances[i] * state.mapping.Scale().width();
    }
    return placed;
}

// From the reference point to the top left corner of the text's cell.
QPointF AlignmentOffset(uint16_t alignment, double width, const TEXTMETRIC& metrics) {
    // These alignments are values of several bits, not flags: TA_CENTER is 6 and includes
    // TA_RIGHT, which is 2. The masked value is therefore compared whole.
    const int across = alignment & TA_CENTER;
    const int down = alignment & TA_BASELINE;
    return {across == TA_CENTER  ? -std::floor(width / 2)
            : across == TA_RIGHT ? -width
                                 : 0,
            down == TA_BASELINE ? -1.0 * metrics.ascent
            : down == TA_BOTTOM ? -1.0 * metrics.height
                                : 0};
}

}  // namespace

std::span<const int> DashesOf(int pen_style) {
    // The arrays are static because the caller gets a span into them. They alternate dash and gap
    // and have even lengths, as QPen's dash pattern requires.
    static constexpr int kDash[] = {18, 6};
    static constexpr int kDot[] = {3, 3};
    static constexpr int kDashDot[] = {9, 6, 3, 6};
    static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (pen_style) {
        case PS_DASH: return kDash;
        case PS_DOT: return kDot;
        case PS_DASHDOT: return kDashDot;
        case PS_DASHDOTDOT: return kDashDotDot;
        default: return {};
    }
}

std::span<const QPoint> PainterDevice::Mapped(const DcState& state, std::span<const POINT> points,
                                              bool closed) {
    // The result points into this buffer, so it must be used up before the next call.
    mapped_.clear();
    for (const POINT point : points) mapped_.push_back(state.mapping.ToDevice(point));
    if (closed) mapped_.push_back(state.mapping.ToDevice(points.front()));
    return mapped_;
}

void PainterDevice::Fill(const DcState& state, const QPainterPath& path) {
    QPainter* painter = HasBrush(state) ? PainterFor(state) : nullptr;
    if (!painter) return;
    const Brush& brush = *state.brush;
    // A hatch tile is clear between its lines, so an opaque background has to be painted beneath
    // it first.
    if (brush.description.style == BS_HATCHED && state.background_mode == OPAQUE) {
        painter->fillPath(path, ToQColor(state.background_colour));
    }
    painter->setBrushOrigin(ToQPoint(state.brush_origin));
    painter->fillPath(path,
                      brush.tile.isNull() ? QBrush(ToQColor(brush.description.colour)) : QBrush(brush.tile));
}

void PainterDevice::Stroke(const DcState& state, const QPainterPath& path) {
    QPainter* painter = HasPen(state) ? PainterFor(state) : nullptr;
    if (!painter) return;
    QPen pen(ToQColor(state.pen->description.colour), state.PenPixels(), Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    // A point stands for the pixel to its right and below.
    const QPainterPath centred = path.translated(0.5, 0.5);
    // Only a pen one pixel wide is dashed; a wider one is drawn solid. Dash lengths count in pen
    // widths, which are pixels here. The solid line in the background colour shows through the
    // gaps.
    if (const auto dashes = DashesOf(state.pen->description.style); !dashes.empty() && pen.width() == 1) {
        if (state.background_mode == OPAQUE)
            painter->strokePath(centred, QPen(ToQColor(state.background_colour)));
        // Round caps would lengthen each dash into its gaps.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({dashes.begin(), dashes.end()});
    }
    painter->strokePath(centred, pen);
}

void PainterDevice::StrokeLines(const DcState& state, std::span<const QPoint> points) {
    QPainterPath path;
    AddLines(path, points);
    Stroke(state, path);
}

bool PainterDevice::Polyline(const DcState& state, std::span<const POINT> points) {
    if (points.size() < 2) return false;
    if (HasPen(state)) StrokeLines(state, Mapped(state, points, false));
    return true;
}

bool PainterDevice::PolyPolygon(const DcState& state, std::span<const POINT> points,
                                std::span<const int> ring_sizes) {
    const auto for_each_ring = [&](const auto& use) {
        size_t start = 0;
        for (const int size : ring_sizes) {
            // An empty ring is skipped, since closing a ring reads its first point. Sizes of 4 and
            // 3 take points 0 to 3, then 4 to 6.
            if (size > 0) use(Mapped(state, points.subspan(start, size), true));
            start += size;
        }
    };
    if (HasBrush(state)) {
        QPainterPath path;
        // All rings go into one path, whose default odd-even rule leaves a ring within another as
        // a hole. Filling them one by one would paint over it.
        for_each_ring([&](std::span<const QPoint> ring) { AddLines(path, ring); });
        Fill(state, path);
    }
    if (HasPen(state)) for_each_ring([&](std::span<const QPoint> ring) { StrokeLines(state, ring); });
    return true;
}

bool PainterDevice::DrawFigure(const DcState& state, const Figure& figure) {
    const QRect pixels = state.mapping.ToDevice(figure.box);
    if (pixels.isEmpty()) return true;
    if (figure.kind == Figure::kRectangle) {
        // QRect's right and bottom are its last pixels: a box 10 wide from 0 has corners at 0 and
        // 9. The fill covers pixels 0 to 8, and the outline adds column 9.
        const QPoint corners[] = {pixels.topLeft(), pixels.topRight(), pixels.bottomRight(),
                                  pixels.bottomLeft(), pixels.topLeft()};
        QPainterPath path;
        AddLines(path, corners);
        Fill(state, path);
        if (HasPen(state)) StrokeLines(state, corners);
        return true;
    }
    const QPainterPath path = CurveOf(state.mapping, figure, QRectF(pixels).adjusted(0, 0, -1, -1));
    // Stroke shifts the outline by half a pixel, so the fill moves with it to stay centred under
    // the pen.
    Fill(state, HasPen(state) ? path.translated(0.5, 0.5) : path);
    Stroke(state, path);
    return true;
}

Qt::Orientations MirroringOf(const DcState& state, const RECT& area, const QRect& pixels) {
    // The area's own left and top may land on the far side of the pixels: if left maps to 100
    // while the pixels start at 0, the picture is mirrored horizontally.
    const QPoint corner = state.mapping.ToDevice(POINT(area.left, area.top));
    return (corner.x() != pixels.left() ? Qt::Horizontal : Qt::Orientations()) |
           (corner.y() != pixels.top() ? Qt::Vertical : Qt::Orientations());
}

bool PainterDevice::DrawText(const DcState& state, const TextRun& run) {
    const RealFont& font = state.RealisedFont();
    QPainter* painter = PainterFor(state);
    if (!painter) return true;
    const bool opaque = state.background_mode == OPAQUE;
    // The mask also matches TA_RIGHT, so the width is measured for both alignments that need it.
    const PlacedText placed = Placed(state, run, opaque || (state.text_alignment & TA_CENTER));
    const QColor background = ToQColor(state.background_colour);

    painter->save();
    // The rectangle is filled and clipped before the painter is moved and turned, because it does
    // not rotate with the text.
    if (run.options & ETO_OPAQUE) painter->fillRect(state.mapping.ToDevice(run.rect), background);
    if (run.options & ETO_CLIPPED) painter->setClipRect(state.mapping.ToDevice(run.rect), Qt::IntersectClip);
    painter->translate(state.mapping.ToDevice(run.at));
    // Escapement is in tenths of a degree anticlockwise and Qt turns clockwise, so 900 becomes
    // -90. Turning comes after the move to the reference point, which is thus the pivot, and
    // before the alignment, which then follows the slanted baseline.
    painter->rotate(state.font->description.escapement / -10.0);
    painter->translate(AlignmentOffset(state.text_alignment, placed.width, font.metrics()));
    if (opaque) painter->fillRect(QRectF(0, 0, placed.width, font.metrics().height), background);
    painter->setPen(ToQColor(state.text_colour));
    for (const auto& [distance, piece] : placed.pieces)
        font.Draw(*painter, QPointF(distance, font.metrics().ascent), piece);
    painter->restore();
    return true;
}

}  // namespace platform
