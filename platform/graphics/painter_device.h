// Inside the platform layer: the drawing that is the same on every device with a QPainter.
#pragma once

#include <QPainterPath>

#include "platform/graphics/device.h"

namespace platform {

// The lengths of a thin pen's dashes and gaps in pixels; none for a solid pen.
std::span<const int> DashesOf(int pen_style);

// The axes along which a bitmap stretched over the area is mirrored on the device, whose pixels it covers.
Qt::Orientations MirroringOf(const DcState& state, const RECT& area, const QRect& pixels);

class PainterDevice : public Device {
  public:
    bool Polyline(const DcState& state, std::span<const POINT> points) override;
    bool PolyPolygon(const DcState& state, std::span<const POINT> points,
                     std::span<const int> ring_sizes) override;
    bool DrawFigure(const DcState& state, const Figure& figure) override;
    bool DrawText(const DcState& state, const TextRun& run) override;

  protected:
    // In device pixels, and clipped as the state says. Null when there is nothing to draw on.
    virtual QPainter* PainterFor(const DcState& state) = 0;

    // Draws lines through device pixels with a pen that is not null.
    virtual void StrokeLines(const DcState& state, std::span<const QPoint> points);

    void Fill(const DcState& state, const QPainterPath& path);
    void Stroke(const DcState& state, const QPainterPath& path);

  private:
    std::span<const QPoint> Mapped(const DcState& state, std::span<const POINT> points, bool closed);

    std::vector<QPoint> mapped_;
};

}  // namespace platform
