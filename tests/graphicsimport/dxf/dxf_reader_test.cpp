/*
 * Feeds DXF text and its binary form straight to the reader, without the DLL or its dialogs, and
 * checks the records, attributes, reports and error lines that come out. Most tests go through
 * Reading, which reads a whole file in its constructor and keeps the dumped records. Those on very
 * large drawings go through Count, which only adds up what arrives. Helpers build the input:
 * Inserted and NestedBlocks wrap entities in blocks, while BinaryOf, AsciiTwin and BinaryTwin
 * write the same groups in different forms, so that the results can be compared.
 */
#include "graphicsimport/dxf/dxf_reader.h"

#include <regex>
#include <span>
#include <sstream>

#include <gmock/gmock.h>

#include "tests/graphicsimport/dxf/dxf_text.h"
#include "tests/graphicsimport/record_dump.h"
#include "tests/support/bytes.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

using namespace graphicsimport::dxf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// Holds the outcome of one read. A failure is not thrown at the test but ends up in result, with
// the line in error_line. That stays 0 for a binary file, which has no lines.
struct Reading {
    explicit Reading(const std::string& bytes) {
        Source source(bytes);
        result = ResultOfReading([&] { ReadDxf(source, sink, tables, BuiltInColours()); }, &error_line);
    }

    DumpingSink sink;
    DxfTables tables;
    ImportResult result;
    int64_t error_line = 0;
};

Lines Objects(const std::string& bytes) { return Reading(bytes).sink.Objects(); }

// The entities directly follow the name of block B, so the text may start with groups 10 and 20 to
// give the block a base point. The insertion text must bring the layer and position itself.
std::string Inserted(const std::string& entities, const std::string& insertion) {
    return Dxf("0 INSERT 2 B " + insertion, Section("BLOCKS", "0 BLOCK 8 0 2 B " + entities + " 0 ENDBLK"));
}

const std::string kLine = "0 LINE 8 A 10 0 20 0 11 1 21 2";
// The 22 bytes that open a binary DXF file, the last of them a zero.
const std::string kSentinel = Bytes("AutoCAD Binary DXF\r\n\x1A\0");

TEST(DxfReader, TurnsEachEntityIntoItsRecord) {
    // Three corners and no fourth. A case that adds groups 13 and 23 makes it four.
    const std::string corners = " 8 A 10 0 20 0 11 1 21 0 12 2 22 2";
    // The first vertex has a bulge of 1, a half circle. An open polyline drops it and runs
    // straight to 4,0, but a closed one of these two vertices becomes a circle with centre 2,0 and
    // radius 2.
    const std::string two_vertices = " 0 VERTEX 8 A 10 0 20 0 42 1 0 VERTEX 8 A 10 4 20 0";
    // SOLID and TRACE store their corners in a zigzag, so the fourth is sent before the third. Bit
    // 2 in group 70 of a 3DFACE hides the second edge, and the outline starts behind that gap;
    // with 3, two hidden edges, the face is drawn whole. Text height is 1.4 times group 40, with 1
    // in place of 0 or none. Boxes read left, top, right, bottom. In the last case LINE as a text
    // value and line in small letters must not start an entity.
    const std::pair<std::string, const char*> cases[] = {
        {"0 POINT 8 A 10 1.5 20 -2e1 30 9", "point 1.5,-20"},
        {"0 3DLINE 8 A 10 0 20 0 11 1 21 2", "polyline 0,0 1,2"},
        {"0 SOLID" + corners, "polygon (0,0 1,0 2,2 0,0)"},
        {"0 TRACE" + corners + " 13 3 23 3", "polygon (0,0 1,0 3,3 2,2 0,0)"},
        {"0 3DFACE" + corners + " 13 3 23 3 70 2", "polyline 2,2 3,3 0,0 1,0"},
        {"0 3DFACE" + corners + " 13 3 23 3 70 3", "polyline 0,0 1,0 2,2 3,3 0,0"},
        {"0 POLYLINE 8 A 10 7 20 7" + two_vertices + " 0 SEQEND", "polyline 0,0 4,0"},
        {"0 POLYLINE 8 A 70 1" + two_vertices + " 0 SEQEND", "ellipse [0 2 4 -2]"},
        {"0 POLYLINE 70 1" + two_vertices + " 0 VERTEX 8 A 10 4 20 4", "polyline 0,0 4,0 4,4 0,0"},
        {"0 POLYLINE 8 A 70 1 0 SEQEND", "polyline"},
        {"0 TEXT 8 A 1 abc 10 1 20 2 40 0", "text 1,2 \"abc\" height=1.4"},
        {"0 TEXT 8 A 1 a 10 1 20 2 11 3 21 4 40 2 50 90",
         "text 1,2 \"a\" height=2.8 angle=1.570796 second=3,4"},
        {"0 TEXT 8 A 1 a 11 3 21 4 10 1 20 2", "text 1,2 \"a\" height=1.4"},
        {"0 CIRCLE 8 A 10 1 20 2 40 3", "ellipse [-2 5 4 -1]"},
        {"0 ARC 8 A 10 0 20 0 40 2 50 90 51 180", "arc [-2 2 2 -2] 0,2 -2,0"},
        {"0 DIMENSION 1 LINE 0 line 8 A 999 comment " + kLine, "polyline 0,0 1,2"},
    };
    for (const auto& [entity, record] : cases)
        EXPECT_THAT(Objects(Dxf(entity)), ElementsAre(record)) << entity;
}

