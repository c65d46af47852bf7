// The symbol engine, and through it the frame that all engines share.

#include "fonts/engines/symbol/face_line.h"
#include "platform/kernel/files.h"
#include "platform/kernel/text.h"
#include "tests/fonts/engine_fixture.h"

namespace varnholt::test {
namespace {

constexpr char kSection[] = "Typefaces,KFESYM";
// The pen codes that end each point's three bytes: kMove lifts the pen to the point and kDraw
// draws a line to it.
constexpr char kMove = 3;
constexpr char kDraw = 2;

// Packs one glyph as four bytes, its code, left edge, right edge and number of points, followed by
// x, y and pen code for each point.
std::string Glyph(char code, char left, char right, const std::string& points) {
    return std::string{code, left, right, static_cast<char>(points.size() / 3)} + points;
}

// Two strokes of five points, 19 bytes in all. The points span y -6 to 12 and x 0 to 8, while the
// edges -2 and 10 give an advance of 12. The tests below rely on these numbers.
const std::string kLetter =
    Glyph('A', -2, 10, {0, 0, kMove, 4, 12, kDraw, 8, -6, kDraw, 2, 4, kMove, 6, 4, kDraw});

class SymbolEngine : public testing::Test {
  protected:
    SymbolEngine() {
        // Takes out the default face, so that the first face a test declares has index 0.
        host.SetProfile(kSection, "KT DEFAULT", std::nullopt);
        host.SetProfile(kSection, "%SymbolPath", host.Path(""));
    }

    // The order of the calls decides the indexes of the faces. The letters must bring their own
    // semicolons, as in "Fixed;M;F". Calling it again with the same name replaces the file.
    std::string Declare(const std::string& name, const std::string& bytes, const std::string& letters = "") {
        host.SetProfile(kSection, name, name + letters);
        return host.WriteFile(name + ".SYM", bytes);
    }

    CallerInstance* instance() const { return engine.instance.get(); }

