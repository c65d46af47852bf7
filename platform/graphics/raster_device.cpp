/*
 * Draws into a Surface held in memory, either the device's own or that of the bitmap in the state.
 * Thin lines, blits and device-independent bitmaps are written straight to its pixels, while wide
 * lines and everything else inherited go through the surface's painter. Coordinates count logical
 * pixels, each of which is a block of scale by scale pixels in the image, so indexes into the
 * image are multiplied by the scale. Code that writes directly must apply the surface's bounds and
 * the state's clip itself.
 */
#include "platform/graphics/raster_device.h"

#include <cstdlib>
#include <numeric>

#include <QGuiApplication>
#include <QScreen>

#include "platform/graphics/dib_image.h"
#include "platform/graphics/qt_bridge.h"

namespace platform {
namespace {

constexpr int kDotsPerInch = 96;
constexpr QRgb kOpaque = 0xFF000000;

QSize ScreenSize() {
    EnsureApplication();
    return QGuiApplication::primaryScreen()->size();
}

// Lines of one pixel. No setting of QPainter always draws a line's first pixel and leaves out its last.
class ThinLines {
  public:
    // Bounds are in logical pixels and the row length in image pixels. The region is kept only for
    // a clip of several rectangles; for a single one the bounds test is enough.
    ThinLines(Surface& surface, const DcState& state)
        : pixels_(surface.Pixels()),
          row_length_(surface.image().width()),
          scale_(surface.scale()),
          bounds_(QRect({}, surface.size()) &
                  (state.clip ? state.clip->boundingRect() : QRect({}, surface.size()))),
          region_(state.clip && state.clip->rectCount() > 1 ? &*state.clip : nullptr),
          colour_(ToQColor(state.pen->description.colour).rgb()),
          gap_colour_(ToQColor(state.background_colour).rgb()),
          fills_gaps_(state.background_mode == OPAQUE),
          dashes_(DashesOf(state.pen->description.style)),
          period_(std::reduce(dashes_.begin(), dashes_.end())) {}

    // Walks along the longer axis, so that each step moves at most one pixel sideways. Steep lines
    // are transposed going in and swapped back when plotted.
    void Draw(QPoint from, QPoint to) {
        if (std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y())) {
            Walk(from, to, bounds_.left(), bounds_.right(),
                 [](int along, int across) { return QPoint(along, across); });
        } else {
            Walk(from.transposed(), to.transposed(), bounds_.top(), bounds_.bottom(),
                 [](int along, int across) { return QPoint(across, along); });
        }
    }

  private:
    // Steps along x, over just the part of the line that lies between `low` and `high`.
    template <typename ToPixel>
    void Walk(QPoint from, QPoint to, int low, int high, ToPixel to_pixel) {
        const int64_t length = std::abs(to.x() - from.x());
        const int64_t rise = std::abs(to.y() - from.y());
        const int step = to.x() > from.x() ? 1 : -1;
        const int side_step = to.y() > from.y() ? 1 : -1;
        const int64_t first = std::max(0, step > 0 ? low - from.x() : from.x() - high);
        // Steps run from `first` up to but not including `end`, so the pixel at `to` is never
        // plotted. For a line from -5 to 10 with `low` at 0, the first step is 5.
        const int64_t end = std::min<int64_t>(length, (step > 0 ? high - from.x() : from.x() - low) + 1);
        // The error counts in units of 1 / (2 * length) of a pixel and starts at one half, for
        // rounding. This jumps to where stepping would have arrived: with length 10, rise 4 and 5
        // steps skipped it is 50, which makes 2 side steps and leaves 10.
        int64_t error = length + 2 * rise * first;
        int across = from.y();
        // A line of no length never gets past this test, which keeps the division from being by
        // zero.
        if (first > 0 && first < end) {
            across += side_step * static_cast<int>(error / (2 * length));
            error %= 2 * length;
        }
        for (int64_t i = first; i < end; ++i) {
            Plot(to_pixel(from.x() + step * static_cast<int>(i), across), travelled_ + i);
            error += 2 * rise;
            if (error >= 2 * length) {
                error -= 2 * length;
                across += side_step;
            }
        }
        // The full length counts, clipped steps included, so that dashes run on around corners and
        // do not shift with the clip.
        travelled_ += length;
    }

