#include <set>
#include <sstream>

#include "platform/graphics/faces.h"
#include "tests/fonts/engine_fixture.h"
#include "tests/fonts/scripted_atm.h"

namespace varnholt::test {
namespace {

class AtmEngine : public testing::Test {
  protected:
    TestHost host;
    // The order of the members matters: the type manager is in place before the engine starts, and
    // the engine goes first at the end.
    Library atm{PackageFile("ATM.DLL")};
    Engine engine{host, "KFEATM2.DLL"};
};

// The text that follows the first `key` in a metrics file.
std::istringstream After(const std::string& text, const std::string& key) {
    // The key has to be in the text, as a failed find is not checked for.
    return std::istringstream(text.substr(text.find(key) + key.size(), 100));
}

TEST_F(AtmEngine, ListsEachType1FaceOnce) {
    std::set<std::pair<std::string, StyleWord>> listed;
    // The insertion fails if the same name and style came before, which would be a face listed
    // twice.
    for (const FaceRecord& face : engine.Faces()) EXPECT_TRUE(listed.emplace(face.name, face.style).second);
    EXPECT_GE(listed.size(), 35);
    EXPECT_EQ(engine.Find("Nimbus Sans").pitch_and_family, 0x22);
    EXPECT_EQ(engine.Find("Nimbus Roman", 0x17).style, 0xD117);
    EXPECT_EQ(engine.Find("Nimbus Mono PS").pitch_and_family, 0x31);
    EXPECT_EQ(engine.Find("Standard Symbols PS").style, 0xD204);
    // Liberation Sans is a TrueType family, so it must not turn up among the Type 1 faces.
    EXPECT_THROW(engine.Find("Liberation Sans"), std::runtime_error);
}

TEST_F(AtmEngine, MeasuresAndTracesAsTheMetricsFileSays) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {{"Nimbus Sans", "NimbusSans-Regular"}, {"Standard Symbols PS", "StandardSymbolsPS"}};
    for (const auto& c : cases) {
        const std::string afm = ReadFile("/usr/share/fonts/type1/urw-base35/" + std::string(c.file) + ".afm");
        Box cell;
        After(afm, "FontBBox") >> cell.left >> cell.bottom >> cell.right >> cell.top;
        // The height of the font's box is what becomes 500, not its em. A box from -250 to 1000 is
        // 1250 high, which makes the scale 0.4 and the ascent 400.
        const double scale = 500 / (cell.top - cell.bottom);
        const int face = engine.Find(c.name).engine_index;
        const EngineFaceMetrics metrics = engine.Metrics(face).value();
        EXPECT_EQ(metrics.em, 500);
        EXPECT_NEAR(metrics.ascent, cell.top * scale, 0.5);
        EXPECT_LT(metrics.underline_position, 0);
        for (const int code : {'H', 'g', 'a'}) {
            SCOPED_TRACE(testing::Message() << c.name << ' ' << code);
            std::string word;
            double advance = 0;
            Box b;
            // In a line such as "C 72 ; WX 722 ; N H ; B 76 0 646 729 ;" the five words skipped
            // are the semicolon, N, the name, the semicolon and B.
            After(afm, "\nC " + std::to_string(code) + " ; WX") >> advance >> word >> word >> word >> word >>
                word >> b.left >> b.bottom >> b.right >> b.top;
            const CharMetrics measured = engine.Character(face, code).value();
            EXPECT_NEAR(measured.advance, advance * scale, 1);
            // The width table and the single measurement must agree exactly. Only comparisons with
            // the file allow for rounding.
            EXPECT_EQ(measured.advance, metrics.widths[code]);
            EXPECT_NEAR(measured.origin_y, b.top * scale, 1);
            EXPECT_NEAR(measured.black_box_height, (b.top - b.bottom) * scale, 1);
            ExpectNear(BoxOf(engine.Outline(face, code).value()),
                       {b.left * scale, b.bottom * scale, b.right * scale, b.top * scale}, 1);
        }
    }
}

TEST_F(AtmEngine, DrawsWhatItMeasuresAndTraces) {
    ExpectDrawnTextToAgree(engine, engine.Find("Nimbus Roman", kStyleNormal | kStyleItalic));
    ExpectDrawnTextToAgree(engine, engine.Find("Standard Symbols PS"));
}

TEST_F(AtmEngine, OutlivesTheTypeManager) {
    // A has to be measured while the type manager is still loaded. Afterwards its measure is still
    // answered, B has none, and the outline comes back empty, with a single message for it all.
    ASSERT_TRUE(engine.Character(0, 'A'));
    atm = {};
    EXPECT_TRUE(engine.Character(0, 'A')) << "It is measured once";
    EXPECT_FALSE(engine.Character(0, 'B'));
    EXPECT_EQ(engine.Outline(0, 'A'), Polygons());
    EXPECT_EQ(host.TakeMessageIds(), Ids({12209}));
}

TEST(AtmEngineAlone, HasNoFaces) {
    // A plain test without a fixture, so nothing here loads a type manager. Its absence is no
    // error and brings no message.
    TestHost host;
    EXPECT_TRUE(Engine(host, "KFEATM2.DLL").Faces().empty());
    EXPECT_TRUE(host.messages.empty());
}

class ScriptedAtm : public testing::Test {
  protected:
    TestHost host;
    Library atm{FixtureFile("ATM16.DLL")};
    // Refers to data inside the loaded library, so a write to it changes what the type manager
    // does on the engine's next call.
    AtmScript& script = *atm.Find<AtmScript>("atm_script");
    Engine engine{host, "KFEATM2.DLL"};
};

TEST_F(ScriptedAtm, IsRefusedBeforeVersion150) {
    // The low byte is 1 and the high byte 0x28, or 40, which makes version 1.40.
    script.version = 0x2801;
    EXPECT_TRUE(engine.Faces().empty());
    EXPECT_EQ(host.TakeMessageIds(), Ids({12207}));
}

TEST_F(ScriptedAtm, DecidesWhichFacesAreListed) {
    UseFontFiles({FontFileNamed("NimbusSans-Regular"), FontFileNamed("NimbusSans-Italic")});
    EXPECT_EQ(engine.Faces().size(), 1);
}

TEST_F(ScriptedAtm, HasItsCurvesCutInEightAndTurnedUpright) {
    // The points lie on a cubic curve from (0, 0) to (64, 0) with control points (0, 64) and (64,
    // 64), taken at every eighth. After one eighth the height is 3 * 1/8 * 7/8 * 64 = 21, and
    // halfway it is 48. The last point closes the polygon.
    const Polygons arch = {{{0, 0},
                            {2.75, 21},
                            {10, 36},
                            {20.25, 45},
                            {32, 48},
                            {43.75, 45},
                            {54, 36},
                            {61.25, 21},
                            {64, 0},
                            {0, 0}}};
    EXPECT_EQ(engine.Outline(0, 'A'), arch);
}

TEST_F(ScriptedAtm, GivesEmptyOutlinesBeyondTheLimits) {
    const struct {
        int contours;
        int curves;
        size_t polygons;
        // Contours and curves are each tried at the last count accepted and the first refused. A
        // refusal still answers an outline, an empty one, and its warning tells the cause.
        Ids warnings;
    } cases[] = {
        {50, 1, 50, {}}, {51, 1, 0, {12210}}, {1, 1015, 1, {}}, {1, 1016, 0, {12206}}, {-1, 1, 0, {12209}}};
    for (const auto& c : cases) {
        script.contours = c.contours;
        script.curves_per_contour = c.curves;
        EXPECT_EQ(engine.Outline(0, 'A').value().size(), c.polygons) << c.contours;
        EXPECT_EQ(host.TakeMessageIds(), c.warnings) << c.contours;
    }
}

}  // namespace
}  // namespace varnholt::test