    // Declared before the engine, which is built with it, and so destroyed after it.
    TestHost host;
    Engine engine{host, "KFESYM2.DLL"};
};

// The last hexadecimal digit of a style is the weight in hundreds, and 0x10, 0x20 and 0x40 are
// italic, underline and strike-out. A key without a colon is just a name: "Bold" keeps the weight
// 4, but "a:Bold" has 7.
TEST(FaceLine, GivesTheStyleAndTheFamily) {
    const struct {
        const char* key;
        const char* value;
        StyleWord style;
        uint16_t pitch_and_family;
    } cases[] = {
        {"Bold", "MARK", 0x6104, 0x22},
        {"a:SemiBold Italic", "MARK.SYM;S;F", 0x6116, 0x21},
        {"a:ExtraLight", "MARK.SYM;S;V;X", 0x6002, 0x22},
        {"a:ExtraBold Underline StrikeOut", "MARK;R", 0x6168, 0x12},
        {"a:Light", "MARK;D;X;S", 0x6203, 0x50},
        {"a:Bold", "MARK;;;", 0x6007, 0},
    };
    for (const auto& c : cases) {
        const FaceRecord face = fonts::ParseFaceLine(c.key, c.value).value().record;
        EXPECT_EQ(face.style, c.style) << c.key;
        EXPECT_EQ(face.pitch_and_family, c.pitch_and_family) << c.key;
    }
}

TEST_F(SymbolEngine, ListsTheGoodLinesAndWarnsOfTheOthers) {
    Declare("First", "SYM");
    // A key that starts with a percent sign is a setting, passed over without a warning. The next
    // three lines are refused for an empty name, a name of 32 characters and a file name of 64.
    host.SetProfile(kSection, "%Off", "First");
    host.SetProfile(kSection, ":Bold", "First");
    host.SetProfile(kSection, std::string(32, 'n'), "First");
    host.SetProfile(kSection, "Long", std::string(64, 'f'));
    host.SetProfile(kSection, "Missing", "NONE;R");
    // The directory alone has 90 characters, yet the line is accepted, so the length that is
    // refused above is not that of a whole path.
    host.SetProfile(kSection, "Far:Bold", host.WriteFile(std::string(90, 'd') + "/other.set", "SYM"));
    const std::vector<FaceRecord> faces = engine.Faces();
    ASSERT_EQ(faces.size(), 2);
    EXPECT_STREQ(faces[1].name, "Far");
    EXPECT_EQ(faces[1].engine_index, 1);
    EXPECT_EQ(faces[1].width_ratio, 1);
    EXPECT_EQ(host.messages.at(0).text, "Error parsing .INI file line: :Bold");
    EXPECT_EQ(host.messages.at(3).text, "Symbol file not found: " + host.Path("NONE.SYM"));
    EXPECT_EQ(host.TakeMessageIds(), Ids({10202, 10202, 10202, 10201}));
    // The search ignores case and directory but needs the extension, even where the line itself
    // leaves it out.
    EXPECT_EQ(engine->KFEFindFaceByFile(instance(), "OTHER.SET"), 1);
    EXPECT_EQ(engine->KFEFindFaceByFile(instance(), "first.sym"), 0);
    EXPECT_EQ(engine->KFEFindFaceByFile(instance(), "First"), -1);
}

TEST_F(SymbolEngine, MeasuresFromTheGlyphsWithPoints) {
    const std::string glyphs = kLetter + Glyph('B', 0, 5, {1, 1, kMove, 3, 15, kDraw});
    Declare("Plain", "SYM" + glyphs);
    Declare("Spaced", "SYM" + glyphs + Glyph(' ', 0, 3, ""));
    Declare("Fixed", "SYM" + glyphs + Glyph(' ', 0, 3, ""), ";M;F");
    EXPECT_EQ(engine->KFEGetFaceMetrics(instance(), 0, nullptr), 546);
    const auto words = std::bit_cast<std::array<int16_t, 16>>(MetricWords(engine.Metrics(0).value()));
    // The em of 21 is the ascent 15 of B plus the descent 6 of A. The average width is that of the
    // advances 12 and 5, cut from 8.5 to 8, and 12 is the largest.
    EXPECT_THAT(words, testing::ElementsAre(21, 15, 6, 0, 0, 8, 12, 0, -150, 5, 1, 5, 1, -3, 32, 32));
    EXPECT_EQ(engine.Character(0, 'A'), (CharMetrics{8, 18, 0, 12, 12}));
    // A file without a space gets the average width for it. With one, the space's own 3 is used,
    // also for missing characters such as Z. The fixed face gives 8 even to its space, which has
    // no points and so does not count towards the average.
    EXPECT_EQ(engine.Metrics(0)->widths[' '], 8);
    EXPECT_EQ(engine.Metrics(1)->widths[' '], 3);
    EXPECT_EQ(engine.Character(1, 'Z'), (CharMetrics{.advance = 3}));
    EXPECT_EQ(engine.Character(2, ' ')->advance, 8);
}

// The only stroke of Flat lies at y 0, so its top and bottom meet. The em must still be at least
// 1, because sizes are divided by it.
TEST_F(SymbolEngine, GivesAFileWithoutHeightAnEm) {
    Declare("Empty", "SYM");
    Declare("Flat", "SYM" + Glyph('-', 0, 9, {0, 0, kMove, 9, 0, kDraw}));
    EXPECT_EQ(engine.Metrics(0)->em, 1);
    EXPECT_EQ(engine.Metrics(1)->em, 1);
}

TEST_F(SymbolEngine, TracesEachStroke) {
    Declare(
        "Face",
        "SYM" + kLetter +
            Glyph('B', 0, 5, {1, 1, kDraw, 2, 2, kDraw, 3, 3, kMove, 4, 4, kMove, 5, 5, kDraw, 6, 6, kMove}));
    EXPECT_EQ(engine.Outline(0, 'A'), (Polygons{{{0, 0}, {4, 12}, {8, -6}}, {{2, 4}, {6, 4}}}));
    // A stroke may begin with a draw, as at 1,1. The moves to 3,3 and 6,6 have no draw after them
    // and leave no polygon of a single point.
    EXPECT_EQ(engine.Outline(0, 'B'), (Polygons{{{1, 1}, {2, 2}}, {{4, 4}, {5, 5}}}));
    // The file has no space, but that is no error: the outline is empty. Neither this nor the
    // refused bitmap sends a message, so the one counted below comes from Z.
    EXPECT_EQ(engine.Outline(0, ' '), Polygons());
    EXPECT_EQ(engine.Bitmap({.height = 20}, 'A'), "");
    EXPECT_EQ(engine.Outline(0, 'Z'), std::nullopt);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].text, "Character code 90 unavailable.\r\nTypeface: Face");
}

// The face stays listed while its file changes, and a failed load is not remembered: the metrics
// and the outline each try again, which gives two messages per case.
TEST_F(SymbolEngine, FailsTheRequestThatLoadsADamagedFile) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {{"SY", "Invalid symbol file: "},
                 {"sym" + kLetter, "Invalid symbol file: "},
                 {"SYM" + kLetter + "B", "Invalid symbol file: "},
                 {"SYM" + kLetter.substr(0, 18), "Invalid symbol file: "},
                 {"SYM" + Glyph('A', 0, 0, "") + kLetter, "Duplicate symbols found: "},
                 {"SYM" + kLetter + kLetter.substr(0, 6), "Duplicate symbols found: "}};
    for (const auto& c : cases) {
        const std::string path = Declare("Face", c.bytes);
        EXPECT_FALSE(engine.Metrics(0));
        EXPECT_FALSE(engine.Outline(0, 'A'));
        EXPECT_EQ(host.messages.back().text, c.text + path);
        EXPECT_EQ(host.TakeMessageIds().size(), 2);
    }
    // A file that has gone since the listing has a message of its own, different from that for
    // damaged contents.
    DeleteFile(host.Path("Face.SYM"));
    EXPECT_FALSE(engine.Metrics(0));
    EXPECT_EQ(host.TakeMessageIds(), Ids({10203}));
}