TEST(DxfReader, GivesEntitiesTheirAttributes) {
    // SHORT announces four dashes but has three, so it gives no style. LONG has twelve, of which
    // ten are kept, and the gap of -0.25 in TWO is sent as 0.25. Layer A is defined twice and the
    // first definition, red, holds.
    const std::string tables =
        Table("LTYPE",
              "0 LTYPE 2 TWO 73 2 49 0.5 49 -0.25 0 LTYPE 2 SHORT 73 4 49 1 49 1 49 1 0 LTYPE 2 KTDOTTED 73 "
              "1 49 1 "
              "0 LTYPE 2 LONG 73 12 49 1 49 2 49 3 49 4 49 5 49 6 49 7 49 8 49 9 49 10 49 11 49 12") +
        Table("LAYER", "0 LAYER 2 A 62 1 6 TWO 0 LAYER 2 A 62 2 0 LAYER 2 OFF 62 -3");
    const std::string solid = "0 SOLID 8 NEW 62 5 10 0 20 0 11 1 21 0 12 2 22 2";
    // Colour 256 means that of the layer, hence red for A. A second group 8 replaces the first,
    // even on the SEQEND of a polyline: that one ends up on NEW, which is in no table, and is
    // black. Its width is the mean of 1 and 2.
    const std::pair<std::string, const char*> cases[] = {
        {kLine, "line=FF0000 style=-1 dashes=(0.5 0.25)"},
        {kLine + " 62 256 6 KTDOTTED", "line=FF0000 style=2"},
        {kLine + " 62 18 6 SHORT", "line=00FF00"},
        {kLine + " 62 0 6 BYBLOCK", "line=000000"},
        {kLine + " 62 300 6 dashed", "line=000000"},
        {kLine + " 8 OFF 6 LONG", "line=000000 style=-1 dashes=(1 2 3 4 5 6 7 8 9 10)"},
        {"0 POLYLINE 8 A 40 1 41 2 0 SEQEND 8 NEW", "line=000000 width=1.5"},
        {solid, "line=0000FF fill=0000FF style=1 on=0000FF"},
        {"0 TEXT 8 A 1 a 10 0 20 0", "face=\"Arial\" word=104 pitch=2 ratio=1 align=102 fill=FF0000 style=1"},
        {"0 TEXT 8 A 1 a 10 0 20 0 51 15 72 2 73 2",
         "face=\"Arial\" word=114 pitch=2 ratio=1 align=304 fill=FF0000 style=1"},
    };
    // Index 0 belongs to the begin record, so the entity is at 1.
    for (const auto& [entity, attributes] : cases)
        EXPECT_EQ(Reading(Dxf(entity, tables)).sink.attributes.at(1), attributes) << entity;

    // Group 70 counts only for the variable named before it. The 1 after $OTHER must not turn
    // filling on again.
    const std::string unfilled = Section("HEADER", "9 $FILLMODE 70 0 9 $OTHER 70 1");
    EXPECT_EQ(Reading(Dxf(solid, unfilled)).sink.attributes.at(1), "line=0000FF");
}

