/*
 * Checks two limits on what host::Drawing keeps as polylines are added: the byte budget in
 * most_bytes and the heap cost of short lines. One test adds the same long line until Add throws.
 * The other adds many two-point lines, measures the heap around them and reads shapes, styles and
 * extents back.
 */
#include "host/drawing.h"

#include <malloc.h>

#include <gmock/gmock.h>

#include "host/errors.h"
#include "tests/support/sanitizers.h"

namespace varnholt::test {
namespace {

TEST(HostDrawing, KeepsNoMoreThanItsMostBytes) {
    const std::vector<DrawingPoint> points(1000, {1, 2});
    PolylineRecord line;
    line.type = DR_POLYLINE;
    line.vertex_count = points.size();
    line.vertices = points.data();

    host::Drawing drawing;
    // Room for the points of exactly 100 lines. What is counted besides the points must keep the
    // hundredth out, so kept ends between 91 and 99, and the Add that throws must leave objects as
    // it was.
    drawing.most_bytes = 100 * points.size() * sizeof(DrawingPoint);
    size_t kept = 0;
    try {
        for (; kept < 1000; ++kept) drawing.Add(line);
    } catch (const host::HostError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("larger than tessary keeps"));
    }
    EXPECT_EQ(drawing.objects.size(), kept);
    EXPECT_THAT(kept, testing::AllOf(testing::Gt(90), testing::Lt(100)));
    EXPECT_LE(drawing.bytes, drawing.most_bytes);
}

// The address sanitizer puts its own allocator in place of malloc, so mallinfo2 tells nothing
// there; the other checks still run.
constexpr bool kCountsMemory = !kAddressSanitized;

// A plain drawing may have millions of such lines, in a few colours.
TEST(HostDrawing, KeepsATwoPointLineInLittleMoreThanItsPoints) {
    constexpr int kLines = 200'000;
    std::vector<DrawingPoint> points;
    for (int i = 0; i < 2 * kLines; ++i) points.push_back({i * 0.5, -i * 0.25});
    PolylineRecord line;
    line.type = DR_POLYLINE;
    line.flags = DRF_LINEATTR;
    line.vertex_count = 2;

    // Read after points is filled, so that the difference leaves out the test's own points.
    const size_t before = mallinfo2().uordblks;
    host::Drawing drawing;
    for (int i = 0; i < kLines; ++i) {
        line.vertices = &points[2 * i];
        line.line.colour = {.red = static_cast<uint8_t>(i % 3)};
        drawing.Add(line);
    }
    const size_t used = mallinfo2().uordblks - before;
    if (kCountsMemory) {
        EXPECT_LT(used / kLines, 2 * sizeof(DrawingPoint) + 32);
    }

    ASSERT_EQ(drawing.objects.size(), kLines);
    EXPECT_EQ(drawing.styles.size(), 3);
    // Both ends, and 65,535, the largest index that 16 bits hold.
    for (const int i : {0, 1, 65'535, kLines - 1}) {
        const host::Drawing::Object& object = drawing.objects[i];
        EXPECT_THAT(std::get<host::Drawing::Line>(drawing.ShapeOf(object)).points,
                    testing::ElementsAre(points[2 * i], points[2 * i + 1]));
        EXPECT_EQ(drawing.StyleOf(object).line.colour.red, i % 3);
    }
    EXPECT_EQ(drawing.extents.max_x, points.back().x);
}

}  // namespace
}  // namespace varnholt::test
