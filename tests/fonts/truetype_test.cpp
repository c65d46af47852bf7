/*
 * Checks the TrueType engine against numbers read straight from the Liberation Sans file, and then
 * against odd faces made from it. For those a test edits the bytes in memory and calls Install,
 * which writes them out and makes them the only face, so the edits have to come first. The last
 * tests need no engine instance: they check the box of a turned bitmap, the translation of style
 * bits into a LOGFONT, and the strings in the three engine libraries.
 */
#include "fonts/engines/bitmap_box.h"
#include "platform/graphics/faces.h"
#include "platform/kernel/system.h"
#include "runtime/face_font.h"
#include "tests/fonts/truetype_file.h"

namespace varnholt::test {
namespace {

class TrueTypeEngine : public testing::Test {
  protected:
    // Makes the file, as it is now, the only face.
    std::string Install() {
        const std::string path = host.WriteFile("odd.ttf", file.bytes());
        UseFontFiles({path});
        return path;
    }

    TestHost host;
    Engine engine{host, "KFETTP2.DLL"};
    // Read while the fixture is built, before a test can replace the list of font files with
    // Install.
    TrueTypeFile file{FontFileNamed("LiberationSans-Regular")};
};

TEST_F(TrueTypeEngine, ListsTheFacesWithTheUsualSansSerifFirst) {
    EXPECT_STREQ(engine.Faces().at(0).name, "Liberation Sans");
    const struct {
        const char* name;
        StyleWord style;
        uint16_t pitch_and_family;
    } cases[] = {{"Liberation Sans", 0xD104, 0x22},
                 {"Liberation Serif", 0xD117, 0x12},
                 {"Liberation Mono", 0xD107, 0x31}};
    for (const auto& c : cases) {
        // Find compares weight and slant alone, so it gets the low byte. The complete style is
        // checked afterwards.
        const FaceRecord face = engine.Find(c.name, c.style & 0xFF);
        EXPECT_EQ(face.style, c.style) << c.name;
        EXPECT_EQ(face.pitch_and_family, c.pitch_and_family) << c.name;
    }
    EXPECT_THROW(engine.Find("Nimbus Sans"), std::runtime_error);
    // Unlike the symbol engine, this one does not find a listed face by the name of its file.
    EXPECT_EQ(engine->KFEFindFaceByFile(engine.instance.get(), "LiberationSans-Regular.ttf"), -1);
    EXPECT_EQ(engine.library.info().plugin_id, 102);
}

TEST_F(TrueTypeEngine, MeasuresAndTracesAsTheFileSays) {
    const int em = file.Word("head", 18);
    const int ascent = file.Word("OS/2", 74);
    const double cell = ascent + file.Word("OS/2", 76);
    // The engine fits ascent plus descent into one em, so its units are smaller than those of the
    // design. With an em of 1000 and a cell of 1250 the scale is 0.8, and a height of 700 is
    // measured as 560.
    const double scale = em / cell;
    EXPECT_FLOAT_EQ(engine.Faces()[0].width_ratio,
                    cell / file.Word("OS/2", TrueTypeFile::kAverageWidthField));
    const EngineFaceMetrics metrics = engine.Metrics(0).value();
    EXPECT_EQ(metrics.em, em);
    EXPECT_EQ(metrics.ascent + metrics.descent, em);
    EXPECT_NEAR(metrics.ascent, ascent * scale, 0.5);
    EXPECT_NEAR(metrics.underline_position, file.Word("post", 8) * scale, 0.5);
    EXPECT_NEAR(metrics.strike_out_position, file.Word("OS/2", 28) * scale, 0.5);
    EXPECT_EQ(metrics.oblique_angle, -150);
    EXPECT_EQ(engine.Metrics(engine.Find("Liberation Sans", 0x14).engine_index)->italic_angle, -120);
    for (const char character : std::string_view("HOgj,W")) {
        SCOPED_TRACE(character);
        const Box design = file.BoxOf(character);
        const Box box{design.left * scale, design.bottom * scale, design.right * scale, design.top * scale};
        const CharMetrics c = engine.Character(0, character).value();
        EXPECT_NEAR(c.advance, file.Advance(character) * scale, 1.5);
        EXPECT_EQ(c.advance, metrics.widths[int{character}]);
        // The origin is the top left corner of the black box, so the bottom edge is found by
        // subtracting the height.
        ExpectNear({1.0 * c.origin_x, 1.0 * c.origin_y - c.black_box_height,
                    1.0 * c.origin_x + c.black_box_width, 1.0 * c.origin_y},
                   box, 1.5);
        ExpectNear(BoxOf(engine.Outline(0, character).value()), box, 1.5);
    }
}

TEST_F(TrueTypeEngine, ClosesPolygonsAndMapsCodesToTheFacesRange) {
    const Polygons o = engine.Outline(0, 'O').value();
    ASSERT_EQ(o.size(), 2);
    for (const auto& ring : o) {
        // The first point is repeated at the end to close a ring, but no point may follow itself,
        // as that would be a line without length.
        EXPECT_EQ(ring.front(), ring.back());
        EXPECT_EQ(std::ranges::adjacent_find(ring), ring.end());
    }
    EXPECT_EQ(engine.Outline(0, ' '), Polygons());
    // Code 1 is outside the face's range and gets the default character, while 256 is no character
    // code at all and fails.
    EXPECT_EQ(engine.Outline(0, 1), engine.Outline(0, engine.Metrics(0)->default_character));
    EXPECT_EQ(engine.Outline(0, 0x89)->size(), 7) << "The per mille sign of Windows-1252";
    EXPECT_EQ(engine.Outline(0, 256), std::nullopt);
    EXPECT_EQ(host.messages.at(0).text, "Invalid character code: 256\r\nTypeface: Liberation Sans");
}

TEST_F(TrueTypeEngine, DrawsWhatItMeasuresAndTraces) {
    ExpectDrawnTextToAgree(engine, engine.Find("Liberation Sans"));
    ExpectDrawnTextToAgree(engine, engine.Find("Liberation Serif", kStyleBold | kStyleItalic));
}

TEST_F(TrueTypeEngine, RefusesABitmapWhoseBytesCannotBeCounted) {
    // The bytes grow with the square of the height. More than 50000 at 700 means more than 82000
    // at 900.
    EXPECT_GT(engine.Bitmap({.height = 700}, 'W').size(), 50000);
    EXPECT_EQ(engine.Bitmap({.height = 900}, 'W'), "");
    EXPECT_EQ(engine.Bitmap({.width = 32767, .height = 32767, .rotation = 450}, 'W'), "");
    EXPECT_EQ(engine.Bitmap({.height = 0}, 'W'), "");
    EXPECT_EQ(host.messages.at(0).text, "Can't generate TrueType (87) bitmap.\r\nTypeface: Liberation Sans");
    // The two sizes that are too large fail as bitmaps. A height of 0 is refused as a bad
    // argument, with another number.
    EXPECT_EQ(host.TakeMessageIds(), Ids({10404, 10404, 13409}));
}

TEST_F(TrueTypeEngine, GivesEachCurveFourLinesAndAGlyphAtMostFiftyPolygons) {
    file.SetOnlyGlyph('A', 50, 4);
    Install();
    // Four points off the curve make four curves, and these make 16 lines. The repeated first
    // point brings the polygon to 17.
    EXPECT_THAT(engine.Outline(0, 'A').value(),
                testing::AllOf(testing::SizeIs(50), testing::Each(testing::SizeIs(17))));
}

// One polygon above the limit is not treated as a failure: the outline is present but empty, and
// no message is sent.
TEST_F(TrueTypeEngine, LeavesAGlyphOfMorePolygonsEmpty) {
    file.SetOnlyGlyph('A', 51, 4);
    Install();
    EXPECT_EQ(engine.Outline(0, 'A'), Polygons());
    EXPECT_EQ(host.TakeMessageIds(), Ids());
}

TEST_F(TrueTypeEngine, RefusesAnOutlineWhoseBytesCannotBeCounted) {
    // One polygon is well within the limit of fifty, but its 2100 curves become 8400 lines and
    // 8401 points, so the size is what fails.
    file.SetOnlyGlyph('A', 1, 2100);
    Install();
    EXPECT_EQ(engine.Outline(0, 'A'), std::nullopt);
    EXPECT_EQ(host.TakeMessageIds(), Ids({10406}));
}

TEST_F(TrueTypeEngine, FailsOnlyTheRequestsForADamagedGlyph) {
    file.SetOnlyGlyph('A', 1, 4);
    // Overwrites the contour count of A, which now starts the table, with far more than its data
    // holds. This has to follow SetOnlyGlyph, which replaces the whole table. B has no bytes at
    // all and can still be measured.
    file.SetWord("glyf", 0, 3000);
    Install();
    EXPECT_EQ(engine.Outline(0, 'A'), std::nullopt);
    EXPECT_EQ(engine.Character(0, 'A'), std::nullopt);
    EXPECT_TRUE(engine.Character(0, 'B'));
    EXPECT_EQ(host.TakeMessageIds(), Ids({13408, 13408}));
}

TEST_F(TrueTypeEngine, DropsAFaceWithoutAnAverageWidth) {
    // The width ratio is the cell height divided by this field, so a face with 0 here cannot have
    // one.
    file.SetWord("OS/2", TrueTypeFile::kAverageWidthField, 0);
    Install();
    EXPECT_TRUE(engine.Faces().empty());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].text, "TrueType metrics are bad for typeface: Liberation Sans");
    EXPECT_EQ(host.messages[0].flags, MSG_WARNING);
}

