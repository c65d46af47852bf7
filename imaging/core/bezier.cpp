#include "imaging/core/bezier.h"

namespace varnholt::imaging {
namespace {

constexpr int kDepth = 4;
static_assert(kSegmentsPerPiece == 1 << kDepth);

DevicePoint Middle(DevicePoint a, DevicePoint b) { return {(a.x + b.x) >> 1, (a.y + b.y) >> 1}; }

// Writes the points after `p0`.
DevicePoint* SubdivideBezier(DevicePoint p0, DevicePoint p1, DevicePoint p2, DevicePoint p3, int depth,
                             DevicePoint* out) {
    if (depth == 0) {
        *out = p3;
        return out + 1;
    }
    const DevicePoint m01 = Middle(p0, p1);
    const DevicePoint m12 = Middle(p1, p2);
    const DevicePoint m23 = Middle(p2, p3);
    const DevicePoint m012 = Middle(m01, m12);
    const DevicePoint m123 = Middle(m12, m23);
    const DevicePoint middle = Middle(m012, m123);
    out = SubdivideBezier(p0, m01, m012, middle, depth - 1, out);
    return SubdivideBezier(middle, m123, m23, p3, depth - 1, out);
}

}  // namespace

DevicePoint* FlattenBezier(DevicePoints chain, DevicePoint* out) {
    *out++ = chain.front();
    for (; chain.size() > kPointsPerPiece; chain = chain.subspan(kPointsPerPiece))
        out = SubdivideBezier(chain[0], chain[1], chain[2], chain[3], kDepth, out);
    return out;
}

}  // namespace varnholt::imaging
