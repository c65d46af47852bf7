#include "host/drawing.h"

#include <gmock/gmock.h>

#include "host/errors.h"

namespace varnholt::test {
namespace {

TEST(HostDrawing, KeepsNoMoreThanItsMostBytes) {
    const std::vector<DrawingPoint> points(1000, {1, 2});
    PolylineRecord line;
    line.type = DR_POLYLINE;
    line.vertex_count = points.size();
    line.vertices = points.data();

    host::Drawing drawing;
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

}  // namespace
}  // namespace varnholt::test