TEST_F(TrueTypeEngine, DropsAFaceWhoseFileIsDamaged) {
    Install();
    // Writes over the file that Install has just named, before the engine first lists its faces.
    host.WriteFile("odd.ttf", file.bytes().substr(0, 300));
    EXPECT_TRUE(engine.Faces().empty());
}

TEST_F(TrueTypeEngine, ReportsAFileThatIsDamagedAfterItWasListed) {
    Install();
    // Makes the engine list the face while the file is still good. The listing is kept, so the
    // damage shows up at the requests, with one message for each.
    ASSERT_EQ(engine.Faces().size(), 1);
    host.WriteFile("odd.ttf", "");
    EXPECT_FALSE(engine.Metrics(0));
    EXPECT_FALSE(engine.Outline(0, 'A'));
    EXPECT_EQ(host.TakeMessageIds(), Ids({10405, 10405}));
}

TEST_F(TrueTypeEngine, ReportsEachFailedAllocationAndRecovers) {
    Install();
    // All the rounds use the same engine, so whatever a failed one leaves behind must not hinder
    // the next. The last round has to draw the glyph without a message.
    WithEachAllocationFailing([&](const auto& has_failed) {
        const bool is_drawn = !engine.Bitmap({.height = 20}, 'A').empty();
        const bool failed = has_failed();
        EXPECT_EQ(is_drawn, !failed);
        EXPECT_EQ(host.TakeMessageIds(), failed ? Ids({13403}) : Ids());
    });
}

