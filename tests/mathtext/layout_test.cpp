/*
 * Checks where formatted text is placed, how it is measured, and what remains after a fault. The
 * tests pass a text through Draw, which answers the runs with their places, and read runs for the
 * state that each was drawn in. Reported empties the list of messages, so a test that wants a
 * message's wording reads it first.
 */
#include "platform/kernel/system.h"
#include "tests/mathtext/mathtext_test.h"

namespace varnholt::test {
namespace {

const std::string kErrorRun = std::string(kErrorText) + "@0,0";

// A depth of 100 is still accepted; 101 is refused with 11208.
std::string Nested(int depth) { return std::string(depth, '{') + "a" + std::string(depth, '}'); }

TEST_F(MathText, PlacesEachRunAtThePen) {
    Settings().local_time = {2003, 4, 5, 6, 7, 8};
    // Sizes, rises and falls are percentages of the current height: two \fs50 make it 25, so
    // \dn100 moves 25 down. A group's end restores the size but not the pen, which keeps yz at
    // -50. After the double-sized a, b lies at 270: 40 below a's baseline, 100 for the empty line,
    // and 130 for b's line with its raised c.
    const std::pair<std::string, const char*> cases[] = {
        {R"(x\up50 2\dn50 y)", "x@0,0|2@50,-50|y@100,0"},
        {R"(x{\UP50 \fs50 2}yz\b !)", "x@0,0|2@50,-50|yz@75,-50|!@175,-50"},
        {R"(\fs50 \fs50 \dn100 a\i b)", "a@0,25|b@12.5,25"},
        {"a\\{\\}\r\\\\", "a{}\\@0,0"},
        {R"(a\sp20 bc\up10 \rp20 __)", "a@0,0|bc@50,0|__@50,0"},
        {"a\\sp1 \nb\\rp1 c", "a@0,0|b@0,100|c@0,100"},
        {R"(x\a65 b\a0 c)", "x@0,0|Ab@50,0|c@150,0"},
        {R"(\date  \time )", "04/05/03 @0,0|06:07:08@450,0"},
        {"\\fs200 a\n\nb\\up50 c", "a@0,0|b@0,270|c@50,220"},
        {Nested(100), "a@0,0"},
        {"{}", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Draw(text), expected) << text;
        EXPECT_TRUE(answer) << text;
    }
    Settings().local_time.reset();

    SetMatrix(kYUp);
    EXPECT_EQ(Draw("a\nb"), "a@0,0|b@0,-100");
    EXPECT_EQ(Draw(R"(a\up10 b\dn30 c)"), "a@0,0|b@50,10|c@100,-20");
}

TEST_F(MathText, KeepsChangesOfStateWithinTheirGroupOrLine) {
    constexpr StyleWord kStyle = 0xD104;
    constexpr COLORREF kColour = 0x02112233;
    const struct {
        std::string instructions;
        StyleWord style;
        COLORREF colour;
    } cases[] = {
        {R"(\b )", 0xD107, kColour},
        {R"(\i \ul \strike )", 0xD174, kColour},
        {R"(\b \i \ul \strike \plain )", kStyle, kColour},
        {R"(\f"Stroke" )", 0xD004, kColour},
        {R"(\rgbr255 \rgbg )", kStyle, 0x021100FF},
        {R"(\rgbb1 )", kStyle, 0x00012233},
        {R"(\blue )", kStyle, 0xFF0000},
        {R"(\Yellow )", kStyle, 0x00FFFF},
        {R"(\gray )", kStyle, 0x7F7F7F},
    };
    ima.IMASetTextColor(gdc, kColour);
    for (const auto& c : cases) {
        // A closing brace and a line end must each bring the starting state back before b is
        // drawn.
        for (const std::string& text : {"{" + c.instructions + "a}b", c.instructions + "a\nb"}) {
            SCOPED_TRACE(text);
            Draw(text);
            ASSERT_EQ(runs.size(), 2);
            EXPECT_EQ(std::tie(runs[0].style, runs[0].colour), std::tie(c.style, c.colour));
            EXPECT_EQ(std::tie(runs[1].style, runs[1].colour), std::tie(kStyle, kColour));
        }
    }

    Draw("{\\f\"" + std::string(500, 'n') + "\" a}b");
    EXPECT_EQ(runs.at(0).face, std::string(31, 'n'));
    EXPECT_EQ(runs.at(0).pitch_and_family, 0);
    EXPECT_EQ(runs.at(1).face, "Plain");
}

TEST_F(MathText, MovesToTheNextTabStop) {
    table.IMAGetFontMetrics = [](GDC, FontMetrics* metrics) -> BOOL {
        metrics->average_width = 6;
        return true;
    };
    // One stop of 20 repeats every 20 average widths: 20 * 6 = 120, and two tabs from 170 pass 240
    // and reach 360. A stop of zero or NaN moves nothing.
    const std::pair<std::vector<float>, const char*> cases[] = {
        {{20}, "a@0,0|b@120,0|c@360,0"},
        {{20, 30}, "a@0,0|b@60,0|c@180,0"},
        {{0}, "a@0,0|b@50,0|c@100,0"},
        {{kNaN}, "a@0,0|b@50,0|c@100,0"},
    };
    // This must run before SetTabs: with no stops given, the pen at 50 moves on to 60, and the tab
    // counts in the box.
    EXPECT_EQ(Bounds("a\t"), (TextBounds{0, -80, 60, 20}));
    for (const auto& [stops, expected] : cases) {
        SetTabs(caller, gdc, stops);
        EXPECT_EQ(Draw("a\tb\t\tc"), expected);
    }
}

TEST_F(MathText, AlignsAndMeasuresSeveralLines) {
    // Bounds keep the first line's start at x 0 and its baseline at y 0 whatever the alignment, so
    // a centred bcd spans -50 to 100 although it is drawn from -75.
    const struct {
        TextAlignWord alignment;
        const char* drawn;
        TextBounds bounds;
    } cases[] = {
        {kTextBaseline | kTextCentre, "a@-25,0|bcd@-75,100", {-50, -80, 100, 120}},
        {kTextBottom | kTextRight, "a@-50,-120|bcd@-150,-20", {-100, -80, 50, 120}},
        {kTextTop | kTextLeft, "a@0,80|bcd@0,180", {0, -80, 150, 120}},
        {kTextMiddle | kTextLeft, "a@0,80|bcd@0,180", {0, -80, 150, 120}},
    };
    for (const auto& c : cases) {
        ima.IMASetTextAlign(gdc, c.alignment);
        EXPECT_EQ(Draw("a\nbcd"), c.drawn);
        EXPECT_EQ(Bounds("a\nbcd"), c.bounds) << c.drawn;
        EXPECT_EQ(ima.IMAGetTextAlign(gdc), c.alignment);
        EXPECT_EQ(Draw("plain"), "plain@0,0");
    }

    const TextBounds taller{0, -80, 50, 420};
    ima.IMASetTextAlign(gdc, kTextBottom | kTextLeft);
    EXPECT_EQ(Draw("{a}", &taller), "a@0,-420");
    EXPECT_EQ(Bounds("{f}"), (TextBounds{-2, -80, 54, 20}));
    // The extent is that of the first line: 100 is the farthest that the pen got before \rp1, and
    // 150 is the height plus the rise of 50.
    EXPECT_EQ(Extent("\\sp1 ab\\rp1 \\up50 c\nlonger"), (TextExtent{100, 150}));
    EXPECT_EQ(Extent("\na"), (TextExtent{0, 100}));
    EXPECT_EQ(Extent("{}"), TextExtent{});
}

TEST_F(MathText, ReportsAFaultAndDrawsOnlyTheErrorText) {
    // 4294967361 is 2^32 + 65, which would pass as the letter A if the number wrapped at 32 bits.
    const std::pair<std::string, uint16_t> cases[] = {
        {"a{b", 11208},        {"a\nb}", 11208},        {"{a\n}", 11208},         {Nested(101), 11208},
        {R"(\bold a)", 11209}, {"a\\", 11209},          {R"(\fs150a)", 11210},    {R"(\b)", 11210},
        {R"(\up-5 )", 11210},  {R"(\rgbr300 )", 11211}, {R"(\fs65536 )", 11211},  {R"(\a4294967361 )", 11211},
        {R"(\sp0 )", 11211},   {R"(\rp21 )", 11211},    {R"(\f Symbol )", 11212}, {R"(\f"Symbol )", 11212},
    };
    for (const auto& [text, id] : cases) {
        EXPECT_EQ(Draw(text), kErrorRun) << text;
        EXPECT_TRUE(answer);
        EXPECT_EQ(Reported(), Ids{id}) << text;
    }

    const TextBounds bounds = Bounds("a}");
    EXPECT_EQ(bounds, Bounds(kErrorText));
    EXPECT_EQ(Draw("a}", &bounds), kErrorRun);
    EXPECT_EQ(Reported(), Ids{});

    EXPECT_EQ(Extent((std::string(50, '%') + "\n\\foo bar").c_str()), Extent(kErrorText));
    // The excerpt ends at the fault and holds 40 characters: 35 percent signs, the line end and
    // \foo. The signs would garble the message if the text were used as a format.
    EXPECT_EQ(host.messages.at(0).text,
              "Unrecognized Math Text instruction\r\n\r\n..." + std::string(35, '%') + "\n\\foo<---\r\n");
    EXPECT_EQ(host.messages.at(0).flags, kFailingError);
    EXPECT_EQ(Reported(), Ids{11209});
}

TEST_F(MathText, LeavesTheContextAsItWasWhateverFails) {
    constexpr TextAlignWord kAlignment = kTextTop | kTextRight;
    ima.IMASetTextAlign(gdc, kAlignment);
    for (Fault* fault : {&allocation_fault, &push_fault, &draw_fault}) {
        int successes = 0;
        // The fault strikes one operation later in each round. A draw that ends with the fault
        // still armed had fewer operations than that, so each has had its turn.
        for (;; ++successes) {
            fault->FailAfter(successes);
            const std::string drawn = Draw("a{\\b b{\\fs50 c}}\n\\red d");
            if (fault->IsArmed()) break;
            // The imaging library gets over some failed allocations.
            if (fault != &allocation_fault) {
                // A fault strikes once, so the error text can still be drawn, after the runs that
                // came before the failure.
                EXPECT_THAT(drawn, testing::EndsWith(kErrorRun));
            }
            EXPECT_EQ(pushed, 0);
            EXPECT_EQ(ima.IMAGetTextAlign(gdc), kAlignment);
            EXPECT_EQ(ima.IMAGetTextHeight(gdc), 100);
        }
        fault->Disarm();
        EXPECT_GT(successes, 3);
    }
    EXPECT_THAT(Reported(), testing::Contains(11203));
}

}  // namespace
}  // namespace varnholt::test
