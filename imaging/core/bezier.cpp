#include "imaging/core/bezier.h"

namespace varnholt::imaging {
namespace {

constexpr int kDepth = 4;
static_assert(kSegmentsPerPiece == 1 << kDepth);

// Each level halves three times, so with these fraction bits every point of the subdivision is exact, and
// only the points that are written are rounded. Rounding at every level would pull a curve up and to the
// left.
constexpr int kFractionBits = 3 * kDepth;

struct ExactPoint {
    int64_t x;
    int64_t y;
};

ExactPoint Exact(DevicePoint point) {
    return {int64_t{point.x} * (int64_t{1} << kFractionBits),
            int64_t{point.y} * (int64_t{1} << kFractionBits)};
}

// Half-way points round up; the fraction bits leave nothing to round on the way.
DevicePoint Rounded(ExactPoint point) {
    constexpr int64_t kHalf = int64_t{1} << (kFractionBits - 1);
    return {static_cast<int>((point.x + kHalf) >> kFractionBits),
            static_cast<int>((point.y + kHalf) >> kFractionBits)};
}

ExactPoint Middle(ExactPoint a, ExactPoint b) { return {(a.x + b.x) >> 1, (a.y + b.y) >> 1}; }

// Writes the points after `p0`.
DevicePoint* SubdivideBezier(ExactPoint p0, ExactPoint p1, ExactPoint p2, ExactPoint p3, int depth,
                             DevicePoint* out) {
    if (depth == 0) {
        *out = Rounded(p3);
        return out + 1;
    }
    const ExactPoint m01 = Middle(p0, p1);
    const ExactPoint m12 = Middle(p1, p2);
    const ExactPoint m23 = Middle(p2, p3);
    const ExactPoint m012 = Middle(m01, m12);
    const ExactPoint m123 = Middle(m12, m23);
    const ExactPoint middle = Middle(m012, m123);
    out = SubdivideBezier(p0, m01, m012, middle, depth - 1, out);
    return SubdivideBezier(middle, m123, m23, p3, depth - 1, out);
}

}  // namespace

DevicePoint* FlattenBezier(DevicePoints chain, DevicePoint* out) {
    *out++ = chain.front();
    for (; chain.size() > kPointsPerPiece; chain = chain.subspan(kPointsPerPiece)) {
        out =
            SubdivideBezier(Exact(chain[0]), Exact(chain[1]), Exact(chain[2]), Exact(chain[3]), kDepth, out);
    }
    return out;
}

}  // namespace varnholt::imaging
