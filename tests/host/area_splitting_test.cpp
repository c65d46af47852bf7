/*
 * Splits a finely drawn ring with a hole and checks that the pieces stay within the point limit
 * and add up to the same area.
 */
#include "host/area_splitting.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace varnholt::host {
namespace {

PageRing Circle(float radius, int points, int direction) {
    PageRing ring;
    for (int i = 0; i < points; ++i) {
        const float angle = direction * 2 * std::numbers::pi_v<float> * i / points;
        ring.push_back({500 + radius * std::cos(angle), 500 + radius * std::sin(angle)});
    }
    return ring;
}

// The shoelace formula: a ring that runs the other way counts as negative, so a hole subtracts
// itself.
double SignedArea(const PageArea& area) {
    double twice = 0;
    for (const PageRing& ring : area) {
        for (size_t i = 0; i < ring.size(); ++i) {
            const WorldPoint2D next = ring[(i + 1) % ring.size()];
            // Widened before multiplying, as float products would lose digits that the sum needs.
            twice += double{ring[i].x} * next.y - double{next.x} * ring[i].y;
        }
    }
    return twice / 2;
}

TEST(SplitArea, CoversTheSameGroundWithSmallPieces) {
    const PageArea ring_with_hole = {Circle(400, 5000, 1), Circle(150, 3000, -1)};
    double covered = 0;
    for (const PageArea& piece : SplitArea(ring_with_hole, 500)) {
        EXPECT_LE(PointCount(piece), 500U);
        covered += SignedArea(piece);
    }
    EXPECT_NEAR(covered, SignedArea(ring_with_hole), 1);
}

}  // namespace
}  // namespace varnholt::host