TEST(TrueTypeEngineOnWindows30, HasNoFaces) {
    TestHost host;
    // Windows 3.0 has no TrueType. The version is set before the engine is loaded, and the result
    // is an empty list, not an error.
    Settings().minor_version = 0;
    EXPECT_TRUE(Engine(host, "KFETTP2.DLL").Faces().empty());
    EXPECT_TRUE(host.messages.empty());
}

// At an em of 1000 and a height of 100, the advance of 500 becomes 50, and doubling the width from
// 50 to 100 doubles it. The cell turns about its top left corner: a quarter turn of 50 by 100
// gives 100 by 50 with its top at 50, and a half turn puts it to the left and above. A character
// without any size still gets a box one pixel wide.
TEST(BitmapBox, SpansTheTurnedCellAndTheOverhangs) {
    const struct {
        CharMetrics character;
        FontContextRequest size;
        fonts::BitmapBox box;
    } cases[] = {
        {{400, 0, 50, 0, 500}, {.width = 50, .height = 100}, {0, 0, 50, 100}},
        {{400, 0, 50, 0, 500}, {.width = 100, .height = 100}, {0, 0, 100, 100}},
        {{700, 0, -100, 0, 500}, {.width = 50, .height = 100}, {-10, 0, 80, 100}},
        {{400, 0, 50, 0, 500}, {.width = 50, .height = 100, .rotation = 900}, {0, 50, 100, 50}},
        {{400, 0, 50, 0, 500}, {.width = 50, .height = 100, .rotation = 1800}, {-50, 100, 50, 100}},
        {{}, {.width = 50, .height = 100}, {0, 0, 1, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fonts::BitmapBoxOf(c.character, 1000, 2, c.size), c.box) << &c - cases;
}

TEST(LogFontOf, TakesEachStyleBitByItself) {
    // The low byte 0x77 holds the weight 7 and all three of italic, underline and strike-out. Of
    // 0x2E the bits 0x0C are dropped, which leaves 0x22.
    const LOGFONT font = LogFontOf({"Face", 0xD277, 0x2E}, 20, 9, 450);
    EXPECT_TRUE(font.italic && font.underline && font.strike_out);
    EXPECT_EQ(font.weight, FW_BOLD);
    EXPECT_EQ(font.char_set, SYMBOL_CHARSET);
    EXPECT_EQ(font.pitch_and_family, 0x22);
    // Weights of 0 and 10 lie outside 1 to 9 and fall back to normal.
    for (const StyleWord style : {0, 10}) EXPECT_EQ(LogFontOf({"Face", style}, 20, 9, 0).weight, FW_NORMAL);
}

TEST(FontEngines, NameTheirSectionsAndTheVersionWord) {
    for (const std::string name : {"KFETTP", "KFEATM", "KFESYM"}) {
        // Loads the library by itself, as its strings can be read without a host or an instance.
        const Library engine(PackageFile(name + "2.DLL"));
        ASSERT_TRUE(engine) << name;
        const std::pair<uint16_t, std::string> strings[] = {
            {1003, "Typefaces," + name}, {1004, "Version "}, {1006, "Options," + name}};
        for (const auto& [id, text] : strings)
            EXPECT_STREQ(LoadString(engine.handle(), id), text.c_str()) << id;
    }
}

}  // namespace
}  // namespace varnholt::test