TEST(DxfReader, AppliesAnInsertionToAllOfAnEntity) {
    const std::string circle = "0 CIRCLE 8 0 10 1 20 0 40 1";
    const std::string arc = "0 ARC 8 0 10 0 20 0 40 1 50 0 51 90";
    const std::string text = "0 TEXT 8 0 1 a 10 1 20 0 40 1";
    // The first case subtracts the base point 1,1, scales by 2 and 3 and adds 10,20: 0,0 becomes
    // 8,17 and 1,2 becomes 10,23. Its row and column counts do not repeat the entity. The arc
    // mirrored by -1 has its ends exchanged, so it still runs counterclockwise from 0,1 to -1,0.
    // Text height takes the y scale: 1.4 times 3 is 4.2.
    const struct {
        std::string entity;
        std::string insertion;
        const char* record;
    } cases[] = {
        {"10 1 20 1 " + kLine, "10 10 20 20 41 2 42 3 70 3 71 3", "polyline 8,17 10,23"},
        {circle, "10 0 20 0 41 2 42 2 50 90", "ellipse [-2 4 2 0]"},
        {circle, "10 0 20 0 41 2 42 3", "ellipse [0 3 4 -3]"},
        {arc, "10 0 20 0 50 90", "arc [-1 1 1 -1] 0,1 -1,0"},
        {arc, "10 0 20 0 41 -1", "arc [-1 1 1 -1] 0,1 -1,0"},
        {text, "10 0 20 0 41 2 42 3 50 90", "text 0,2 \"a\" height=4.2 angle=1.570796"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Objects(Inserted(c.entity, "8 A " + c.insertion)), ElementsAre(c.record)) << c.insertion;

    // Scaled unevenly and then turned by 45 degrees, an arc no longer fits an upright box, so it
    // is sent as a polyline. Its middle, at 45 degrees, scales to 1.414,0.707 and turns to
    // 0.5,1.5.
    const std::string slanted = Objects(Inserted(arc, "8 A 10 0 20 0 41 2 50 45")).at(0);
    EXPECT_THAT(slanted, AllOf(StartsWith("polyline 1.414214,1.414214 "), HasSubstr(" 0.4999999,1.5 "),
                               EndsWith(" -0.7071069,0.7071067")));
}

TEST(DxfReader, ComposesNestedInsertions) {
    // INNER is defined after the block that uses it. Its point 1,0 turns to 0,1, moves to 2,1,
    // loses the base point 1,0 of OUTER to become 1,1, and is scaled by 10 and 20 and placed at
    // 110,20.
    const std::string blocks =
        Section("BLOCKS",
                "0 BLOCK 8 0 2 OUTER 10 1 20 0 0 INSERT 8 0 62 0 2 INNER 10 2 20 0 50 90 0 POINT 8 0 10 1 20 "
                "1 0 ENDBLK "
                "0 BLOCK 8 0 2 INNER 0 POINT 8 0 62 0 10 1 20 0 0 POINT 8 OWN 10 0 20 0 0 ENDBLK");
    const Reading reading(
        Dxf("0 INSERT 8 A 62 5 2 OUTER 10 100 20 0 41 10 42 20 0 POINT 8 0 10 1 20 1", blocks));
    EXPECT_THAT(reading.sink.Objects(),
                ElementsAre("point 110,20", "point 110,0", "point 100,20", "point 1,1"));
    // Colour 0 is passed up through both insertions to the outer one's colour 5, blue. The point
    // of OUTER on layer 0 is blue as well, while the one on OWN keeps the black of its layer.
    EXPECT_THAT(reading.sink.attributes,
                ElementsAre("", "line=0000FF", "line=000000", "line=0000FF", "line=000000", ""));
}

// Blocks B0 to B`levels`, each with a point, of which each but the last inserts the next one step further.
std::string NestedBlocks(int levels) {
    std::string blocks;
    // Runs up to and including levels, so there is one block more than the number says: 999 gives
    // 1000 points, the last at 999,0.
    for (int i = 0; i <= levels; ++i) {
        blocks += "0 BLOCK 8 0 2 B" + std::to_string(i) + " 0 POINT 8 0 10 0 20 0";
        if (i < levels) blocks += " 0 INSERT 8 0 10 1 20 0 2 B" + std::to_string(i + 1);
        blocks += " 0 ENDBLK ";
    }
    // Drops the blank after the last ENDBLK, as the text is joined with more words.
    blocks.pop_back();
    return Dxf("0 INSERT 8 0 10 0 20 0 2 B0", Section("BLOCKS", blocks));
}

TEST(DxfReader, PassesOverInsertionsThatItCannotMakeAndReadsTheRest) {
    // Each insertion of A gives points 1 and 2 and leaves out the inner one. Two insertions and
    // the final point make five.
    const std::string itself =
        "0 BLOCK 8 0 2 A 0 POINT 8 0 10 1 20 0 0 INSERT 8 0 10 5 20 0 2 A 0 POINT 8 0 10 2 20 0 0 ENDBLK";
    // Here the loop closes through B: each insertion of A yields its own two points and the one of
    // B, six for both, and only the way back into A is refused.
    const std::string around =
        "0 BLOCK 8 0 2 A 0 POINT 8 0 10 1 20 0 0 INSERT 8 0 10 10 20 0 2 B 0 POINT 8 0 10 "
        "2 20 0 0 ENDBLK 0 BLOCK 8 0 2 B 0 POINT 8 0 10 3 20 0 0 INSERT 8 0 10 0 20 0 2 A "
        "0 ENDBLK";
    // Three different names are undefined in the file that uses this, but only the first one met,
    // NONE, is reported.
    const std::string missing =
        "0 BLOCK 8 0 2 A 0 INSERT 8 0 10 0 20 0 2 NONE 0 POINT 8 0 10 1 20 0 0 INSERT 8 0 10 0 20 0 2 none 0 "
        "ENDBLK";
    const std::string twice = "0 INSERT 8 0 10 0 20 0 2 A 0 INSERT 8 0 10 0 20 1 2 A";
    // The two NestedBlocks cases mark the limit: 1000 blocks deep is read in full without a
    // report, while with 1001 the innermost insertion is ignored.
    const struct {
        std::string file;
        size_t points;
        const char* last;
        std::vector<uint16_t> reports;  // Once in a drawing.
        Lines arguments = {""};
    } cases[] = {
        {Dxf(twice + " 0 POINT 8 0 10 9 20 0", Section("BLOCKS", itself)), 5, "point 9,0", {14901}},
        {Dxf(twice, Section("BLOCKS", around)), 6, "point 2,1", {14901}},
        {NestedBlocks(999), 1000, "point 999,0", {}, {}},
        {NestedBlocks(1000), 1000, "point 999,0", {14901}},
        {Dxf(twice + " 0 INSERT 8 0 10 0 20 0 2 MISSING 0 POINT 8 0 10 9 20 0", Section("BLOCKS", missing)),
         3,
         "point 9,0",
         {14902},
         {"NONE"}},
    };
    for (const auto& c : cases) {
        const Reading reading(c.file);
        EXPECT_EQ(reading.result, IMPR_DONE);
        const Lines objects = reading.sink.Objects();
        EXPECT_EQ(objects.size(), c.points) << c.last;
        EXPECT_EQ(objects.back(), c.last);
        EXPECT_EQ(reading.sink.reports, c.reports) << c.last;
        EXPECT_EQ(reading.sink.report_arguments, c.arguments) << c.last;
    }
}

// Counts what a reader sends.
struct CountingSink : graphicsimport::DrawingSink {
    size_t records = 0;
    size_t vertices = 0;

  private:
    void Send(DrawingRecord& record) override {
        ++records;
        if (record.type == DR_POLYLINE) vertices += static_cast<PolylineRecord&>(record).vertex_count;
    }
};

// The binary twin of an ASCII file of one-byte codes.
std::string BinaryOf(const std::string& ascii) {
    std::string binary = kSentinel;
    std::istringstream lines(ascii);
    // A group is a line with the code and a line with the value, and the loop ends when either is
    // absent. Codes 10 to 59 become doubles and 60 to 79 16-bit integers; the rest stay text
    // closed by a zero.
    for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);) {
        const int number = std::stoi(code);
        binary += static_cast<char>(number);
        if (number >= 10 && number < 60) {
            binary += Bytes(std::stod(value));
        } else if (number >= 60 && number < 80) {
            binary += Bytes(static_cast<int16_t>(std::stoi(value)));
        } else {
            binary += value + '\0';
        }
    }
    return binary;
}

