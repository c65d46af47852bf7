/*
 * Turns drawing calls on handles into calls on the device behind them, which gets the context's
 * state with each. Polygons share one check of their ring sizes, the closed figures differ only in
 * the Figure they pass on, and the rectangle fills end in a blit without a source. A handle for
 * which no context is found is never dereferenced.
 */
#include "platform/graphics/drawing.h"

#include <numeric>

#include "platform/graphics/device.h"

namespace platform {
namespace {

bool DrawRings(HDC dc, std::span<const POINT> points, std::span<const int> ring_sizes) {
    DeviceContext* context = FindDeviceContext(dc);
    // Negative sizes are refused first, since one could hide another that is too large: 5 and -3
    // add up to 2 and would pass for two points. The sum is taken in 64 bits so that it cannot
    // overflow an int.
    const bool fits = std::ranges::none_of(ring_sizes, [](int size) { return size < 0; }) &&
                      std::accumulate(ring_sizes.begin(), ring_sizes.end(), int64_t{0}) <= std::ssize(points);
    return context && fits && points.size() >= 2 &&
           context->device->PolyPolygon(context->state, points, ring_sizes);
}

bool DrawFigure(HDC dc, const Figure& figure) {
    DeviceContext* context = FindDeviceContext(dc);
    return context && context->device->DrawFigure(context->state, figure);
}

}  // namespace

bool Polyline(HDC dc, std::span<const POINT> points) {
    DeviceContext* context = FindDeviceContext(dc);
    return context && context->device->Polyline(context->state, points);
}

bool Polygon(HDC dc, std::span<const POINT> points) {
    const int size = Saturate<int>(points.size());
    return DrawRings(dc, points, {&size, 1});
}

bool PolyPolygon(HDC dc, std::span<const POINT> points, std::span<const int16_t> ring_sizes) {
    // The widened copy lives until the call returns, so the span over it stays valid.
    return DrawRings(dc, points, std::vector<int>(ring_sizes.begin(), ring_sizes.end()));
}

bool Rectangle(HDC dc, const RECT& box) { return DrawFigure(dc, {Figure::kRectangle, box}); }

bool Ellipse(HDC dc, const RECT& box) { return DrawFigure(dc, {Figure::kEllipse, box}); }

bool RoundRect(HDC dc, const RECT& box, POINT corner_ellipse) {
    return DrawFigure(dc, {Figure::kRoundRect, box, corner_ellipse});
}

bool Pie(HDC dc, const RECT& box, POINT start, POINT end) {
    return DrawFigure(dc, {Figure::kPie, box, start, end});
}

bool PatBlt(HDC dc, const RECT& area, uint32_t operation) {
    DeviceContext* context = FindDeviceContext(dc);
    return context && context->device->Blit(context->state, area, nullptr, {}, operation);
}

bool BitBlt(HDC dc, const RECT& area, HDC source, POINT source_origin, uint32_t operation) {
    DeviceContext* context = FindDeviceContext(dc);
    const DeviceContext* from = FindDeviceContext(source);
    const Surface* pixels = from ? from->device->SurfaceOf(from->state) : nullptr;
    // `pixels` is tested before `from->state` is read, as it is null whenever `from` is. The
    // origin goes through the source's own mapping, while `area` is left to the destination's
    // device.
    return context && pixels &&
           context->device->Blit(context->state, area, pixels, from->state.mapping.ToDevice(source_origin),
                                 operation);
}

bool StretchDIBits(HDC dc, const RECT& area, const Dib& dib) {
    DeviceContext* context = FindDeviceContext(dc);
    const auto sizes = SizesOfDib(dib.header);
    return context && sizes && dib.bits.size() >= sizes->bits &&
           context->device->DrawDib(context->state, area, dib);
}

bool FillRect(HDC dc, const RECT& area, HBRUSH brush) {
    // PatBlt names no brush, so this one must be selected first. An empty area still fails when
    // the selection does.
    const SelectedObject selected(dc, brush);
    return selected && (area.IsEmpty() || PatBlt(dc, area, PATCOPY));
}

bool FrameRect(HDC dc, const RECT& area, HBRUSH brush) {
    // For 0, 0, 10, 5 the strips are rows 0 and 4 and columns 0 and 9. Corners are filled twice,
    // which PATCOPY allows because it ignores the destination.
    const auto [left, top, right, bottom] = area;
    return area.IsEmpty() || (FillRect(dc, {left, top, right, top + 1}, brush) &&
                              FillRect(dc, {left, bottom - 1, right, bottom}, brush) &&
                              FillRect(dc, {left, top, left + 1, bottom}, brush) &&
                              FillRect(dc, {right - 1, top, right, bottom}, brush));
}

}  // namespace platform