TEST_F(SymbolEngine, RefusesFacesAndCodesOutOfRange) {
    Declare("Face", "SYM" + kLetter);
    for (const int face : {-1, 1}) {
        // Each call gives an empty optional, so all three run. Outline stops at the opening of its
        // context, hence its different number. With a bad code the context opens, and the glyph
        // request is what fails.
        EXPECT_FALSE(engine.Metrics(face) || engine.Character(face, 'A') || engine.Outline(face, 'A'));
        EXPECT_EQ(host.TakeMessageIds(), Ids({13409, 13409, 13404}));
    }
    for (const int code : {-1, 256}) {
        EXPECT_FALSE(engine.Character(0, code) || engine.Outline(0, code));
        EXPECT_EQ(host.TakeMessageIds(), Ids({13409, 13409}));
    }
    EXPECT_FALSE(engine->KFEGetCharMetrics(instance(), 0, 'A', nullptr));
    EXPECT_FALSE(engine->KFECreateFontContext(instance(), nullptr));
    EXPECT_EQ(host.TakeMessageIds(), Ids({13409, 13409}));
}

TEST_F(SymbolEngine, ClosesTheContextsOfAnInstanceWithIt) {
    Declare("Face", "SYM" + kLetter);
    PluginInstance other = CreateInstance(engine.library.table(), host.Client(kFontEngineVersion));
    const FontContextRequest request;
    EngineFontContext* mine = engine->KFECreateFontContext(instance(), &request);
    EngineFontContext* left = engine->KFECreateFontContext(other.get(), &request);
    engine->KFECreateFontContext(other.get(), &request);
    // Closes the two contexts that the other instance left open, with one message for each. The
    // context of the first instance must survive.
    other.reset();
    EXPECT_EQ(host.messages.at(0).flags, MSG_INFO);
    EXPECT_EQ(host.TakeMessageIds(), Ids({13410, 13410}));
    // The handle is stale now. The engine must recognise that and answer with 0 and a prompt.
    EXPECT_EQ(engine->KFEGetGlyphOutline(left, 'A', nullptr), 0);
    EXPECT_EQ(host.prompts.at(0).text, "Invalid Font Context handle");
    EXPECT_EQ(host.prompts.at(0).caption, "KFESYM Error");
    DeleteFile(host.Path("Face.SYM"));
    EXPECT_NE(engine->KFEGetGlyphOutline(mine, 'A', nullptr), 0) << "The context holds the glyphs";
    EXPECT_TRUE(engine->KFECloseFontContext(mine));
}

TEST_F(SymbolEngine, ListsAfreshAfterItsLastInstance) {
    EXPECT_TRUE(engine.Faces().empty());
    Declare("Face", "SYM");
    // The empty listing above is kept as long as an instance lives. A plain assignment would
    // create the new instance before the old one goes, so the count would never reach zero and the
    // new face would not be seen.
    engine.instance.reset();
    engine.instance = CreateInstance(engine.library.table(), host.Client(kFontEngineVersion));
    // The first search makes the listing. A round that fails must not leave a partial or empty one
    // behind, or the later rounds would not find the face at 0.
    WithEachAllocationFailing([&](const auto& has_failed) {
        const int face = engine->KFEFindFaceByFile(instance(), "FACE.SYM");
        const bool failed = has_failed();
        EXPECT_EQ(face, failed ? -1 : 0);
        EXPECT_EQ(host.TakeMessageIds(), failed ? Ids({13403}) : Ids());
    });
}

TEST(DefaultSymbols, AreFoundBesideTheEngineAndHaveCapitalsOf21Units) {
    // This host keeps its default profile, unlike the fixture above, so the default face is the
    // first.
    TestHost host;
    const Engine engine(host, "KFESYM2.DLL");
    ASSERT_EQ(engine->KFEFindFaceByFile(engine.instance.get(), "DEFAULT.SYM"), 0);
    EXPECT_EQ(engine.Outline(0, 'L'), (Polygons{{{4, 21}, {4, 0}}, {{4, 0}, {16, 0}}}));
    for (int code = '!'; code <= '~'; ++code) EXPECT_FALSE(engine.Outline(0, code).value().empty()) << code;
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace varnholt::test
