/*
 * Checks how matrices are composed, applied to points, inverted and stacked. Points are row
 * vectors, so the translation sits in the last row, and "after" multiplies the new matrix on the
 * right while "before" puts it on the left. Most expectations are exact device points, found by
 * sending a known point through Map; the plane matrices and the inverse are compared element by
 * element with a tolerance.
 */
#include "tests/imaging/imaging_test.h"

namespace varnholt::test {
namespace {

class Matrices : public ContextTest {
  protected:
    DevicePoint Map(const Matrix3D& matrix, WorldPoint3D point) const {
        DevicePoint device;
        EXPECT_TRUE(ima.IMATransformPoints(&matrix, &point, &device, 1, kWorld3DToDevice));
        // The call succeeds even for a point that has no image, which is reported as a message
        // instead.
        return device;
    }
};

TEST_F(Matrices, ComposeInThePlaneBeforeOrAfter) {
    constexpr Matrix2D kStart{1, 2, 3, 4, 5, 6};
    constexpr Matrix2D kTurn{0, 1, -1, 0, 0, 0};
    // Moving by 10, 100 before the start matrix sends the shift through it: 10 * 1 + 100 * 3 + 5 =
    // 315 and 10 * 2 + 100 * 4 + 6 = 426. The multiplication by itself gives the same product in
    // either order, and shows that the operand may also be the target.
    const struct {
        std::function<BOOL(Matrix2D*)> change;
        Matrix2D expected;
    } cases[] = {
        {ima.IMAIdentity2D, {1, 0, 0, 1, 0, 0}},
        {[&](auto* m) { return ima.IMAMultiply2D(m, &kTurn, kApplyAfter); }, {-2, 1, -4, 3, -6, 5}},
        {[&](auto* m) { return ima.IMAMultiply2D(m, &kTurn, kApplyBefore); }, {3, 4, -1, -2, 5, 6}},
        {[&](auto* m) { return ima.IMAMultiply2D(m, m, 256); }, {7, 10, 15, 22, 28, 40}},
        {[&](auto* m) { return ima.IMATranslate2D(m, 10, 100, kApplyAfter); }, {1, 2, 3, 4, 15, 106}},
        {[&](auto* m) { return ima.IMATranslate2D(m, 10, 100, kApplyBefore); }, {1, 2, 3, 4, 315, 426}},
        {[&](auto* m) { return ima.IMAScale2D(m, 10, 100, kApplyAfter); }, {10, 200, 30, 400, 50, 600}},
        {[&](auto* m) { return ima.IMAScale2D(m, 10, 100, kApplyBefore); }, {10, 20, 300, 400, 5, 6}},
        {[&](auto* m) { return ima.IMARotate2D(m, kRightAngle); }, {-2, 1, -4, 3, -6, 5}},
    };
    using Elements = std::array<float, 6>;
    for (const auto& c : cases) {
        Matrix2D matrix = kStart;
        EXPECT_TRUE(c.change(&matrix));
        EXPECT_THAT(std::bit_cast<Elements>(matrix),
                    testing::Pointwise(testing::FloatNear(1e-5), std::bit_cast<Elements>(c.expected)));
    }
}

TEST_F(Matrices, ComposeInSpaceBeforeOrAfter) {
    constexpr Matrix3D kShift{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {100, 200, 300, 1}}};
    constexpr Matrix3D kZToX{{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}};
    constexpr Matrix2D kDouble{2, 0, 0, 2, 0, 0};
    // The shift alone takes the point to 101, 202, 303. The rotations about one axis come after
    // it, so a quarter turn about x gives y = -303. The view rotation and the perspective come
    // before it: with distance 30 the point gets w = 3 / 30 = 0.1, which makes x (1 + 100 * 0.1) /
    // 0.1 = 110.
    const struct {
        std::function<BOOL(Matrix3D*)> change;
        DevicePoint expected;  // Where (1, 2, 3) goes.
    } cases[] = {
        {ima.IMAIdentity3D, {1, 2}},
        {[&](auto* m) { return ima.IMAMultiply3D(m, &kZToX, kApplyAfter); }, {303, 202}},
        {[&](auto* m) { return ima.IMAMultiply3D(m, &kZToX, kApplyBefore); }, {103, 202}},
        {[&](auto* m) { return ima.IMAMultiply3D2D(m, &kDouble, kApplyAfter); }, {202, 404}},
        {[&](auto* m) { return ima.IMAScale3D(m, 2, 3, 4, kApplyAfter); }, {202, 606}},
        {[&](auto* m) { return ima.IMAScale3D(m, 2, 3, 4, kApplyBefore); }, {102, 206}},
        {[&](auto* m) { return ima.IMATranslate3D(m, 10, 20, 30, kApplyBefore); }, {111, 222}},
        {[&](auto* m) { return ima.IMARotateX(m, kRightAngle); }, {101, -303}},
        {[&](auto* m) { return ima.IMARotateY(m, kRightAngle); }, {303, 202}},
        {[&](auto* m) { return ima.IMARotateZ(m, kRightAngle); }, {-202, 101}},
        {[&](auto* m) { return ima.IMARotateView(m, 0, kRightAngle, 50); }, {102, 203}},
        {[&](auto* m) { return ima.IMARotateView(m, kRightAngle, 0, 50); }, {99, 198}},
        {[&](auto* m) { return ima.IMAPerspective(m, 30); }, {110, 220}},
    };
    for (const auto& c : cases) {
        Matrix3D matrix = kShift;
        EXPECT_TRUE(c.change(&matrix));
        EXPECT_EQ(Map(matrix, {1, 2, 3}), c.expected) << &c - cases;
    }
}

TEST_F(Matrices, RoundAwayFromZeroWithinTheDeviceRange) {
    const Matrix3D identity;
    EXPECT_EQ(Map(identity, {2.5, -2.5}), DevicePoint(3, -3));
    // Adding 0.5 to 0.49999997 in single precision gives 1, so rounding that way would return 1
    // instead of 0.
    EXPECT_EQ(Map(identity, {32767.4, 0.49999997}), DevicePoint(32767, 0));
    // The range is symmetric: the lower end is -32767, not -32768.
    EXPECT_EQ(Map(identity, {40000, -40000}), DevicePoint(32767, -32767));
    EXPECT_EQ(Map(identity, {-0.4, 0.4}), DevicePoint(0, 0));
}

TEST_F(Matrices, ReportEachPointThatHasNoImage) {
    Matrix3D matrix;
    EXPECT_EQ(Map(matrix, {kNaN, 5}), DevicePoint(0, 0));
    // With distance 10, w is z / 10. It is 0 at z = 0, where the point goes to the end of the
    // range with a message, and 1 at z = 10, where the point stays.
    ima.IMAPerspective(&matrix, 10);
    EXPECT_EQ(Map(matrix, {1, 1, 0}), DevicePoint(32767, 32767));
    EXPECT_EQ(Map(matrix, {1, 1, 10}), DevicePoint(1, 1));
    EXPECT_EQ(Reported(), Ids(2, kInternal));
}

TEST_F(Matrices, TransformEachKindOfPointAlsoInPlace) {
    SetMatrix({2, 0, 0, 3, 0.25, 0});
    const DevicePoint device[] = {{7, -3}, {1, 1}};
    std::array<WorldPoint2D, 2> world;
    // The kind of transformation names the types of the points, not a direction: the matrix is
    // applied forwards both times. So 7 becomes 2 * 7 + 0.25 = 14.25 and then 28.75.
    EXPECT_TRUE(ima.IMATransformGDCPoints(gdc, device, world.data(), 2, kDeviceToWorld2D));
    EXPECT_TRUE(ima.IMATransformGDCPoints(gdc, world.data(), world.data(), 2, kWorld2DToWorld2D));
    EXPECT_THAT(world, testing::ElementsAre(WorldPoint2D{28.75, -27}, WorldPoint2D{4.75, 9}));

    std::array<float, 6> values = {1, 2, 3, 4, 5, 6};
    // The results are shorter than the sources and fill the first four floats, leaving 5 and 6.
    // The second result overlaps its own source, which must be read before it is written.
    EXPECT_TRUE(ima.IMATransformGDCPoints(gdc, values.data(), values.data(), 2, kWorld3DToWorld2D));
    EXPECT_FALSE(ima.IMATransformGDCPoints(gdc, device, values.data(), 2, 7));
    EXPECT_FALSE(ima.IMATransformGDCPoints(gdc, device, values.data(), -1, kDeviceToWorld2D));
    EXPECT_THAT(values, testing::ElementsAre(2.25, 6, 8.25, 15, 5, 6));
    EXPECT_EQ(Reported(), Ids(2, kInternal));
}

TEST_F(Matrices, InvertUnlessSingular) {
    Matrix3D matrix;
    // These scales have a product of only -3e-8, so a small determinant by itself must not count
    // as singular.
    ima.IMAScale3D(&matrix, 2e-3, -3e-3, 5e-3, kApplyAfter);
    ima.IMARotateView(&matrix, 0.4, 1.1, 7);
    ima.IMARotateY(&matrix, 0.3);
    Matrix3D product = matrix;
    ASSERT_TRUE(ima.IMAInvertMatrix(&product, &product));
    ima.IMAMultiply3D(&product, &matrix, kApplyAfter);
    using Elements = std::array<float, 16>;
    EXPECT_THAT(std::bit_cast<Elements>(product),
                testing::Pointwise(testing::FloatNear(1e-5), std::bit_cast<Elements>(Matrix3D{})));

    for (const Matrix3D& singular : {Matrix3D{{{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}},
                                     Matrix3D{{{1, 1, 0, 0}, {1, 1.000001, 0, 0}, {0, 0, 1, 0}}},
                                     Matrix3D{{{kNaN, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}}) {
        // The target is filled with a known matrix to show that a failed inversion does not touch
        // it.
        product = matrix;
        EXPECT_FALSE(ima.IMAInvertMatrix(&singular, &product));
        EXPECT_EQ(product, matrix);
    }
}

TEST_F(Matrices, OfAContextAreModifiedAndStackedFiveDeep) {
    SetMatrix({1, 0, 0, 1, 5, 7});
    for (int depth = 0; depth < 6; ++depth) EXPECT_EQ(ima.IMAPushMatrix(gdc), depth < 5);
    Matrix3D turn;
    ima.IMARotateX(&turn, kRightAngle);
    Matrix3D current;
    const auto modified = [&](int16_t mode) {
        // Popping first gives each mode the same start, the shift by 5, 7. Four of the five stored
        // matrices are used up here, which leaves one for the last successful pop.
        ima.IMAPopMatrix(gdc);
        ima.IMAModifyMatrix(gdc, &turn, mode);
        ima.IMAGetMatrix(gdc, &current);
        return Map(current, {0, 0, 1});
    };
    // After the shift, the point 5, 7, 1 is turned to y = -1. Turned first, it is 0, -1, 0 and the
    // shift makes it 5, 6.
    EXPECT_EQ(modified(kModifyAfter), DevicePoint(5, -1));
    EXPECT_EQ(modified(kModifyBefore), DevicePoint(5, 6));
    EXPECT_EQ(modified(kModifyReplace), DevicePoint(0, -1));
    EXPECT_EQ(modified(4), DevicePoint(5, 7));
    EXPECT_TRUE(ima.IMAPopMatrix(gdc));
    EXPECT_FALSE(ima.IMAPopMatrix(gdc));
    // One message each comes from the sixth push, the unknown mode 4 and the pop from the empty
    // stack.
    EXPECT_EQ(Reported(), Ids(3, kInternal));
}

}  // namespace
}  // namespace varnholt::test
