#include <gtest/gtest.h>

#include "graphicsimport/dlg/albers.h"
#include "graphicsimport/dlg/selection.h"
#include "graphicsimport/dlg/vertex_reduction.h"

namespace varnholt::graphicsimport::dlg {
namespace {

using Points = std::vector<DrawingPoint>;

// Snyder's worked example, or its mirror image south of the equator.
AlbersParameters Example(double hemisphere) {
    const double north = hemisphere * kRadiansPerDegree;
    return {6378206.4,  0.00676866, 29.5 * north, 45.5 * north, -96 * kRadiansPerDegree,
            23 * north, 1000,       2000};
}

TEST(Albers, InvertsThePublishedExampleInBothHemispheres) {
    for (const double hemisphere : {1, -1}) {
        Points points = {{1000 + 1885472.7, 2000 + hemisphere * 1535925.0}, {0, hemisphere * -1e8}};
        AlbersInverse(AlbersSetup(Example(hemisphere)).value(), points);
        EXPECT_NEAR(points[0].x, -75, 0.001);
        EXPECT_NEAR(points[0].y, hemisphere * 35, 0.001);
        EXPECT_EQ(points[1].y, hemisphere * -90);
    }
}

TEST(Albers, RefusesParametersThatDescribeNoProjection) {
    const struct {
        double AlbersParameters::* field;
        double value;
    } cases[] = {
        {&AlbersParameters::semi_major_axis, 0},
        {&AlbersParameters::eccentricity_squared, 0},
        {&AlbersParameters::eccentricity_squared, -1},
        {&AlbersParameters::second_parallel, Example(1).first_parallel},
    };
    for (const auto& c : cases) {
        AlbersParameters parameters = Example(1);
        parameters.*c.field = c.value;
        EXPECT_FALSE(AlbersSetup(parameters)) << &c - cases;
    }
}

TEST(Albers, UnpacksDegreesMinutesAndSeconds) {
    EXPECT_DOUBLE_EQ(PackedDmsToRadians(45007030.00), 45.125 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(PackedDmsToRadians(-45007030.00), -45.125 * kRadiansPerDegree);
}

TEST(VertexReduction, AutomaticallyKeepsWhereASlantingStepTurnsBack) {
    const Points four = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    const Points zigzag = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}};
    const Points square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const std::pair<Points, Points> cases[] = {
        {four, four},
        {zigzag, zigzag},
        {square, square},
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{0, 0}, {4, 4}}},
        {{{0, 0}, {2, 2}, {1, 2}, {0, 3}, {1, 4}}, {{0, 0}, {0, 3}, {1, 4}}},
    };
    for (auto [line, expected] : cases) {
        ReduceVerticesAuto(line);
        EXPECT_EQ(line, expected);
    }
}

TEST(VertexReduction, ByAngleMeasuresTheShorterTurn) {
    // It runs west, where the direction jumps between pi and -pi, rests once, and then turns north.
    const Points line = {{30, 0}, {20, 1}, {10, 0}, {10, 0}, {0, 0}, {0, 10}};
    const std::pair<double, Points> cases[] = {
        {0, line},
        {10, {{30, 0}, {20, 1}, {0, 0}, {0, 10}}},
        {20, {{30, 0}, {0, 0}, {0, 10}}},
    };
    for (const auto& [degrees, expected] : cases) {
        Points reduced = line;
        ReduceVerticesByAngle(reduced, degrees * kRadiansPerDegree);
        EXPECT_EQ(reduced, expected) << degrees;
    }
}

TEST(SelectionRange, IsLeftAsFarAsItWasRead) {
    const struct {
        const char* text;
        RangeOf what;
        bool accepted;
        SelectionRange range;
    } cases[] = {
        {"", RangeOf::kIds, true, {0, 65535}},        {"5-9", RangeOf::kIds, true, {5, 9}},
        {"5 - 9", RangeOf::kIds, true, {5, 9}},       {"07", RangeOf::kIds, true, {7, 7}},
        {"0", RangeOf::kIds, false, {0, 65535}},      {"0", RangeOf::kAttributes, true, {0, 0}},
        {"5-0", RangeOf::kAttributes, false, {5, 0}}, {"5x", RangeOf::kAttributes, false, {0, 65535}},
    };
    for (const auto& c : cases) {
        SelectionRange range{1, 2};
        EXPECT_EQ(ParseSelectionRange(c.text, c.what, range), c.accepted) << c.text;
        EXPECT_EQ(range, c.range) << c.text;
    }
}

}  // namespace
}  // namespace varnholt::graphicsimport::dlg