struct Counted {
    ImportResult result;
    size_t records;
    size_t vertices;
    std::vector<uint16_t> reports;
};

// The reader asks the sink after each report whether to go on. This one notes the number and
// answers yes, so a result other than IMPR_DONE is the reader's own decision.
Counted Count(const std::string& file) {
    Source source(file);
    struct : CountingSink {
        bool Report(ReportSite, uint16_t string_id, int64_t, uint16_t, std::string_view) override {
            reports.push_back(string_id);
            return true;
        }
        std::vector<uint16_t> reports;
    } sink;
    DxfTables tables;
    const ImportResult result = ResultOfReading([&] { ReadDxf(source, sink, tables, BuiltInColours()); });
    return {result, sink.records, sink.vertices, sink.reports};
}

TEST(DxfReader, ExpandsLargeDrawingsOfPartsWholeInEitherForm) {
    const struct {
        std::string ascii;
        size_t lines;
    } cases[] = {
        {PlacedBlock(782, 1000), 782'000}, {SolarSite(), 960'000}, {PlacedBlock(300, 5000), 1'500'000}};
    for (const auto& c : cases) {
        for (const std::string& file : {c.ascii, BinaryOf(c.ascii)}) {
            const Counted counted = Count(file);
            EXPECT_EQ(counted.result, IMPR_DONE) << c.lines;
            // The two extra records are the begin and the end.
            EXPECT_EQ(counted.records, c.lines + 2);
            EXPECT_EQ(counted.vertices, 2 * c.lines);
        }
    }
}