    bool IsInGap(int64_t distance) const {
        bool gap = false;
        distance %= period_;
        // Entries alternate dash and gap. With {18, 6}, distance 45 wraps to 21; taking off the
        // dash leaves 3, which lies in the gap. The wrap also ends the loop within the array, and
        // needs a period that is not 0.
        for (auto dash = dashes_.begin(); distance >= *dash; distance -= *dash++) gap = !gap;
        return gap;
    }

    void Plot(QPoint at, int64_t distance) {
        // Walk clips only along the line's main axis, so the other axis is checked here.
        if (at.x() < bounds_.left() || at.x() > bounds_.right() || at.y() < bounds_.top() ||
            at.y() > bounds_.bottom())
            return;
        if (region_ && !region_->contains(at)) return;
        const bool in_gap = period_ != 0 && IsInGap(distance);
        if (in_gap && !fills_gaps_) return;
        const QRgb colour = in_gap ? gap_colour_ : colour_;
        // Row and column are both scaled: at scale 2 with rows of 100, the point (3, 1) gives
        // index 206, which is row 2, column 6.
        QRgb* pixel = pixels_ + (at.y() * row_length_ + at.x()) * scale_;
        if (scale_ == 1) {
            *pixel = colour;
            return;
        }
        for (int row = 0; row < scale_; ++row) std::fill_n(pixel + row * row_length_, scale_, colour);
    }

    QRgb* pixels_;
    ptrdiff_t row_length_;
    int scale_;
    QRect bounds_;
    const QRegion* region_;
    QRgb colour_;
    QRgb gap_colour_;
    bool fills_gaps_;
    std::span<const int> dashes_;
    int period_;
    int64_t travelled_ = 0;
};

QRgb Combine(uint8_t table, QRgb brush, QRgb source, QRgb destination) {
    QRgb result = 0;
    // Each set bit of the table admits one combination of inputs, its number having 4 for brush, 2
    // for source and 1 for destination. SRCCOPY's table 0xCC has bits 2, 3, 6 and 7, exactly those
    // with the source set, so the result is the source.
    for (int term = 0; term < 8; ++term) {
        if (!(table >> term & 1)) continue;
        result |= (term & 4 ? brush : ~brush) & (term & 2 ? source : ~source) &
                  (term & 1 ? destination : ~destination);
    }
    // Inverted inputs spoil the alpha bits, so they are set again.
    return result | kOpaque;
}

QRgb BrushPixel(const DcState& state, QPoint at) {
    const QImage& tile = state.brush->tile;
    // The remainder of a negative number is negative in C++, so the period is added: -1 in a tile
    // of 8 becomes 7.
    const auto wrapped = [](int value, int period) { return (value % period + period) % period; };
    at -= ToQPoint(state.brush_origin);
    const QRgb pixel = tile.pixel(wrapped(at.x(), tile.width()), wrapped(at.y(), tile.height()));
    return qAlpha(pixel) == 0 ? ToQColor(state.background_colour).rgb() : pixel;
}

// `source` covers the blit's area, which starts at `origin`, with one pixel for each that the libraries
// count.
void CombineRect(Surface& surface, const DcState& state, const QRect& rect, const QImage& source,
                 QPoint origin, uint32_t operation) {
    const int scale = surface.scale();
    const bool is_plain = state.brush->tile.isNull();
    const QRgb plain = ToQColor(state.brush->description.colour).rgb();
    QRgb* const pixels = surface.Pixels();
    for (int y = rect.top() * scale; y < (rect.bottom() + 1) * scale; ++y) {
        const std::span row(pixels + ptrdiff_t{y} * surface.image().width() + rect.left() * scale,
                            rect.width() * scale);
        if (operation == PATCOPY && is_plain) {
            std::ranges::fill(row, plain);
        } else if (operation == DSTINVERT) {
            // Flips the colour bits and leaves alpha alone.
            for (QRgb& pixel : row) pixel ^= ~kOpaque;
        } else {
            for (int x = 0; x < std::ssize(row); ++x) {
                // Dividing by the scale gives every image pixel of a block the same brush and
                // source pixel; the destination is read at full resolution.
                const QPoint at(rect.left() + x / scale, y / scale);
                row[x] = Combine(operation >> 16, is_plain ? plain : BrushPixel(state, at),
                                 source.isNull() ? 0 : source.pixel(at - origin), row[x]);
            }
        }
    }
}

}  // namespace

