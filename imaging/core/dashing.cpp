/*
 * Walks a polyline along its length and cuts it wherever an element of the dash pattern ends.
 * Dasher gathers the points of the current dash in one buffer and passes them to the sink when the
 * element is used up. It advances the caller's DashPhase as it goes, so a following polyline can
 * carry the pattern on. ScaledPattern prepares the lengths and turns away patterns that would not
 * advance.
 */
#include "imaging/core/dashing.h"

#include <cmath>

namespace varnholt::imaging {
namespace {

constexpr float kNegligibleLength = 1e-5F;

// The longest element of such a pattern still moves a float position along the longest segment there is.
constexpr float kShortestPattern = 0.25F;

class Dasher {
  public:
    // A dash holds each point once at most, and the last one twice.
    Dasher(size_t point_count, const DashPattern& pattern, DashPhase& phase, const DashSink& draw)
        : dash_(point_count + 1), pattern_(pattern), phase_(phase), draw_(draw) {}

    bool Run(DevicePoints points) {
        Extend(points.front());
        for (size_t i = 1; i < points.size(); ++i) {
            if (!Segment(points[i - 1], points[i])) return false;
        }
        // The dash may have begun at the last point, and needs two.
        Extend(points.back());
        return DrawDash();
    }

  private:
    bool Segment(DevicePoint from, DevicePoint to) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float length = std::sqrt(double{dx} * dx + double{dy} * dy);
        float position = phase_.remaining;
        // The step is added after NextElement, so it is the new element's length. With lengths 3
        // and 2 and 3 remaining, a segment of length 10 is cut at 3, 5 and 8. A segment of length
        // 0 never enters the loop, so nothing is divided by 0.
        for (; position < length; position += pattern_.lengths[phase_.element]) {
            const DevicePoint boundary(from.x + static_cast<int>(dx / length * position),
                                       from.y + static_cast<int>(dy / length * position));
            Extend(boundary);
            if (!NextElement(boundary)) return false;
        }
        phase_.remaining = position - length;
        Extend(to);
        // An element that ends practically at the segment's end is closed here, and the next
        // segment starts with a full length.
        if (phase_.remaining >= kNegligibleLength) return true;
        const bool drawn = NextElement(to);
        phase_.remaining = pattern_.lengths[phase_.element];
        return drawn;
    }

    bool NextElement(DevicePoint at) {
        // The old dash must be drawn before the pen changes; extending afterwards makes the
        // boundary the first point of a new dash.
        const bool drawn = DrawDash();
        phase_.pen_down = !phase_.pen_down;
        phase_.element = (phase_.element + 1) % pattern_.count;
        Extend(at);
        return drawn;
    }

    void Extend(DevicePoint to) {
        if (phase_.pen_down) dash_.data()[size_++] = to;
    }

    // The count is reset for the next dash, which overwrites the same buffer, so the sink may use
    // the points only during its call.
    bool DrawDash() { return !phase_.pen_down || draw_(dash_.points().first(std::exchange(size_, 0))); }

    PointBuffer dash_;
    size_t size_ = 0;
    const DashPattern& pattern_;
    DashPhase& phase_;
    const DashSink& draw_;
};

}  // namespace

std::optional<DashPattern> ScaledPattern(const LineStyleDef& style, float unit) {
    DashPattern pattern{style.count};
    float total = 0;
    for (int i = 0; i < style.count; ++i) {
        if (style.lengths[i] < 0) return std::nullopt;
        pattern.lengths[i] = style.lengths[i] * unit;
        total += pattern.lengths[i];
    }
    // A NaN length passes the sign test but is caught in the total. An empty pattern totals 0 and
    // is refused too, which keeps NextElement from taking a remainder by 0.
    if (!std::isfinite(total) || total < kShortestPattern) return std::nullopt;
    return pattern;
}

bool DashPolyline(DevicePoints points, const DashPattern& pattern, DashPhase& phase, const DashSink& draw) {
    return Dasher(points.size(), pattern, phase, draw).Run(points);
}

}  // namespace varnholt::imaging