// Where insertions would deliver more than any drawing needs, they stop at the same point whatever the rest
// of the file holds, in what order and in which form.
TEST(DxfReader, EndsInsertionsThatMultiplyAtAFixedCeiling) {
    const std::string text = "0 TEXT 8 0 10 0 20 0 1 " + std::string(250, 'x');
    std::string lines;
    std::string comments;
    for (int i = 0; i < 20'000; ++i) {
        lines += " 0 LINE 8 0 10 0 20 0 11 1 21 1";
        comments += " 999 padding";
    }
    // The texts double with each of 30 levels, far beyond what may be delivered, so a case ends at
    // the ceiling and not because its blocks run out.
    const std::string block_section = MultiplyingBlockSection(30, text, "");
    const std::string insertion = "0 INSERT 8 0 10 0 20 0 2 0";
    const std::string blocks = Dxf(insertion, block_section);
    // With the number of records before the insertion.
    const std::pair<std::string, size_t> cases[] = {
        {blocks, 0},
        {BinaryOf(blocks), 0},
        {Dxf(lines.substr(1) + " " + insertion, block_section), 20'000},
        {Dxf(insertion + lines, block_section), 0},
        {Dxf(comments.substr(1) + " " + insertion, Section("HEADER", comments.substr(1)) + block_section), 0},
    };
    std::optional<size_t> inserted;
    for (const auto& [file, top_level] : cases) {
        const Counted counted = Count(file);
        EXPECT_EQ(counted.result, KTI_BAD_FORMAT) << top_level;
        EXPECT_THAT(counted.reports, ElementsAre(14904));
        // The begin record, and what the insertion has delivered of its 2^30 texts.
        const size_t delivered = counted.records - 1 - top_level;
        // The first case has nothing to compare with and is checked against itself. Every later
        // one must stop at the same count.
        EXPECT_EQ(delivered, inserted.value_or(delivered)) << top_level;
        inserted = delivered;
    }
    EXPECT_THAT(*inserted, testing::AllOf(testing::Gt(5'000), testing::Lt(20'000)));
}

TEST(DxfReader, EndsInsertionsThatReadMuchAndDeliverNothing) {
    // The innermost block holds just a comment. A limit on delivered records alone would never end
    // this, so the reading of blocks has to count too. The one record is the begin.
    const Counted counted = Count(MultiplyingBlocks(40, "999 nothing"));
    EXPECT_EQ(counted.result, KTI_BAD_FORMAT);
    EXPECT_THAT(counted.reports, ElementsAre(14904));
    EXPECT_EQ(counted.records, 1u);
}

TEST(DxfReader, MeasuresLayersAndLeavesFrozenOnesOut) {
    // Layer A is frozen but still measured, and neither the lone vertex at 9,9 nor the undefined
    // block widens its extents. The arc on B runs from 135 to 225 degrees through 180, so x goes
    // from -2 to 2 cos 135, about -1.414. The huge angles on C must still end in an arc.
    Reading reading(
        Dxf(kLine + " 0 POLYLINE 8 A 0 VERTEX 8 A 10 9 20 9 0 SEQEND 0 INSERT 8 A 2 MISSING 10 0 20 0 "
                    "0 ARC 8 B 10 0 20 0 40 2 50 -225 51 -135 0 ARC 8 C 10 0 20 0 40 1 50 1e300 51 -1e300",
            Table("LAYER", "0 LAYER 2 A 70 1")));
    EXPECT_THAT(reading.sink.Objects(), ElementsAre(StartsWith("arc"), StartsWith("arc")));
    EXPECT_EQ(reading.tables.LayerNamed("A").extents, (ExtentRect{0, 2, 1, 0}));
    const ExtentRect arc = reading.tables.LayerNamed("B").extents;
    EXPECT_NEAR(+arc.min_x, -2, 1e-6);
    EXPECT_NEAR(+arc.max_x, -1.414214, 1e-6);
}

TEST(DxfReader, ReadsLinesWholeWhateverEndsThem) {
    const std::string text = "0 TEXT 8 0 10 0 20 0 1 " + std::string(300, 'x');
    // The value is cut to 254 characters, but its line is consumed to the end. Otherwise the
    // remaining 46 would be taken for the next group code.
    const Lines expected = {"text 0,0 \"" + std::string(254, 'x') + "\" height=1.4"};
    // The last of these puts a blank and a tab before every following line, values included, and
    // both must be skipped.
    for (const char* line_end : {"\r\n", "\r", "\r\r\n", "\n \t"}) {
        const std::string file =
            std::regex_replace(Inserted(text, "8 A 10 0 20 0"), std::regex("\n"), line_end);
        EXPECT_EQ(Objects(file), expected);
    }
}

TEST(DxfReader, ReadsTheBinaryForm) {
    const auto marker = [](const std::string& name) { return Bytes("\0", name, "\0"); };
    // Code 176 has its top bit set and must be read as an unsigned byte. The octal \10 in front of
    // the layer name is code 8.
    const std::string file = kSentinel + marker("SECTION") + Bytes("\2HEADER\0", uint8_t{176}, int16_t{1}) +
                             marker("ENDSEC") + marker("SECTION") + Bytes("\2ENTITIES\0") + marker("POINT") +
                             Bytes("\10A\0", uint8_t{62}, int16_t{3}, uint8_t{10}, 1.5, uint8_t{20}, -2.0) +
                             marker("ENDSEC") + marker("EOF");
    const Reading reading(file);
    EXPECT_THAT(reading.sink.Objects(), ElementsAre("point 1.5,-2"));
    EXPECT_EQ(reading.sink.attributes.at(1), "line=00FF00");
    // Only the EOF marker ends a file properly, so every shorter piece is refused, including the
    // empty one and those cut within a number.
    for (size_t size = 0; size < file.size(); ++size)
        EXPECT_EQ(Reading(file.substr(0, size)).result, KTI_BAD_FORMAT) << size;
}

// A group as an ASCII file writes it, and its value as a binary one does.
struct TwinGroup {
    int code;
    std::string text;
    std::string value;
};

TwinGroup TextGroup(int code, const std::string& text) { return {code, text, text + '\0'}; }

std::string AsciiTwin(std::span<const TwinGroup> groups) {
    std::string file;
    for (const TwinGroup& group : groups) file += std::to_string(group.code) + "\n" + group.text + "\n";
    return file;
}

// Up to release 12 a code has one byte, and one of extended data two behind the byte 255.
std::string BinaryTwin(std::span<const TwinGroup> groups, bool wide_codes) {
    std::string file = kSentinel;
    for (const TwinGroup& group : groups) {
        // In the narrow form 255 announces a two-byte code, so no code from 255 up fits in one
        // byte. Group 370 is written as FF 72 01 there and as 72 01 in the wide form.
        if (wide_codes || group.code >= 255) {
            file += Bytes(wide_codes ? "" : "\xFF", static_cast<uint16_t>(group.code));
        } else {
            file += static_cast<char>(group.code);
        }
        file += group.value;
    }
    return file;
}

TEST(DxfReader, ReadsBinaryFilesOfEveryReleaseAsTheirAsciiTwins) {
    // Covers the value kinds: text, doubles, integers of one, two, four and eight bytes, and
    // binary chunks led by their length. Two chunks contain a zero byte, which must not end them
    // as it would a text. One value read with the wrong width would shift all that follows.
    const TwinGroup groups[] = {
        TextGroup(0, "SECTION"),
        TextGroup(2, "ENTITIES"),
        TextGroup(0, "LINE"),
        TextGroup(5, "2A"),
        TextGroup(100, "AcDbEntity"),
        TextGroup(8, "A"),
        {370, "-1", Bytes(int16_t{-1})},
        {10, "1.5", Bytes(1.5)},
        {20, "-2", Bytes(-2.0)},
        {11, "3", Bytes(3.0)},
        {21, "4", Bytes(4.0)},
        {62, "3", Bytes(int16_t{3})},
        TextGroup(1001, "APP"),
        TextGroup(1000, "note"),
        {1004, "00FF0A", Bytes(uint8_t{3}, "\0\xFF\x0A")},
        {1010, "1", Bytes(1.0)},
        {1020, "2", Bytes(2.0)},
        {1070, "7", Bytes(int16_t{7})},
        {1071, "70000", Bytes(int32_t{70000})},
        TextGroup(0, "POINT"),
        TextGroup(105, "1F"),
        TextGroup(102, "{ACAD_REACTORS"),
        TextGroup(330, "1E"),
        TextGroup(102, "}"),
        TextGroup(8, "B"),
        {90, "65536", Bytes(int32_t{65536})},
        {160, "24", Bytes(int64_t{24})},
        {280, "1", Bytes(int16_t{1})},
        {290, "1", Bytes(uint8_t{1})},
        {310, "0A00", Bytes(uint8_t{2}, "\x0A\0")},
        {420, "255", Bytes(int32_t{255})},
        TextGroup(999, "comment"),
        {10, "0.25", Bytes(0.25)},
        {20, "0", Bytes(0.0)},
        {1071, "1", Bytes(int32_t{1})},
        TextGroup(0, "ENDSEC"),
        TextGroup(0, "EOF"),
    };
    const Reading ascii(AsciiTwin(groups));
    EXPECT_THAT(ascii.sink.Objects(), ElementsAre("polyline 1.5,-2 3,4", "point 0.25,0"));
    // Nothing announces the width of the codes. After the sentinel the narrow form continues with
    // 00 and the S of SECTION, the wide one with 00 00.
    for (const bool wide_codes : {false, true}) {
        const std::string file = BinaryTwin(groups, wide_codes);
        const Reading binary(file);
        EXPECT_EQ(binary.sink.records, ascii.sink.records) << wide_codes;
        EXPECT_EQ(binary.sink.attributes, ascii.sink.attributes) << wide_codes;
        for (size_t size = kSentinel.size(); size < file.size(); ++size)
            EXPECT_EQ(Reading(file.substr(0, size)).result, KTI_BAD_FORMAT) << size;
    }
}

TEST(DxfReader, RefusesWhatIsMalformed) {
    const std::pair<std::string, int64_t> cases[] = {
        {"0\nSECTION\n2 \nENTITIES\n", 3},
        {"0\nSECTION\n-2\nENTITIES\n", 3},
        {"0\nSECTION\n2\nENTITIES\n0\nENDSEC\n", 6},
        {kSentinel + "\xFF", 0},
        {kSentinel + Bytes("\0SECTION\0\x50"), 0},
        {kSentinel + Bytes("\xFF", uint16_t{1072}), 0},
        {kSentinel + Bytes(uint16_t{0}, "SECTION\0", uint16_t{2000}), 0},
    };
    for (const auto& [file, line] : cases) {
        const Reading reading(file);
        EXPECT_EQ(reading.result, KTI_BAD_FORMAT) << file.substr(0, 99);
        EXPECT_EQ(reading.error_line, line) << file.substr(0, 99);
        // The begin record is sent before the faulty group is met, and no end record follows it.
        EXPECT_THAT(reading.sink.records, ElementsAre("begin"));
    }
}

TEST(DxfReader, SaysOnceWhichEntityTypesItHasPassedOverAndHowMany) {
    const auto written = [](std::string_view name) {
        return ReadFile(SourceFile("tests/graphicsimport/dxf/" + std::string(name)));
    };
    const Lines ezdxf_objects = {"polyline 0,0 10,0", "point 4,4"};
    const char* ezdxf_types = "LWPOLYLINE 2, HATCH 1, MTEXT 1, SPLINE 1";
    std::string ten_types;
    // Eight types are named and the others summed up. TYPE10 occurs once more in the case itself,
    // so TYPE9 and TYPE10 make 3 of 2 other types.
    for (int i = 1; i <= 10; ++i) ten_types += "0 TYPE" + std::to_string(i) + " 8 0 ";
    const struct {
        std::string file;
        Lines objects;
        const char* types;
    } cases[] = {
        {written("gdal-shapes.dxf"), {"point 2,8"}, "LWPOLYLINE 1, HATCH 1"},
        {written("ezdxf-r2000.dxf"), ezdxf_objects, ezdxf_types},
        {written("ezdxf-r2018.dxf"), ezdxf_objects, ezdxf_types},
        // Each insertion loses its own. A polyline's end on its own and a block's attribute prototypes are no
        // loss.
        {Dxf("0 INSERT 8 0 2 B 10 0 20 0 0 INSERT 8 0 2 B 10 1 20 0 0 ATTDEF 8 0 0 SEQEND 8 0",
             Section("BLOCKS", "0 BLOCK 8 0 2 B 0 ATTDEF 8 0 0 MTEXT 8 0 0 POINT 8 0 10 0 20 0 0 ENDBLK")),
         {"point 0,0", "point 1,0"},
         "MTEXT 2, ATTDEF 1"},
        {Dxf(ten_types + "0 TYPE10 8 0"),
         {},
         "TYPE1 1, TYPE2 1, TYPE3 1, TYPE4 1, TYPE5 1, TYPE6 1, TYPE7 1, TYPE8 1, and 3 of 2 other types"},
    };
    for (const auto& c : cases) {
        const Reading reading(c.file);
        EXPECT_EQ(reading.result, IMPR_DONE) << c.types;
        EXPECT_EQ(reading.sink.Objects(), c.objects) << c.types;
        // Things passed over are counted through the whole drawing, so one report covers them
        // however many there are.
        EXPECT_THAT(reading.sink.reports, ElementsAre(14903)) << c.types;
        EXPECT_THAT(reading.sink.report_arguments, ElementsAre(c.types));
    }
}

TEST(DxfReader, ChecksForAFirstSection) {
    // Comments may come first, even one with an empty value, and a code may be indented.
    EXPECT_TRUE(CheckDxfFormat(Source("999\nmade by hand\n999\n\n  0\nSECTION\n")));
    EXPECT_TRUE(CheckDxfFormat(Source(kSentinel)));
    // The literal is split after the byte order mark because a hexadecimal escape would otherwise
    // take in the 0 that follows.
    EXPECT_TRUE(
        CheckDxfFormat(Source("\xEF\xBB\xBF"
                              "0\nSECTION\n")));
    // The name must be in capitals and stand under code 0.
    EXPECT_FALSE(CheckDxfFormat(Source("0\nsection\n")));
    EXPECT_FALSE(CheckDxfFormat(Source("1\nSECTION\n")));
}

}  // namespace
}  // namespace varnholt::test
