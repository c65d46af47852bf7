/*
 * Draws text through a context on the recording processor and checks the calls, fonts and device
 * state that result. Text may go out as native text, as a text entity, as bitmaps, or as outlines
 * that become polygons or polylines, and much of the code is about which of these is taken and
 * where the glyphs then land. Draw and Way read the recorded calls as strings, and reading them
 * takes them away, so device state held in a call must be looked at first. The expected numbers
 * follow from the small set of glyph sizes that the metrics test spells out.
 */
#include "platform/kernel/fault_injection.h"
#include "tests/imaging/imaging_test.h"

namespace varnholt::test {
namespace {

// The em is 100 units, so a unit is ten of the face's.
class Text : public ContextTest {
  protected:
    // This does not call the base class's SetUp, so the context must already be open when the
    // constructors are done.
    void SetUp() override { ima.IMASetTextHeight(gdc, 100); }

    // Expects success even if nothing is drawn. A test of a failing call has to use IMADrawText
    // itself.
    Texts Draw(const char* text, WorldPoint2D at = {500, 500}) {
        EXPECT_TRUE(ima.IMADrawText(gdc, &at, text));
        return Drawn();
    }

    // What kind of call draws a letter.
    std::string Way() {
        // For example, "polygon 0,0 40,0 0,-70" gives "polygon". If nothing was drawn, at(0)
        // throws.
        const std::string call = Draw("A").at(0);
        return call.substr(0, call.find(' '));
    }

