/*
 * Draws lines, polygons, curves, shapes and markers through the imaging entry points and compares
 * what reaches the recorder, as text, as points or as device state. Polyline, Marker and Outline
 * take the recorded calls out after drawing, so the next comparison starts with an empty record; a
 * test that needs the state of a call reads recorder.calls before that. Messages pile up
 * separately and have to be taken with Reported(), since the fixture's teardown expects none left.
 */
#include <cmath>

#include "platform/kernel/fault_injection.h"
#include "tests/imaging/imaging_test.h"

namespace varnholt::test {
namespace {

using Points = std::vector<DevicePoint>;

class Drawing : public ContextTest {
  protected:
    Texts Polyline(const Points& points) {
        EXPECT_TRUE(ima.IMAPolylineDev(gdc, points.data(), points.size()));
        return Drawn();
    }

    // The points of the one call that was made.
    Points Outline() {
        const std::vector<DrawingCall> calls = TakeCalls();
        EXPECT_EQ(calls.size(), 1);
        return calls.at(0).points;
    }

    // The capability is changed before the new context is opened. A matrix or pen style set on the
    // old context has to be set again after this call.
    void DropShapes() {
        recorder.has_shapes = false;
        gdc = Open();
    }

    Texts Marker(int16_t symbol, float size, const std::vector<WorldPoint2D>& points = {{100, 100}}) {
        ima.IMASetSymbol(gdc, symbol);
        ima.IMASetSymbolSize(gdc, size);
        EXPECT_TRUE(ima.IMADrawSymbols(gdc, points.data(), points.size()));
        return Drawn();
    }
};

double Distance(DevicePoint point, WorldPoint2D centre) {
    return std::hypot(point.x - centre.x, point.y - centre.y);
}

// A point of the device grid is up to half a pixel off in x and in y, and so are the control points that a
// turned curve is built from.
MATCHER_P3(IsAtRadius, radius, centre, tolerance, "") {
    return std::abs(Distance(arg, centre) - radius) <= tolerance;
}

TEST_F(Drawing, LineStylesAreDefinedOnceUpToALimit) {
    EXPECT_FALSE(ima.IMASetPenStyle(gdc, 6));
    EXPECT_FALSE(ima.IMASetPenStyle(gdc, -1));
    EXPECT_FALSE(ima.IMASetPenStyle(gdc, 1000));
    EXPECT_EQ(Reported(), Ids(3, 10818));

    float lengths[11] = {2, 1, 1, 1};
    EXPECT_EQ(ima.IMADefineLineStyle(lengths, 2), 1000);
    EXPECT_EQ(ima.IMADefineLineStyle(lengths, 4), 1001);
    EXPECT_EQ(ima.IMADefineLineStyle(lengths, 0), 0);
    EXPECT_EQ(ima.IMADefineLineStyle(lengths, 11), 0);
    LineStyleDef style;
    // The result is 2 for the defined 1001 and for 1002, which does not exist yet: it counts the
    // styles defined so far. The failed lookup leaves style alone, so count is still 4.
    EXPECT_EQ(ima.IMAGetLineStyle(&style, 1001), 2);
    EXPECT_EQ(ima.IMAGetLineStyle(&style, 1002), 2);
    EXPECT_EQ(int{style.count}, 4);

    // The lengths differ from pass to pass, so no earlier style is reused. Numbers 1000 to 2559
    // make 1560 styles, and the request that would become 2560 gets 0.
    for (int number = 1002; number <= 2560; ++number) {
        const float length = number;
        ASSERT_EQ(ima.IMADefineLineStyle(&length, 1), number < 2560 ? number : 0);
    }
    // Lengths that are already defined still get their old number when the table is full.
    EXPECT_EQ(ima.IMADefineLineStyle(lengths, 2), 1000);
    EXPECT_EQ(Reported(), (Ids{kInternal, kInternal, 10817}));
}

TEST_F(Drawing, DashesFollowTheDeviceLength) {
    // Lengths are measured along the line and across its corners. On the line to -6,-8, which is
    // 10 long, a dash of 3 ends at -1.8,-2.4, cut towards zero to -1,-2. A dash still running at
    // the end of the line repeats the last point, as in 3,0 3,0, while one that ends exactly there
    // does not. A dash of length 0 is a dot.
    const struct {
        std::vector<float> lengths;
        Points points;
        Texts dashes;
    } cases[] = {
        {{4, 2}, {{0, 0}, {10, 0}}, {"polyline 0,0 4,0", "polyline 6,0 10,0"}},
        {{4, 2}, {{0, 0}, {3, 0}}, {"polyline 0,0 3,0 3,0"}},
        {{4, 2}, {{0, 0}, {2, 0}, {2, 0}, {2, -5}}, {"polyline 0,0 2,0 2,0 2,-2", "polyline 2,-4 2,-5 2,-5"}},
        {{10, 10}, {{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {"polyline 0,0 10,0", "polyline 20,0 30,0"}},
        {{3, 9}, {{0, 0}, {-6, -8}}, {"polyline 0,0 -1,-2"}},
        {{0, 5}, {{0, 0}, {7, 0}}, {"polyline 0,0 0,0", "polyline 5,0 5,0"}},
    };
    for (const auto& c : cases) {
        SetDashes(c.lengths);
        EXPECT_EQ(Polyline(c.points), c.dashes);
    }
}

TEST_F(Drawing, DashesGoOnFromWhereTheyEnded) {
    SetDashes({2, 1});
    // With unit 2 the dash is 4 and the gap 2. The first line ends together with a dash, so the
    // second begins with the gap up to 12, draws to 16 and stops 1 into the next gap.
    ima.IMASetLineStyleUnit(gdc, 2);
    Polyline({{0, 0}, {10, 0}});
    EXPECT_EQ(Polyline({{10, 0}, {17, 0}}), Texts{"polyline 12,0 16,0"});
    // This line does not begin at 17,0, where the last one ended, so the pattern restarts with a
    // full dash.
    EXPECT_EQ(Polyline({{20, 0}, {25, 0}}), Texts{"polyline 20,0 24,0"});

    // A new style starts afresh, and one of a single length remembers that it is in a gap.
    SetDashes({2});
    EXPECT_EQ(Polyline({{25, 0}, {30, 0}}), Texts{"polyline 25,0 29,0"});
    // The single length is both dash and gap, 4 each. The line before ended 1 into the gap, so 3
    // remain and the dash runs from 33 to 37.
    EXPECT_EQ(Polyline({{30, 0}, {38, 0}}), Texts{"polyline 33,0 37,0"});
}

TEST_F(Drawing, APatternThatCannotAdvanceIsSolid) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Looking at products or sums is not enough: -4 times -1 is 4, and 9 - 2 is positive, yet both
    // patterns are drawn solid. With unit 1e-6 a period is 6e-6 long, and this line of 65534 would
    // need some 11 billion dashes.
    const std::pair<std::vector<float>, float> cases[] = {
        {{0, 0}, 1},    {{4, 2}, 0},         {{4, 2}, -1},   {{-4, -2}, -1}, {{9, -2}, 1},
        {{kNaN, 2}, 1}, {{kInfinity, 2}, 1}, {{4, 2}, kNaN}, {{4, 2}, 1e-6}};
    for (const auto& [lengths, unit] : cases) {
        SetDashes(lengths);
        ima.IMASetLineStyleUnit(gdc, unit);
        EXPECT_EQ(Polyline({{-32767, 0}, {32767, 0}}), Texts{"polyline -32767,0 32767,0"});
    }
}

TEST_F(Drawing, OneDashCanHoldEveryPoint) {
    SetDashes({1e9, 1});
    for (const size_t count : {100, 101, 32767}) {
        const Points points(count, {1, 1});
        EXPECT_TRUE(ima.IMAPolylineDev(gdc, points.data(), count));
        // The dash is still running at the end, so the last point is repeated and 100 points
        // become 101. At 32767, the largest int16_t, the repeat is left out.
        EXPECT_EQ(Outline().size(), std::min<size_t>(count + 1, 32767));
    }
}

TEST_F(Drawing, AProcessorThatDashesGetsTheStyleAndTheWholeLine) {
    SetDashes({4, 2});
    EXPECT_EQ(Device().pen_style, PS_SOLID);
    EXPECT_EQ(ima.IMAGetPenStyle(gdc), 1000);
    recorder.device_caps[KTOCAP_CUSTOMLINES] = 1;
    SetDashes({4, 2});
    EXPECT_EQ(Device().pen_style, 1000);
    EXPECT_EQ(Polyline({{0, 0}, {10, 0}}), Texts{"polyline 0,0 10,0"});
}

TEST_F(Drawing, PointsBeyondTheLimitsAreRefused) {
    const auto check = [&]<typename Point>(BOOL (*draw)(GDC, const Point*, int16_t), int16_t limit) {
        const std::vector<Point> points(limit + 3);
        EXPECT_TRUE(draw(gdc, points.data(), limit));
        EXPECT_FALSE(TakeCalls().empty());
        EXPECT_EQ(Reported(), Ids{});
        EXPECT_FALSE(draw(gdc, points.data(), limit + 1));
        EXPECT_EQ(Reported().back(), kTooManyPoints);
        EXPECT_FALSE(draw(gdc, points.data(), -1));
        EXPECT_EQ(Reported().size(), 1);
        EXPECT_EQ(Drawn(), Texts{});
    };
    check(ima.IMAPolyline2D, 8191);
    check(ima.IMAPolyline3D, 5460);
    check(ima.IMAPolygon2D, 8190);
    check(ima.IMAPolygon3D, 5460);
    check(ima.IMABezierPolyline2D, 8191);

    const Points chain(2893);
    EXPECT_TRUE(ima.IMABezierPolygonDev(gdc, chain.data(), 2890));
    EXPECT_FALSE(ima.IMABezierPolygonDev(gdc, chain.data(), 2893));
    EXPECT_FALSE(ima.IMAPolygonDev(gdc, chain.data(), -1));
    EXPECT_EQ(Reported(), (Ids{kTooManyPoints, kInternal}));
}

TEST_F(Drawing, PolyPolygonsKeepTheirRings) {
    SetMatrix({2, 0, 0, 2, 0, 0});
    const WorldPoint3D points[] = {{0, 0, 9}, {1, 0, 9}, {0, 1, 9}, {5, 5, 9}};
    const int16_t sizes[] = {3, 1};
    EXPECT_TRUE(ima.IMAPolyPolygon3D(gdc, points, sizes, 2));
    EXPECT_EQ(Drawn(), Texts{"polypolygon 0,0 2,0 0,2 10,10 rings 3 1"});

    const std::vector<WorldPoint2D> many(16384);
    const auto draws = [&](std::vector<int16_t> rings) {
        return ima.IMAPolyPolygon2D(gdc, many.data(), rings.data(), rings.size());
    };
    // The limit is on the sum: 16383 points pass and 16384 do not. The sizes 32767, 32767 and 4
    // add up to 65538, which would be 2 in 16 bits, so the sum has to be kept wider. A negative
    // size is an error even where the sum is acceptable.
    EXPECT_TRUE(draws({10000, 6383}));
    EXPECT_FALSE(draws({10000, 6384}));
    EXPECT_FALSE(draws({32767, 32767, 4}));
    EXPECT_FALSE(draws({20000, -10000}));
    DropShapes();
    EXPECT_FALSE(draws({3}));
    EXPECT_EQ(Reported(), (Ids{kTooManyPoints, kTooManyPoints, kInternal, 10819}));
}

TEST_F(Drawing, AHundredPointsNeedNoMemory) {
    std::vector<WorldPoint2D> points;
    for (int i = 0; i < 200; ++i) points.push_back({i * 3.F, i % 2 * 5.F});
    SetDashes({4, 2});
    // Points and dashes are ready before allocations begin to fail, so only the drawing has to do
    // without memory.
    allocation_fault.FailAfter(0);
    EXPECT_TRUE(ima.IMAPolyline2D(gdc, points.data(), 100));
    EXPECT_TRUE(ima.IMAPolygon2D(gdc, points.data(), 100));
    TakeCalls();
    EXPECT_FALSE(ima.IMAPolyline2D(gdc, points.data(), 200));
    EXPECT_EQ(Reported(), Ids{10802});
    EXPECT_EQ(Drawn(), Texts{});
}

TEST_F(Drawing, BezierPiecesHaveSixteenSegments) {
    const WorldPoint2D chain[] = {{0, 0}, {0, -800}, {800, -800}, {800, 0}, {800, 5}, {800, 9}, {801, 17}};
    EXPECT_TRUE(ima.IMABezierPolyline2D(gdc, chain, 7));
    const std::vector<DrawingCall> calls = TakeCalls();
    ASSERT_EQ(calls.size(), 2);
    ASSERT_EQ(calls[0].points.size(), 17);
    // Index 4 of 16 segments is t = 1/4, where x is 800 * (9 + 1) / 64 = 125 and y is -800 * (27 +
    // 9) / 64 = -450.
    EXPECT_EQ(calls[0].points[4], DevicePoint(125, -450));
    EXPECT_EQ(calls[0].points[8], DevicePoint(400, -600));
    EXPECT_EQ(calls[1].points.front(), DevicePoint(800, 0));
    EXPECT_EQ(calls[1].points.back(), DevicePoint(801, 17));

    EXPECT_TRUE(ima.IMABezierPolygon2D(gdc, chain, 7));
    EXPECT_EQ(Outline().size(), 33);
    // Five points hold one whole piece, which is still drawn; the left-over point is reported.
    EXPECT_TRUE(ima.IMABezierPolygon2D(gdc, chain, 5));
    EXPECT_EQ(Outline(), calls[0].points);
    EXPECT_EQ(Reported(), Ids{kInternal});
}

TEST_F(Drawing, StopsAtTheProcessorsFirstFailure) {
    recorder.on_draw = [] { return false; };
    const WorldPoint2D chain[] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}, {500, 0}, {600, 0}};
    EXPECT_FALSE(ima.IMABezierPolyline2D(gdc, chain, 7));
    SetDashes({4, 2});
    EXPECT_FALSE(ima.IMAPolyline2D(gdc, chain, 7));
    ima.IMASetSymbol(gdc, -1);
    EXPECT_FALSE(ima.IMADrawSymbols(gdc, chain, 7));
    EXPECT_EQ(TakeCalls().size(), 3);
}

TEST_F(Drawing, ADashedPolygonIsFilledFirstAndThenClosed) {
    SetDashes({12, 4});
    const DevicePoint corners[] = {{0, 0}, {10, 0}, {10, 4}, {0, 4}};
    EXPECT_TRUE(ima.IMAPolygonDev(gdc, corners, 4));
    EXPECT_EQ(recorder.calls.at(0).state.pen_style, PS_NULL);
    EXPECT_EQ(recorder.calls.at(1).state.pen_style, PS_SOLID);
    // The first dash turns the corner and ends at 10,2, the gap leads to 8,4, and the second dash
    // has used 8 of its 12 when the corners run out at 0,4. The closing edge is a line of its own
    // that goes on with the same dash for the remaining 4.
    const Texts filled = Drawn();
    EXPECT_EQ(filled, (Texts{"polygon 0,0 10,0 10,4 0,4", "polyline 0,0 10,0 10,2", "polyline 8,4 0,4 0,4",
                             "polyline 0,4 0,0"}));
    // The polygon ended at 0,0, where the next one begins, so the pattern would go on with a gap.
    // A short line elsewhere makes it start afresh.
    Polyline({{50, 50}, {51, 50}});
    ima.IMASetBrushStyle(gdc, kBrushHollow);
    EXPECT_TRUE(ima.IMAPolygonDev(gdc, corners, 4));
    EXPECT_EQ(Drawn(), Texts(filled.begin() + 1, filled.end()));
}

TEST_F(Drawing, ShapesGoToTheProcessorOnlyWhenUprightAndUndashed) {
    constexpr WorldBox kBox{10, 20, 50, 40};
    constexpr WorldPoint2D kRadii{4, 3};
    constexpr WorldPoint2D kEast{50, 30};
    const auto draw = [&] {
        EXPECT_TRUE(ima.IMARectangle(gdc, &kBox) && ima.IMAEllipse(gdc, &kBox) &&
                    ima.IMARoundRect(gdc, &kBox, &kRadii) && ima.IMAPie(gdc, &kBox, &kEast, &kEast));
    };
    const auto polygon_sizes = [&] {
        draw();
        std::vector<size_t> sizes;
        for (const DrawingCall& call : TakeCalls()) {
            if (call.text.starts_with("polygon")) sizes.push_back(call.points.size());
        }
        return sizes;
    };
    SetMatrix({2, 0, 0, 3, 0, 0});
    draw();
    EXPECT_EQ(Drawn(), (Texts{"polygon 20,60 100,60 100,120 20,120 20,60", "ellipse 20,60 100,120",
                              "roundrect 20,60 100,120 8,9", "pie 20,60 100,120 100,90 100,90"}));
    // The rectangle is four corners and the first again. The ellipse is four pieces of 16 segments
    // and a start, 65 points. The rounded rectangle is four arcs of 17 and a closing point, 69,
    // and the pie is the ellipse's 65 between two centres, 67.
    const std::vector<size_t> built = {5, 65, 69, 67};
    Turn(0.3);
    EXPECT_EQ(polygon_sizes(), built);
    Turn(0);
    SetDashes({4, 2});
    EXPECT_EQ(polygon_sizes(), built);
    DropShapes();
    EXPECT_EQ(polygon_sizes(), built);
}

TEST_F(Drawing, BuiltShapesAreRoundWhicheverCornerComesFirst) {
    DropShapes();
    for (const WorldBox& box : {WorldBox{-1000, -1000, 1000, 1000}, WorldBox{1000, 1000, -1000, -1000}}) {
        ima.IMAEllipse(gdc, &box);
        EXPECT_THAT(Outline(), testing::Each(IsAtRadius(1000, WorldPoint2D{}, std::sqrt(0.5))));
        // Radii beyond half the box are held to half of it, which leaves the same circle.
        constexpr WorldPoint2D kHuge{5000, 5000};
        ima.IMARoundRect(gdc, &box, &kHuge);
        EXPECT_THAT(Outline(), testing::Each(IsAtRadius(1000, WorldPoint2D{}, std::sqrt(0.5))));
    }
}

TEST_F(Drawing, BuiltCirclesLieOnTheirNativeTwins) {
    constexpr WorldBox kBox{240, 140, 560, 460};
    constexpr WorldPoint2D kRadii{200, 200};
    constexpr WorldPoint2D kEast{600, 300};
    EXPECT_TRUE(ima.IMAEllipse(gdc, &kBox));
    EXPECT_EQ(Drawn(), Texts{"ellipse 240,140 560,460"});
    const struct {
        float angle;
        bool dashed;
        std::function<bool()> draw;
    } cases[] = {{0, true, [&] { return ima.IMAEllipse(gdc, &kBox); }},
                 {0.3F, false, [&] { return ima.IMAEllipse(gdc, &kBox); }},
                 {-1.1F, false, [&] { return ima.IMARoundRect(gdc, &kBox, &kRadii); }},
                 {2.5F, false, [&] { return ima.IMAPie(gdc, &kBox, &kEast, &kEast); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        Turn(c.angle);
        if (c.dashed)
            SetDashes({8, 4, 0, 4});
        else
            ima.IMASetPenStyle(gdc, PS_SOLID);
        ASSERT_TRUE(c.draw());
        Points points = TakeCalls().at(0).points;
        const WorldPoint2D centre{400 * std::cos(c.angle) - 300 * std::sin(c.angle),
                                  400 * std::sin(c.angle) + 300 * std::cos(c.angle)};
        std::erase_if(points, [&](DevicePoint point) { return Distance(point, centre) < 1; });
        EXPECT_THAT(points, testing::Each(IsAtRadius(160, centre, 1.25)));
        // Single points may be 1.25 off, but the mean radius and the middle between the extremes
        // only 0.5, so a circle that is too large or shifted as a whole does not pass.
        double radii = 0;
        for (const DevicePoint point : points) radii += Distance(point, centre);
        EXPECT_NEAR(radii / points.size(), 160, 0.5);
        const auto [left, right] = std::ranges::minmax(points, {}, &DevicePoint::x);
        const auto [top, bottom] = std::ranges::minmax(points, {}, &DevicePoint::y);
        EXPECT_NEAR((left.x + right.x) / 2.0, centre.x, 0.5);
        EXPECT_NEAR((top.y + bottom.y) / 2.0, centre.y, 0.5);
    }
}

TEST_F(Drawing, ABuiltPieRunsTowardsDecreasingAngles) {
    DropShapes();
    SetMatrix({1e5, 0, 0, 1e5, 0, 0});
    constexpr WorldBox kBox{-0.01, -0.01, 0.01, 0.01};
    // Start and end give only directions, and equal ones, as for 3,4 and 9,12, mean the full
    // ellipse. At this scale 3,4 would lie at 300000,400000, so the direction has to be taken
    // before coordinates are limited to 32767, or it would become the diagonal and the first
    // quarter would not end at 800,-600.
    const struct {
        WorldPoint2D start, end;
        size_t pieces;
        DevicePoint after_first_piece;
    } cases[] = {{{1, 0}, {0, -0.001}, 1, {0, -1000}},
                 {{0, -1}, {1, 0}, 3, {-1000, 0}},
                 {{-1, 0}, {-3, 4}, 1, {-600, 800}},
                 {{3, 4}, {9, 12}, 4, {800, -600}}};
    for (const auto& c : cases) {
        EXPECT_TRUE(ima.IMAPie(gdc, &kBox, &c.start, &c.end));
        const Points points = Outline();
        // An arc of n pieces has 16 * n + 1 points, with the centre before and after it. Index 1
        // is its start, so 17 ends the first piece.
        ASSERT_EQ(points.size(), 3 + 16 * c.pieces);
        EXPECT_EQ(points[17], c.after_first_piece);
        EXPECT_EQ(points.back(), DevicePoint(0, 0));
        EXPECT_THAT(Points(points.begin() + 1, points.end() - 1),
                    testing::Each(IsAtRadius(1000, WorldPoint2D{}, std::sqrt(0.5))));
    }

    constexpr WorldPoint2D kCentre;
    constexpr WorldPoint2D kOff{1, 1};
    constexpr WorldBox kFlat{-5, 0, 5, 0};
    constexpr WorldBox kUnknown{kNaN, 0, 5, 5};
    EXPECT_FALSE(ima.IMAPie(gdc, &kBox, &kCentre, &kOff));
    EXPECT_FALSE(ima.IMAPie(gdc, &kFlat, &kOff, &kOff));
    EXPECT_FALSE(ima.IMAPie(gdc, &kUnknown, &kOff, &kOff));
    EXPECT_EQ(Reported(), Ids(3, kInternal));
}

TEST_F(Drawing, MarkersAreNumberedFromMinusOne) {
    EXPECT_EQ(Marker(-1, 16), (Texts{"polyline 100,92 100,108", "polyline 92,100 108,100"}));
    EXPECT_EQ(Marker(-7, 16), Texts{"polygon 100,92 108,100 100,108 92,100 100,92"});
    EXPECT_EQ(Marker(-8, 16), Texts{"polyline 92,92 108,92 108,108 92,108 92,92"});
    EXPECT_EQ(Marker(-13, 16, {{10, 10}, {50, 10}}), (Texts{"ellipse 2,2 18,18", "ellipse 42,2 58,18"}));
    EXPECT_EQ(Marker(-45, 16).size(), 3);
    // The symbol -46 is accepted but draws nothing, while 256 and -256 are refused and leave it
    // set.
    EXPECT_EQ(Marker(-46, 16), Texts{});
    EXPECT_FALSE(ima.IMASetSymbol(gdc, 256));
    EXPECT_FALSE(ima.IMASetSymbol(gdc, -256));
    EXPECT_EQ(ima.IMAGetSymbol(gdc), -46);
    EXPECT_EQ(Reported(), Ids(2, kInternal));
}

TEST_F(Drawing, MarkersAreInPixelsAndTheTextColourAndLeaveNoTrace) {
    SetPixelsPerUnit(1, 10);
    SetDashes({1, 1});
    ima.IMASetPenWidth(gdc, 5);
    ima.IMASetBrushStyle(gdc, kBrushFirstHatch);
    ima.IMASetTextColor(gdc, 77);
    const DeviceState before = Device();
    ima.IMASetSymbol(gdc, -12);
    ima.IMASetSymbolSize(gdc, 150);
    const WorldPoint2D at{1000, 1000};
    EXPECT_TRUE(ima.IMADrawSymbols(gdc, &at, 1));

    const DeviceState during = recorder.calls.at(0).state;
    EXPECT_EQ(std::tie(during.map_mode, during.pen_colour, during.pen_width, during.brush_style),
              std::make_tuple(MM_TEXT, 77U, 0, kBrushHollow));
    // One pixel is 10 units here, so 1000 lands on 100, and the size of 150 is 15 pixels, 7 whole
    // ones to either side.
    EXPECT_EQ(Drawn(), Texts{"ellipse 93,93 107,107"});
    EXPECT_EQ(Device(), before);
    EXPECT_EQ(ima.IMAGetPenStyle(gdc), 1000);
}

TEST_F(Drawing, AMarkerPointsTheSameWayOnEveryDevice) {
    for (const GdcKind kind : {kWindowGdc, kMetafileGdc}) {
        gdc = Open(kind);
        SetMatrix(kYUp);
        // The matrix flips y, so 100,900 lands on 100,100, but the shape is not flipped: the
        // second marker keeps its tip at the smaller y, 36.
        EXPECT_EQ(Marker(-23, 128, {{100, 900}}), Texts{"polyline 45,36 45,164 155,100 45,36"});
        EXPECT_EQ(Marker(-17, 128, {{100, 900}}), Texts{"polyline 100,36 155,132 45,132 100,36"});
    }
}

TEST_F(Drawing, ACharacterMarkerIsCentredOnItsBlackBox) {
    // The box from 80 to 120 and from 65 to 135 has its middle at the marked point, 100,100.
    const Texts centred = {"polygon 80,135 120,135 80,65"};
    EXPECT_EQ(Marker('A', 100), centred);
    EXPECT_EQ(Marker(1, 100), Texts{});
    SetMatrix(kYUp);
    EXPECT_EQ(Marker('A', 100, {{100, 900}}), centred);
    EXPECT_EQ(ima.IMAGetTextHeight(gdc), 16);
    EXPECT_EQ(ima.IMAGetTextAlign(gdc), 0x0101);
    EXPECT_EQ(ima.IMAGetTextMode(gdc), 128);
}

}  // namespace
}  // namespace varnholt::test