int RasterDevice::Capability(int index) const {
    constexpr int kTenthsOfMillimetrePerInch = 254;
    switch (index) {
        case TECHNOLOGY: return DT_RASDISPLAY;
        // A width of 1920 gives 1920 * 254 / 960 = 508 millimetres.
        case HORZSIZE: return MulDiv(ScreenSize().width(), kTenthsOfMillimetrePerInch, kDotsPerInch * 10);
        case VERTSIZE: return MulDiv(ScreenSize().height(), kTenthsOfMillimetrePerInch, kDotsPerInch * 10);
        case HORZRES: return ScreenSize().width();
        case VERTRES: return ScreenSize().height();
        case LOGPIXELSX:
        case LOGPIXELSY: return kDotsPerInch;
        default: return FullColourCapability(index);
    }
}

// The device's own surface wins over the state's bitmap. Null when there is neither, so callers
// must check.
Surface* RasterDevice::SurfaceOf(const DcState& state) const {
    if (surface_) return surface_.get();
    return state.bitmap ? state.bitmap->surface.get() : nullptr;
}

QPainter* RasterDevice::PainterFor(const DcState& state) {
    Surface* surface = SurfaceOf(state);
    return surface ? &surface->Painter(state.clip) : nullptr;
}

void RasterDevice::StrokeLines(const DcState& state, std::span<const QPoint> points) {
    Surface* surface = SurfaceOf(state);
    if (!surface || state.PenPixels() > 1) return PainterDevice::StrokeLines(state, points);
    ThinLines lines(*surface, state);
    // One ThinLines serves all segments to carry the dash pattern on. Each segment omits its last
    // pixel, which the next draws as its first, so a closed ring is complete and an open line
    // lacks its end point.
    for (size_t i = 1; i < points.size(); ++i) lines.Draw(points[i - 1], points[i]);
}

bool RasterDevice::Blit(const DcState& state, const RECT& area, const Surface* source, QPoint source_origin,
                        uint32_t operation) {
    Surface* surface = SurfaceOf(state);
    if (!surface || (operation == PATCOPY && state.brush->description.style == BS_HOLLOW)) return true;
    const QRect target = state.mapping.ToDevice(area);
    QRect visible = target & QRect({}, surface->size());
    QImage copied;
    if (source) {
        const QPoint shift = source_origin - target.topLeft();
        // The shift leads from target to source coordinates, so the source's extent is moved back
        // by it. A target at (10, 10) reading from (0, 0) has a shift of (-10, -10), and the
        // source then covers the target from (10, 10) on.
        visible &= QRect(-shift, source->size());
        if (visible.isEmpty()) return true;
        copied = source->Copy(visible.translated(shift));
    }
    for (const QRect& rect : state.clip ? *state.clip& visible : QRegion(visible)) {
        // The copied image begins at the visible area's corner, not the target's, and is indexed
        // from there.
        CombineRect(*surface, state, rect, copied, visible.topLeft(), operation);
    }
    return true;
}

// The painter would hand a stretched or clipped picture to threads of its own, so the pixels are written
// here, at the surface's own resolution, and only those that show.
bool RasterDevice::DrawDib(const DcState& state, const RECT& area, const Dib& dib) {
    Surface* surface = SurfaceOf(state);
    const QRect pixels = state.mapping.ToDevice(area);
    if (!surface || pixels.isEmpty()) return true;
    const QRegion shown = QRegion(pixels & QRect({}, surface->size())) & state.clip.value_or(QRegion(pixels));
    if (shown.isEmpty()) return true;
    const int scale = surface->scale();
    const QRect bounds = shown.boundingRect();
    // Scaling is reckoned for the whole target and only the shown part is produced, so clipping
    // does not change the picture. A target starting at -10, shown from 0 at scale 2, begins 20
    // pixels into it.
    const QImage image = ResampledDib(dib, pixels.size() * scale,
                                      {(bounds.topLeft() - pixels.topLeft()) * scale, bounds.size() * scale},
                                      MirroringOf(state, area, pixels));
    QRgb* const destination = surface->Pixels();
    const ptrdiff_t row_length = surface->image().width();
    for (const QRect& rect : shown) {
        for (int y = rect.top() * scale; y < (rect.bottom() + 1) * scale; ++y) {
            // The image holds just the bounds of what is shown, so its rows and columns count from
            // there, while the destination's count from the surface's corner.
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y - bounds.top() * scale));
            std::copy_n(row + (rect.left() - bounds.left()) * scale, rect.width() * scale,
                        destination + y * row_length + rect.left() * scale);
        }
    }
    return true;
}

}  // namespace platform