    // With baseline and left alignment the first glyph's origin falls on the text point, so
    // outlines can be compared without offsets.
    void UseOutlines() {
        ima.IMASetTextMode(gdc, kOutlineTextMode);
        ima.IMASetTextAlign(gdc, kTextBaseline | kTextLeft);
    }
};

TEST_F(Text, StartsWithTheDefaultFaceAtTwelvePoints) {
    // A new context is needed because SetUp has changed the height of the fixture's own. Twelve
    // points at 96 to the inch are 16 units.
    gdc = Open();
    char name[32];
    EXPECT_EQ(ima.IMAGetFaceName(gdc, name), 5);
    EXPECT_STREQ(name, "Plain");
    EXPECT_EQ(ima.IMAGetFaceStyle(gdc), 0xD104);
    EXPECT_EQ(ima.IMAGetPitchAndFamily(gdc), FF_SWISS);
    EXPECT_EQ(ima.IMAGetTextHeight(gdc), 16);
    EXPECT_EQ(ima.IMAGetFaceName(gdc, nullptr), 0);

    // The name is cut to 31 characters, which with the terminator just fills the buffer of 32.
    ima.IMASetFaceName(gdc, std::string(100, 'x').c_str());
    EXPECT_EQ(ima.IMAGetFaceName(gdc, name), 31);
    FaceRecord face;
    EXPECT_EQ(ima.IMAGetFaceCount(), 4);
    EXPECT_TRUE(ima.IMAGetFace(1, &face));
    EXPECT_STREQ(face.name, "Stroke");
}

TEST_F(Text, RealisesItsFontOnlyAfterAChangeThatMatters) {
    // The changes add up from case to case, so their order matters: the height of 100 is no change
    // only while it comes before the 90. Names are compared with regard to case, so "plain" counts
    // as a new face.
    const std::pair<std::function<void()>, bool> cases[] = {
        {[&] { ima.IMASetFaceName(gdc, "Plain"); }, false},
        {[&] { ima.IMASetTextHeight(gdc, 100); }, false},
        {[&] { ima.IMASetTextColor(gdc, 5); }, false},
        {[&] { ima.IMASetTextAlign(gdc, kTextRight); }, false},
        {[&] { ima.IMASetFaceName(gdc, "plain"); }, true},
        {[&] { ima.IMASetTextHeight(gdc, 90); }, true},
        {[&] { ima.IMASetFaceStyle(gdc, kStyleBold); }, true},
        {[&] { ima.IMASetPitchAndFamily(gdc, 0); }, true},
        {[&] { ima.IMASetTextMode(gdc, 0); }, true},
        {[&] { SetMatrix(kYUp); }, true},
        {[&] { SetPixelsPerUnit(1, 2); }, true},
    };
    // Realises the first font, so that the first case starts from a settled state.
    Draw("A");
    for (const auto& [change, matters] : cases) {
        recorder.font_requests.clear();
        change();
        Draw("A");
        // The second text must reuse the font, so even a change that matters costs one request,
        // not two.
        Draw("B");
        EXPECT_EQ(recorder.font_requests.size(), matters ? 1 : 0);
    }
    // Seven of the changes asked for a new font, and the one it replaced was closed each time.
    EXPECT_EQ(recorder.open_fonts, 1);
}

TEST_F(Text, KeepsOneFontOfAStrokeFaceOpenUntilTheTaskEnds) {
    ima.IMASetFaceName(gdc, "Stroke");
    // Two angles would otherwise need two fonts. The single one outlives its context and is closed
    // by IMATerminate.
    for (const float angle : {0.1F, 0.2F}) {
        Turn(angle);
        Draw("A");
    }
    ima.IMADestroyGDC(gdc);
    EXPECT_EQ(recorder.open_fonts, 1);
    ima.IMATerminate();
    EXPECT_EQ(recorder.open_fonts, 0);
}

TEST_F(Text, IsMeasuredInWorldUnits) {
    // The results must not depend on the matrix: the ascent is 80 although the text would be drawn
    // seven times as large.
    SetMatrix({7, 0, 0, 7, 0, 0});
    FontMetrics font;
    ASSERT_TRUE(ima.IMAGetFontMetrics(gdc, &font));
    const std::vector<float> lengths = {font.ascent,
                                        font.descent,
                                        font.internal_leading,
                                        font.external_leading,
                                        font.average_width,
                                        font.maximum_width,
                                        font.smallest_size,
                                        font.strike_out_thickness,
                                        font.strike_out_position,
                                        font.underline_thickness,
                                        font.underline_position};
    EXPECT_EQ(lengths, (std::vector<float>{80, 20, 10, 5, 50, 100, 0.8, 4, 30, 5, -10}));
    // The angle is in radians, here 12 degrees.
    EXPECT_NEAR(float{font.italic_angle}, -0.20944, 1e-5);
    EXPECT_EQ((std::vector<int>{font.em_size, font.default_character, font.break_character}),
              (std::vector<int>{1000, '?', ' '}));

    FontCharMetrics f;
    ASSERT_TRUE(ima.IMAGetCharMetrics(gdc, 'f', &f));
    EXPECT_EQ(std::tie(f.black_box_width, f.black_box_height, f.origin_x, f.origin_y, f.advance),
              std::make_tuple(56, 70, -2, 70, 50));
    EXPECT_FALSE(ima.IMAGetCharMetrics(gdc, 256, &f));

    TextExtent extent;
    ASSERT_TRUE(ima.IMAGetTextExtent(gdc, "W\xE9", &extent));
    EXPECT_EQ(extent, (TextExtent{150, 100}));
    // The bounds include overhang. The f starts at -2, is 56 wide and ends at 54, past its advance
    // of 50, so after the first letter of the last case, which is 50 wide, it ends at 104. Height
    // runs from ascent to descent even for empty text. The last literal is split because an f
    // straight after \xE9 would be read as a further hex digit.
    const std::pair<const char*, TextBounds> cases[] = {{"", {0, -80, 0, 20}},
                                                        {"fW", {-2, -80, 150, 20}},
                                                        {"\xE9"
                                                         "f",
                                                         {0, -80, 104, 20}}};
    for (const auto& [text, expected] : cases) {
        TextBounds bounds;
        ASSERT_TRUE(ima.IMAGetTextBounds(gdc, text, &bounds));
        EXPECT_EQ(bounds, expected) << text;
    }
}

TEST_F(Text, TakesTheFirstWayThatIsAllowedAndPossible) {
    constexpr Matrix2D kSheared{1, 0, 0.5, 1, 0, 0};
    const struct {
        GdcKind kind;
        TextModeWord mode;
        bool entities;
        const char* way;
        Matrix2D matrix{};
        const char* face = "Plain";
    } cases[] = {
        {kWindowGdc, kDefaultTextMode, true, "text"},
        {kMetafileGdc, kDefaultTextMode, false, "text"},
        {kWindowGdc, kNoNativeText | 128, true, "entity"},
        {kFileGdc, kDefaultTextMode, true, "entity"},
        {kFileGdc, kDefaultTextMode, false, "polygon"},
        {kWindowGdc, kOutlineTextMode | 17, true, "bitmap"},
        {kPrinterGdc, kNoNativeText | 128, false, "bitmap"},
        {kWindowGdc, kOutlineTextMode | 16, true, "polygon"},
        {kBitmapGdc, kNoNativeText | 128, false, "polygon"},
        {kWindowGdc, kDefaultTextMode, false, "polygon", kSheared},
        {kWindowGdc, kDefaultTextMode, true, "entity", kSheared},
        {kWindowGdc, kDefaultTextMode, false, "polyline", {}, "Stroke"},
    };
    for (const auto& c : cases) {
        recorder.device_caps[KTOCAP_TEXTENTITIES] = c.entities;
        gdc = Open(c.kind);
        ima.IMASetTextMode(gdc, c.mode);
        ima.IMASetFaceName(gdc, c.face);
        SetMatrix(c.matrix);
        EXPECT_EQ(Way(), c.way) << &c - cases;
    }
    // The last case left text entities off, so a printer that says it is a plotter falls through
    // to polygons.
    recorder.device_caps[TECHNOLOGY] = DT_PLOTTER;
    gdc = Open(kPrinterGdc);
    EXPECT_EQ(Way(), "polygon");
}

TEST_F(Text, FollowsTheProfileForOneProcessorAndKind) {
    ima.IMADestroyGDC(gdc);
    ima.IMATerminate();
    // The key is made of processor name, context kind and setting. The second entry names another
    // processor, so the window keeps its native text.
    host.SetProfile("KTIMAGE", "Screen:Printer:Text", "49152");
    host.SetProfile("KTIMAGE", "Plan:Window:Text", "49152");
    ASSERT_TRUE(Start());
    gdc = Open(kPrinterGdc);
    EXPECT_EQ(Way(), "polygon");
    gdc = Open(kWindowGdc);
    EXPECT_EQ(Way(), "text");
}

TEST_F(Text, IsAlignedAlikeByCellAndByBaseline) {
    // "AW" is 50 + 100 = 150 wide and its cell 100 high with an ascent of 80. Centred on the
    // baseline at 500,500 it starts at 500 - 75 = 425 and 500 - 80 = 420.
    const struct {
        TextAlignWord alignment;
        DevicePoint cell;  // The top left of the first.
    } cases[] = {{kTextTop | kTextLeft, {500, 500}},
                 {kTextBaseline | kTextCentre, {425, 420}},
                 {kTextBottom | kTextRight, {350, 400}},
                 {kTextMiddle | kTextLeft, {500, 450}}};
    const WorldPoint2D at{500, 500};
    for (const Matrix2D& matrix : {Matrix2D{}, kYUp}) {
        SetMatrix(matrix);
        for (const auto& c : cases) {
            ima.IMASetTextAlign(gdc, c.alignment);
            for (const TextModeWord mode : {kDefaultTextMode, kOutlineTextMode}) {
                ima.IMASetTextMode(gdc, mode);
                ima.IMADrawText(gdc, &at, "AW");
            }
            const std::vector<DrawingCall> calls = TakeCalls();
            EXPECT_EQ(calls.at(0).points[0], c.cell);
            // Native text is placed by the top left of its cell but an outline by its baseline, 80
            // lower. The third point of the A is 70 above the baseline, so 10 below the top.
            EXPECT_EQ(calls.at(1).points[0], DevicePoint(c.cell.x, c.cell.y + 80));
            EXPECT_EQ(calls.at(1).points[2], DevicePoint(c.cell.x, c.cell.y + 10));
        }
    }
}

TEST_F(Text, GoesToTheProcessorWithItsStepsSizeAndAngle) {
    ima.IMASetTextColor(gdc, 9);
    SetMatrix({2, 0, 0, 1, 0, 0});
    // A step leads to the next character, so the last is 0,0. Doubling x turns 5 into 10, the W's
    // 100 into 200 and the average width of 50 into 100.
    EXPECT_EQ(Draw("WAB", {5, 5}),
              Texts{"text 10,5 WAB 200,0 100,0 0,0 Plain size 100,100 angle 0 colour 9"});
    recorder.device_caps[KTOCAP_TEXTENTITIES] = 1;
    ima.IMASetTextMode(gdc, kNoNativeText);
    Turn(kRightAngle / 3);
    // An entity is placed by its baseline, 80 below the text point; turned by 30 degrees that
    // offset is -40,69. Two steps of 86.6 end at 173, so they are rounded to 87 and 86 to keep the
    // error from adding up. The angle is in tenths of a degree the other way round: 330 degrees.
    EXPECT_EQ(Draw("WW", {}), Texts{"entity -40,69 WW 87,50 86,50 Plain size 50,100 angle 3300 colour 9"});
}

TEST_F(Text, KeepsItsProportionsInAWorldOfLargeNumbers) {
    // The text point maps to the device origin and the height to 20000 * 0.001 = 20. Floats near
    // 5e9 lie 512 apart, so a size taken as the difference of two such points would be wrong.
    SetMatrix({0.001, 0, 0, -0.001, -4e5, 5e6});
    ima.IMASetTextHeight(gdc, 20000);
    EXPECT_THAT(Draw("A", {4e8, 5e9}).at(0), testing::HasSubstr("size 10,20"));
}

TEST_F(Text, AsBitmapsIsPlacedThroughTheViewport) {
    SetPixelsPerUnit(1, 4);
    ima.IMASetTextMode(gdc, kNoNativeText | 26);
    ima.IMASetTextColor(gdc, 9);
    ima.IMASetBrushStyle(gdc, kBrushHollow);
    const DeviceState before = Device();
    const WorldPoint2D at{500, 500};
    EXPECT_TRUE(ima.IMADrawText(gdc, &at, "WA"));

    const FontContextRequest request = recorder.font_requests.back();
    // One pixel covers four units, so the height of 100 becomes 25 and the average width of 50
    // becomes 12.5, rounded to 13.
    EXPECT_EQ(std::tie(request.x_resolution, request.width, request.height), std::make_tuple(96, 13, 25));
    // Read before Drawn takes the calls. Glyphs are painted with a solid brush in the text colour,
    // although the context's own brush is hollow, and that brush must be back afterwards.
    const DeviceState during = recorder.calls.at(1).state;
    EXPECT_EQ(std::tie(during.viewport_origin, during.brush_colour, during.brush_style),
              std::make_tuple(POINT(2, -10), 9U, kBrushSolid));
    EXPECT_EQ(Drawn(), (Texts{"bitmap 500,500 WWWW", "bitmap 600,500 AAAA"}));
    EXPECT_EQ(Device(), before);
}

TEST_F(Text, AsOutlinesIsFilledOrStrokedWithAPlainPen) {
    UseOutlines();
    // The dashes must not reach the strokes, which are expected as whole polylines.
    SetDashes({1, 1});
    const DeviceState before = Device();
    // The blank draws nothing but moves the O on to 100. The O's two rings go out in one call when
    // filled and as separate polylines when stroked.
    EXPECT_EQ(Draw("A O", {}),
              (Texts{"polygon 0,0 40,0 0,-70", "polypolygon 100,0 140,0 100,-70 110,-10 120,-20 rings 3 2"}));
    ima.IMASetFaceName(gdc, "Stroke");
    EXPECT_EQ(Draw("O", {}), (Texts{"polyline 0,0 40,0 0,-70", "polyline 10,-10 20,-20"}));
    EXPECT_EQ(Device(), before);
}

TEST_F(Text, IsRuledUnlessTheFaceIs) {
    UseOutlines();
    ima.IMASetFaceStyle(gdc, kStyleUnderline | kStyleStrikeOut);
    const WorldPoint2D at;
    // Blanks leave only the rules in the record. Each rule is drawn in from both ends by its own
    // thickness: over a width of 100, the strike-out of 4 runs from 4 to 96 and the underline of 5
    // from 5 to 95.
    ima.IMADrawText(gdc, &at, "  ");
    EXPECT_EQ(recorder.calls.at(1).state.pen_width, 5);
    EXPECT_EQ(Drawn(), (Texts{"polyline 4,-30 96,-30", "polyline 5,10 95,10"}));
    EXPECT_EQ(Draw(""), Texts{});
    // This face is underlined already, so only the strike-out is added.
    ima.IMASetFaceName(gdc, "Underlined");
    EXPECT_EQ(Draw("  ", {}), Texts{"polyline 4,-30 96,-30"});
}

TEST_F(Text, WithoutASizeDrawsNothing) {
    // Text too small to have a size is not an error, so Draw still expects success.
    for (const float height : {0.4F, 0.F, kNaN}) {
        ima.IMASetTextHeight(gdc, height);
        EXPECT_EQ(Draw("A"), Texts{});
    }
    ima.IMASetTextHeight(gdc, 100);
    ima.IMASetFaceName(gdc, "Flat");
    EXPECT_EQ(Draw("A"), Texts{});
    TextExtent extent;
    EXPECT_TRUE(ima.IMAGetTextExtent(gdc, "A", &extent));
    EXPECT_EQ(extent.width, 0);
}

TEST_F(Text, StopsAtAFailureAndRestoresTheContext) {
    UseOutlines();
    ima.IMASetTextColor(gdc, 9);
    const WorldPoint2D at;
    // The first A is drawn, the question mark fails and the second A is not tried, hence one call.
    EXPECT_FALSE(ima.IMADrawText(gdc, &at, "A?A"));
    EXPECT_EQ(Drawn().size(), 1);

    for (int successes = 0;; ++successes) {
        allocation_fault.FailAfter(successes);
        if (ima.IMADrawText(gdc, &at, "O")) break;
        EXPECT_EQ(Reported(), Ids{10802});
    }
    // The round that succeeds can leave the fault armed, and it would then strike the calls below.
    allocation_fault.Disarm();

    recorder.on_draw = [] { return false; };
    const WorldPoint3D origin;
    const TextPlane plane{{1, 0, 0}, {0, 1, 0}};
    EXPECT_FALSE(ima.IMADrawText3D(gdc, &origin, &plane, "AB"));
    EXPECT_EQ(host.messages.at(0).text, "Character (65) glyph drawing error.\r\nTypeface: Plain");
    EXPECT_EQ(Reported(), Ids{10815});
    // One default state is left for the context opened last, so what was saved and changed for
    // drawing has been undone despite the failure.
    EXPECT_EQ(recorder.open.rbegin()->second, std::vector{DeviceState{}});
}

TEST_F(Text, LiesInAPlaneInSpace) {
    UseOutlines();
    // Points are rows multiplied from the left, so the device's x is the world's y and its y is
    // minus the world's z: 7,100,-200 lands on 100,200.
    const Matrix3D side_view{{{0, 0, 0, 0}, {1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}}};
    ima.IMAModifyMatrix(gdc, &side_view, kModifyReplace);
    const WorldPoint3D at{7, 100, -200};
    const auto draws = [&](TextPlane plane) { return ima.IMADrawText3D(gdc, &at, &plane, "A"); };
    // Only the directions of the two vectors count. Lengths of 30 and 0.5 still give a glyph 40
    // wide and 70 high.
    EXPECT_TRUE(draws({{0, 30, 0}, {0, 0, 0.5}}));
    EXPECT_EQ(Drawn(), Texts{"polygon 100,200 140,200 100,130"});
    // Parallel vectors, a zero vector and one that is not a number span no plane, and each is
    // refused with a message.
    EXPECT_FALSE(draws({{0, 1, 1}, {0, 2, 2}}));
    EXPECT_FALSE(draws({{0, 0, 0}, {0, 0, 1}}));
    EXPECT_FALSE(draws({{kNaN, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(Reported(), Ids(3, kInternal));
}

TEST_F(Text, InPerspectiveStandsUprightWhereverThePictureIsOnTheDevice) {
    UseOutlines();
    for (const float centre : {0.F, -20000.F, 20000.F}) {
        Matrix3D view = {{{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {centre, 0, 0, 1}}};
        ima.IMAPerspective(&view, 1000);
        ima.IMAModifyMatrix(gdc, &view, kModifyReplace);
        // At this depth, equal to the distance given to IMAPerspective, the picture keeps its
        // scale, so 70 stays 70.
        const WorldPoint3D at{0, 0, 1000};
        const TextPlane receding{{1, 0, 1}, {0, 1, 0}};
        EXPECT_TRUE(ima.IMADrawText3D(gdc, &at, &receding, "A"));
        // The third point lies straight above the glyph's origin, so it must keep x at the centre
        // although the baseline recedes.
        EXPECT_EQ(TakeCalls().at(0).points[2], DevicePoint(centre, -70));
    }
}

}  // namespace
}  // namespace varnholt::test
