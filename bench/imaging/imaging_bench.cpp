/*
 * Checks the imaging library's drawing calls by time and by count. Point transformation is timed
 * against the same arithmetic written out here, while the polyline and label benchmarks run their
 * own loops and report counters whose target is zero: an allocation seen, and glyph requests made
 * after the first label. Each one starts its own rig.
 */
#include <cmath>

#include "bench/support/ratio.h"
#include "platform/kernel/fault_injection.h"
#include "tests/imaging/rig.h"

namespace varnholt::bench {
namespace {

// Point i lies at distance i from the origin, at an angle of i / 7 radians, so the points spread
// in all directions.
std::vector<WorldPoint2D> Spiral(int count) {
    std::vector<WorldPoint2D> points;
    for (int i = 0; i < count; ++i) points.push_back({i * std::cos(i / 7.F), i * std::sin(i / 7.F)});
    return points;
}

int16_t Rounded(float value) {
    // Limited before the cast, because converting a double outside the range of int16_t is
    // undefined. The cast cuts towards zero, so the half with the value's own sign rounds 2.5 to 3
    // and -2.5 to -3.
    const double limited = std::clamp<double>(value, -kMaxDeviceCoordinate, kMaxDeviceCoordinate);
    return static_cast<int16_t>(limited + std::copysign(0.5, limited));
}

// The same arithmetic without any check.
[[gnu::noinline]] void BareTransform(Matrix3D matrix, const std::vector<WorldPoint2D>& world,
                                     DevicePoint* device) {
    const auto& m = matrix.m;
    for (const WorldPoint2D& point : world) {
        const double x = point.x;
        const double y = point.y;
        // The point is the row vector (x, y, 0, 1), so row 2 of the matrix drops out. Both
        // coordinates are divided by w for the perspective.
        const double w = x * m[0][3] + y * m[1][3] + m[3][3];
        device->x = Rounded((x * m[0][0] + y * m[1][0] + m[3][0]) / w);
        device->y = Rounded((x * m[0][1] + y * m[1][1] + m[3][1]) / w);
        ++device;
    }
}

void TransformPoints(benchmark::State& state) {
    test::RecordingRig rig;
    rig.Start();
    Matrix3D matrix;
    rig.ima.IMAPerspective(&matrix, 1e5);
    rig.ima.IMARotateView(&matrix, 0.5, 1, 1e5);
    const std::vector<WorldPoint2D> world = Spiral(30000);
    std::vector<DevicePoint> device(world.size());
    MeasureRatio(
        state, 1.5,
        [&] {
            rig.ima.IMATransformPoints(&matrix, world.data(), device.data(), world.size(), kWorld2DToDevice);
        },
        [&] { BareTransform(matrix, world, device.data()); });
}
BENCHMARK(TransformPoints);

// To a processor that does nothing.
void PolylineOf100Points(benchmark::State& state) {
    test::RecordingRig rig;
    const GDC gdc = rig.Open();
    rig.recorder.records = false;
    const std::vector<WorldPoint2D> world = Spiral(100);
    // Armed after the points are built, since their own allocations would use up the fault. If it
    // is no longer armed after the loop, something in the loop allocated and the counter shows 1.
    allocation_fault.FailAfter(0);
    for ([[maybe_unused]] auto iteration : state) rig.ima.IMAPolyline2D(gdc, world.data(), world.size());
    state.counters["allocates"] = !allocation_fault.IsArmed();
    state.counters["target"] = 0;
}
BENCHMARK(PolylineOf100Points);

// The argument is the text mode. Each label has a new context, as it has when a window is painted again.
void SecondLabel(benchmark::State& state) {
    test::CountingRig rig;
    if (!rig.Start()) return state.SkipWithError("The imaging library does not start");
    const auto draw = [&ima = rig.ima, mode = state.range(0)] {
        const GDC gdc = ima.IMACreateWindowGDC(HWND{}, kNativeProcessor, 0);
        const WorldPoint2D at{10, 10};
        ima.IMASetTextMode(gdc, mode);
        ima.IMADrawText(gdc, &at, "Harbour 1207 m");
        ima.IMADestroyGDC(gdc);
    };
    // The first label is drawn outside the loop. Its requests are reported and the count set back
    // to 0, so the later counter holds just those of the loop, summed over all iterations.
    draw();
    state.counters["first_glyph_requests"] = std::exchange(rig.recorder.glyph_requests, 0);
    for ([[maybe_unused]] auto iteration : state) draw();
    state.counters["later_glyph_requests"] = rig.recorder.glyph_requests;
    state.counters["target"] = 0;
}
BENCHMARK(SecondLabel)->Arg(kOutlineTextMode)->Arg(kNoNativeText | kDefaultTextMode);

}  // namespace
}  // namespace varnholt::bench
