/*
 * Assembles Windows metafiles record by record and checks how they are turned into drawing
 * records. The first part plays the bytes straight through ReadMetafile into a DumpingSink; the
 * MetafileFilter tests at the end run the same kind of file through KTIWMF2.DLL, where texts are
 * measured with real faces and warnings reach the host. The helpers write parameters in file
 * order, which for coordinates means y before x and the last argument first. Objects are known by
 * slot, in the order of their creation, so the slot numbers in a case depend on the records before
 * it.
 */
#include <gmock/gmock.h>

#include "graphicsimport/metafile/metafile_reader.h"
#include "platform/graphics/dib.h"
#include "tests/graphicsimport/filter_test.h"
#include "tests/support/bytes.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The functions are given by number here, so that a wrong constant in the reader shows.
std::string Record(uint16_t function, const std::string& parameters = "") {
    // The size counts 16-bit words, of which the size itself takes two and the function one. The
    // parameters must have an even number of bytes, or the division loses the last one; this is
    // why odd texts below are padded with a question mark.
    return Bytes(static_cast<uint32_t>(3 + parameters.size() / 2), function, parameters);
}

std::string WindowExt(int x, int y) { return Record(0x020C, Words(y, x)); }
std::string MoveTo(int x, int y) { return Record(0x0214, Words(y, x)); }
std::string LineTo(int x, int y) { return Record(0x0213, Words(y, x)); }
std::string Select(int slot) { return Record(0x012D, Words(slot)); }
std::string Delete(int slot) { return Record(0x01F0, Words(slot)); }
std::string Restore(int level) { return Record(0x0127, Words(level)); }
std::string Align(int flags) { return Record(0x012E, Words(flags)); }
std::string Pen(int style, int width, COLORREF colour) {
    // The width is stored as a point, whose second half is the 0.
    return Record(0x02FA, Bytes(Words(style, width, 0), colour));
}
std::string Brush(int style, int hatch) {
    return Record(0x02FC, Bytes(Words(style), RGB(1, 2, 3), Words(hatch)));
}
std::string StretchDib(int usage, const std::string& bitmap) {
    // After the raster operation and the usage come the source height, width, y and x, then those
    // of the destination: 30 wide and 40 high at 10,20.
    return Record(0x0F43, Words(0, 0, usage, 1, 2, 0, 0, 40, 30, 20, 10) + bitmap);
}

// Two pixels, with two colours that follow the header.
std::string BitmapHeader(uint16_t bits) {
    // Two pixels of 4 bits fill one byte, and a row is padded to four, hence the four bytes of
    // "bits" after the two colours in kBitmap.
    return Bytes(BITMAPINFOHEADER{.biWidth = 2, .biHeight = 1, .biBitCount = bits, .biClrUsed = 2});
}

const std::string kSave = Record(0x001E);
const std::string kBox = Record(0x041B, Words(4, 3, 2, 1));
const std::string kText = Record(0x0521, Bytes(Words(3), "abc?", Words(2, 1)));
const std::string kBitmap = BitmapHeader(4) + "BGR0bgr0bits";
const std::string kPatternBrush = Record(0x0142, Words(5, 0) + kBitmap);
// Creates the palette and selects it from slot 0, so a case that puts kPalette first has its next
// object in slot 1.
const std::string kPalette = Record(0x00F7, Words(0x300, 2) + "RGB0rgb0") + Record(0x0234, Words(0));

std::string Metafile(const std::string& records, int extra_words = 0) {
    // The header announces three object slots and a longest record of 100 words, limits that the
    // malformed files run into. extra_words makes the stated size larger than the records up to
    // the end record.
    const std::string body = records + Record(0);
    return Bytes(Words(1, 9, 0x300), static_cast<uint32_t>(9 + body.size() / 2 + extra_words), Words(3),
                 uint32_t{100}, Words(0), body);
}

std::string Placeable(int units_per_inch, const std::string& metafile) {
    // The words after the rectangle are the units per inch, two reserved ones and the checksum,
    // which is left at 0; the files are expected to be read all the same.
    return Words(0xCDD7, 0x9AC6, 0, 0, 0, 9, 9, units_per_inch, 0, 0, 0) + metafile;
}

std::string ClipboardFile(int second_format, const std::string& metafile) {
    // An entry has 2 + 4 + 4 + 79 = 89 bytes, so two of them after the 4 bytes in front put the
    // data at offset 182. Both entries point there; the format number decides which one is taken.
    const auto entry = [](int format) {
        return Bytes(Words(format), uint32_t{0}, uint32_t{182}, std::string(79, ' '));
    };
    // Four words of mapping mode, size and handle precede the metafile itself.
    return Words(0xC350, 2) + entry(1) + entry(second_format) + Words(8, 9, 9, 0) + metafile;
}

struct Playing {
    explicit Playing(const std::string& bytes) {
        Source source(bytes);
        result = ResultOfReading([&] { graphicsimport::metafile::ReadMetafile(source, sink); });
    }

    DumpingSink sink;
    ImportResult result;
};

// In a window that leaves the coordinates as they are.
Playing Unflipped(const std::string& records) { return Playing(Metafile(WindowExt(100, -100) + records)); }

TEST(MetafileReader, TurnsEachDrawingIntoItsRecord) {
    const std::string arc = Words(8, 7, 6, 5, 4, 3, 2, 1);
    // Without a move, a line starts from the window origin, here 1,2. The rounding 3 high and 1
    // wide becomes radii of 0.5,1.5. Text with spacings of 140 and 300 is split, and its "c"
    // starts at 1 + 140 + 300 = 441. A bitmap's rectangle names y plus height first: 20 + 40 = 60,
    // then 20. In the last case both blits come without a bitmap and draw the one of the selected
    // pattern brush.
    const std::pair<std::string, Lines> cases[] = {
        {MoveTo(1, 2) + LineTo(3, 4) + LineTo(5, 6), {"polyline 1,2 3,4", "polyline 3,4 5,6"}},
        {Record(0x020B, Words(2, 1)) + LineTo(3, 4), {"polyline 1,2 3,4"}},
        {Record(0x0325, Words(2, 1, 2, 3, 4)), {"polyline 1,2 3,4"}},
        {Record(0x0324, Words(3, 0, 0, 1, 0, 0, 1)), {"polygon (0,0 1,0 0,1)"}},
        {Record(0x0538, Words(2, 1, 2, 1, 2, 3, 4, 5, 6)), {"polygon (1,2) (3,4 5,6)"}},
        {kBox + Record(0x0418, Words(4, 3, 2, 1)), {"rectangle [1 2 3 4]", "ellipse [1 2 3 4]"}},
        {Record(0x061C, Words(3, 1, 4, 3, 2, 1)), {"roundrect [1 2 3 4] 0.5,1.5"}},
        {Record(0x0817, arc) + Record(0x081A, arc) + Record(0x0830, arc),
         {"arc [1 2 3 4] 5,6 7,8", "pie [1 2 3 4] 5,6 7,8", "chord [1 2 3 4] 5,6 7,8"}},
        {Record(0x06FF, Words(0, 6, 0, 0, 0, 0, 0, 1, 2, 3, 4)) + Record(0x012B, Words(0)),
         {"rectangle [1 2 3 4]"}},
        {kText, {"text 1,2 \"abc\" height=138"}},
        {MoveTo(7, 8) + Align(1) + kText, {"text 7,8 \"abc\" height=138"}},
        {Record(0x0A32, Words(2, 1, 2, 0x10) + "ab"), {"text 1,2 \"ab\" height=138"}},
        {Record(0x0A32, Words(2, 1, 2, 4, 0, 0, 9, 9) + "ab"), {"text 1,2 \"ab\" height=138"}},
        {Record(0x0A32, Words(2, 1, 3, 0) + "abc?" + Words(140, 300, 900)),
         {"text 1,2 \"ab\" height=138", "text 441,2 \"c\" height=138"}},
        {Record(0x02FB, Words(-12, 0, 900, 0, 0, 0, 0, 0, 0)) + Select(0) + kText,
         {"text 1,2 \"abc\" height=12 angle=1.570796"}},
        {StretchDib(0, kBitmap), {"bitmap [10 60 40 20] 2x1x4"}},
        {Record(0x0B41, Words(0, 0, 1, 2, 0, 0, 40, 30, 20, 10) + kBitmap), {"bitmap [10 60 40 20] 2x1x4"}},
        {Record(0x0940, Words(0, 0, 0, 0, 40, 30, 20, 10) + kBitmap), {"bitmap [10 60 40 20] 2x1x4"}},
        {kPatternBrush + Select(0) + Record(0x061D, Words(0, 0, 40, 30, 20, 10)) +
             Record(0x0940, Words(0, 0, 0, 0, 0, 4, 3, 2, 1)),
         {"bitmap [10 60 40 20] 2x1x4", "bitmap [1 6 4 2] 2x1x4"}},
    };
    for (const auto& [records, expected] : cases) EXPECT_EQ(Unflipped(records).sink.Objects(), expected);
}

TEST(MetafileReader, WritesTextAtTheCurrentPositionAndMovesItOn) {
    // The spacings add up to 60 here and to 440 before the "c" in cut, then 900 for the "c".
    const std::string ext = Record(0x0A32, Words(0, 0, 3, 0) + "abc?" + Words(10, 20, 30));
    const std::string cut = Record(0x0A32, Words(2, 1, 3, 0) + "abc?" + Words(140, 300, 900));
    const std::string start = MoveTo(7, 8) + Align(1);
    // The first text moves the position by its 60, from 7 to 67; the next has no spacings and
    // moves it by 207, which is half of 138 for each of three letters. Right alignment moves back,
    // to 7 - 60 = -53, centred text leaves the position alone, and at 90 degrees the 60 goes into
    // y.
    const std::pair<std::string, Lines> cases[] = {
        {start + ext + kText + kText,
         {R"(text 7,8 "abc" height=138)", R"(text 67,8 "abc" height=138)", R"(text 274,8 "abc" height=138)"}},
        {start + Align(1 | 2) + ext + ext,
         {R"(text 7,8 "abc" height=138)", R"(text -53,8 "abc" height=138)"}},
        {start + Align(1 | 6) + ext + ext, {R"(text 7,8 "abc" height=138)", R"(text 7,8 "abc" height=138)"}},
        {start + Record(0x02FB, Words(100, 0, 900)) + Select(0) + ext + ext,
         {R"(text 7,8 "abc" height=100 angle=1.570796)", R"(text 7,68 "abc" height=100 angle=1.570796)"}},
        {start + cut + ext,
         {R"(text 7,8 "ab" height=138)", R"(text 447,8 "c" height=138)", R"(text 1347,8 "abc" height=138)"}},
    };
    for (const auto& [records, expected] : cases) EXPECT_EQ(Unflipped(records).sink.Objects(), expected);

    // Where x runs backwards, the texts still follow the baseline of the angle that they are sent with.
    const std::string flipped = WindowExt(-100, -100);
    const std::string slanted = Record(0x02FB, Words(138, 0, 450)) + Select(0);
    // At 45 degrees the 440 before the "c" splits into 311.127 along each axis: -101 + 311.127 =
    // 210.127 and 2 + 311.127 = 313.127.
    const std::pair<std::string, Lines> flipped_cases[] = {
        {start + ext + ext, {R"(text -107,8 "abc" height=138)", R"(text -47,8 "abc" height=138)"}},
        {cut, {R"(text -101,2 "ab" height=138)", R"(text 339,2 "c" height=138)"}},
        {slanted + cut,
         {R"(text -101,2 "ab" height=138 angle=0.7853982)",
          R"(text 210.127,313.127 "c" height=138 angle=0.7853982)"}},
    };
    for (const auto& [records, expected] : flipped_cases)
        EXPECT_EQ(Playing(Metafile(flipped + records)).sink.Objects(), expected);
}

TEST(MetafileReader, FlipsEachAxisByItsOwnExtent) {
    const std::string small = WindowExt(-100, 200);
    // An axis is flipped to origin plus extent minus coordinate. Without a window record the
    // height is 32767, so y 2 becomes 32765. With the origin 10,20 and the extent -100,200, the
    // point 1,2 becomes 10 - 100 - 1 = -91 and 20 + 200 - 2 = 218. Restore has to bring back the
    // saved extent too, or the third case would keep 1,-1.
    const std::pair<std::string, const char*> cases[] = {
        {kBox, "rectangle [1 32765 3 32763]"},
        {Record(0x020B, Words(20, 10)) + small + kBox, "rectangle [-91 218 -93 216]"},
        {small + kSave + WindowExt(1, -1) + Restore(-1) + kBox, "rectangle [-101 198 -103 196]"},
        {small + StretchDib(0, kBitmap), "bitmap [-110 140 -140 180] 2x1x4"},
    };
    for (const auto& [records, expected] : cases)
        EXPECT_THAT(Playing(Metafile(records)).sink.Objects(), ElementsAre(expected));
}

TEST(MetafileReader, StretchesAPictureInsideAnotherOverThePage) {
    const std::string anisotropic = Record(0x0103, Words(8));
    const std::string inner = kSave + WindowExt(50, 25) + Record(0x020B, Words(-2, -1));
    // A window set after a save in anisotropic mode is stretched over the outer one of 100,-100.
    // From the origin -1,-2 and the extent 50,25, x 1 becomes (1 + 1) * 100 / 50 = 4, y 2 becomes
    // (2 + 2) * -100 / 25 = -16, and the text height grows by 4 to 552. Without that mode, or once
    // a viewport extent is given, y is merely flipped: -2 + 25 - 2 = 21. An extent of 0 cannot be
    // divided by and stretches nothing.
    const std::pair<std::string, Lines> cases[] = {
        {anisotropic + inner + kSave + kBox + kText + Restore(1) + kBox,
         {"rectangle [4 -16 8 -24]", "text 4,-16 \"abc\" height=552", "rectangle [1 2 3 4]"}},
        {inner + kBox, {"rectangle [1 21 3 19]"}},
        {anisotropic + inner + Record(0x020E, Words(9, 9)) + kBox, {"rectangle [1 21 3 19]"}},
        {anisotropic + kSave + WindowExt(0, -1) + kBox, {"rectangle [1 2 3 4]"}},
    };
    for (const auto& [records, expected] : cases) EXPECT_EQ(Unflipped(records).sink.Objects(), expected);
}

TEST(MetafileReader, DrawsWithTheStateAndItsObjects) {
    const std::string red = Pen(1, 250, RGB(255, 0, 0));
    const std::string blue = Pen(6, 0, RGB(0, 0, 255));
    // The first save holds the default pen, the second the red one and the third the blue one. Two
    // Restore(-1) therefore end at red, and Restore(1) goes straight back to the default.
    const std::string three_saves = red + blue + kSave + Select(0) + kSave + Select(1) + kSave;
    const std::string font = Record(0x02FB, Words(9, 0, 0, 0, 700, 0, 0, 0, 0x2200) + std::string(40, 'f'));
    // A new object takes the lowest free slot: with 1 and 2 deleted, blue lands in 1. Create
    // records without parameters still take a slot, so blue is in 2 after two of them. A pattern
    // brush goes on drawing after its slot is deleted while it is selected. Selecting a clip
    // region leaves the pen alone, even from an empty slot. Hatch 4 gives style 2 + 4 = 6, but
    // hatch 6 is beyond the last one and gives a solid fill. Of a face name 32 characters are
    // kept.
    const std::pair<std::string, std::string> cases[] = {
        {kBox, "line=000000 fill=FFFFFF style=1 on=FFFFFF"},
        {red + Select(0) + kBox, "line=FF0000 style=1 width=0.25 fill"},
        {Brush(2, 4) + Select(0) + Record(0x0201, Bytes(RGB(4, 5, 6))) + kBox,
         "fill=010203 style=6 on=040506"},
        {Brush(1, 0) + Select(0) + kBox, "fill=010203 style=0"},
        {Brush(2, 6) + Select(0) + kBox, "fill=010203 style=1"},
        {kPatternBrush + Select(0) + kSave + Delete(0) + Restore(1) + kBox,
         "style=8 on=FFFFFF pattern=2x1x4"},
        {red + red + red + Delete(2) + Delete(1) + blue + Select(1) + kBox, "line=0000FF fill"},
        {Record(0x01F9) + Record(0x00F8) + blue + Select(2) + Select(0) + kBox, "line=0000FF fill"},
        {red + Record(0x012C, Words(0)) + Record(0x012C, Words(2)) + kBox, "line=000000 fill"},
        {three_saves + Restore(-1) + Restore(-1) + kBox, "line=FF0000"},
        {three_saves + Restore(1) + kBox, "line=000000"},
        {Record(0x0209, Bytes(RGB(4, 5, 6))) + kText,
         "face=\"Helv\" word=104 pitch=0 ratio=1 align=101 fill=040506"},
        {font + Select(0) + Align(6 | 24) + kText,
         std::string(32, 'f') + "\" word=104 pitch=22 ratio=1 align=202"},
        {Align(2 | 8) + kText, "align=303"},
    };
    for (const auto& [records, expected] : cases)
        EXPECT_THAT(Unflipped(records).sink.attributes.at(1), HasSubstr(expected));
}

TEST(MetafileReader, CreatesAnObjectFromARecordTooShortForItsFields) {
    // Red has to be in slot 1 here, which shows that the short record in front of it has taken
    // slot 0.
    const std::string red = Pen(0, 0, RGB(255, 0, 0)) + Select(1);
    // Fields that are missing take defaults: a pen cut off before its colour is black but keeps
    // its style, and a hatched brush without its hatch gets the first one, style 2. A pattern
    // brush whose bitmap is absent or incomplete becomes a solid white one.
    const std::pair<std::string, std::string> cases[] = {
        {Record(0x06FF, Words(0, 6, 0, 0)) + Record(0x012B, Words(0)) + red, "line=FF0000 fill=FFFFFF"},
        {Record(0x00F7, Words(0x300, 4) + "RGB0") + red, "line=FF0000 fill=FFFFFF"},
        {Record(0x00F7) + red, "line=FF0000 fill=FFFFFF"},
        {Record(0x02FA, Words(2)) + Select(0), "line=000000 style=2 fill=FFFFFF"},
        {Record(0x02FA, Words(2, 7)) + Select(0), "line=000000 style=2 fill=FFFFFF"},
        {Record(0x02FC, Words(2)) + Select(0), "line=000000 fill=FFFFFF style=2 "},
        {Record(0x0142, Words(5)) + Select(0), "line=000000 fill=FFFFFF style=1 "},
        {Record(0x0142, Words(5, 0) + BitmapHeader(4)) + Select(0), "line=000000 fill=FFFFFF style=1 "},
        {Record(0x0142, Words(5, 0) + kBitmap.substr(0, kBitmap.size() - 2)) + Select(0),
         "line=000000 fill=FFFFFF style=1 "},
    };
    for (const auto& [records, attributes] : cases) {
        const Playing playing(Metafile(records + kBox));
        EXPECT_EQ(playing.result, IMPR_DONE) << attributes;
        EXPECT_THAT(playing.sink.records, ElementsAre("begin", HasSubstr("rectangle"), "end")) << attributes;
        EXPECT_THAT(playing.sink.attributes.at(1), HasSubstr(attributes));
    }
    EXPECT_THAT(Unflipped(Record(0x02FB, Words(-12)) + Select(0) + kText).sink.Objects(),
                ElementsAre("text 1,2 \"abc\" height=12"));
}

TEST(MetafileReader, FindsTheMetafileInItsWrappingAndStopsAtItsEndRecord) {
    // The size states 11 words more than there are up to the end record, and a box follows that
    // record. One line and no box in the result show that the end record stops the reading, not
    // the stated size.
    const std::string metafile = Metafile(Pen(0, 100, 0) + Select(0) + LineTo(0, 0), 11) + kBox;
    // The pen is 100 wide: at 50 units per inch that makes 2 inches. Where the units are 0 or the
    // wrapping gives none, 1000 to the inch are assumed, which makes 0.1.
    const std::pair<std::string, const char*> cases[] = {
        {Placeable(50, metafile), "line=000000 width=2"},
        {Placeable(0, metafile), "line=000000 width=0.1"},
        {ClipboardFile(3, metafile), "line=000000 width=0.1"},
    };
    for (const auto& [file, line] : cases)
        EXPECT_THAT(Playing(file).sink.attributes, ElementsAre("", line, ""));
}

TEST(MetafileReader, RefusesWhatIsMalformed) {
    const std::string pen = Pen(0, 0, 0);
    // This has 40 bytes: 18 of header, 16 for the pen and 6 for the end record. Cutting at 21
    // leaves half a record size, taking off 6 removes the end record, and 8 cuts into the pen as
    // well.
    const std::string whole = Metafile(pen);
    // A record of 2 words is shorter than its own size and function, and the one with 200 blanks
    // has 103 words where the header allows 100. Slot 3 does not exist, and a fourth pen finds no
    // room in three slots. Restore(1) drops both saves, so nothing is left for the Restore(-1)
    // after it. Palette changes and colour indices have to stay within the two entries.
    const std::pair<std::string, ImportResult> cases[] = {
        {whole.substr(0, 21), KTI_READ_ERROR},
        {whole.substr(0, whole.size() - 6), KTI_READ_ERROR},
        {whole.substr(0, whole.size() - 8), KTI_READ_ERROR},
        {Words(1, 8) + whole.substr(4), KTI_READ_ERROR},
        {ClipboardFile(2, whole), KTI_BAD_FORMAT},
        {Metafile(Words(2, 0, 0x0213)), KTI_BAD_FORMAT},
        {Metafile(Record(0x0626, std::string(200, ' '))), KTI_BAD_FORMAT},
        {Metafile(Record(0x0325, Words(2, 1, 2, 3))), KTI_BAD_FORMAT},
        {Metafile(Record(0x0538, Words(2, 0xFFFF, 2, 1, 2))), KTI_BAD_FORMAT},
        {Metafile(Record(0x0521, Words(9, 0, 0))), KTI_BAD_FORMAT},
        {Metafile(Select(3)), KTI_BAD_FORMAT},
        {Metafile(pen + Delete(0) + Delete(0)), KTI_BAD_FORMAT},
        {Metafile(pen + Record(0x012B, Words(0))), KTI_BAD_FORMAT},
        {Metafile(pen + pen + pen + pen), KTI_INCONSISTENT},
        {Metafile(kSave + Restore(0)), KTI_INCONSISTENT},
        {Metafile(kSave + kSave + Restore(1) + Restore(-1)), KTI_INCONSISTENT},
        {Metafile(kPalette + Record(0x0037, Words(2, 1) + "rgb0")), KTI_BAD_FORMAT},
        {Metafile(StretchDib(0, BitmapHeader(16) + "BGR0bgr0bits")), KTI_BAD_FORMAT},
        {Metafile(StretchDib(0, BitmapHeader(4) + "BGR0bgr0bi")), KTI_BAD_FORMAT},
        {Metafile(StretchDib(1, BitmapHeader(4) + Words(0, 1) + "bits")), KTI_INCONSISTENT},
        {Metafile(kPalette + StretchDib(1, BitmapHeader(4) + Words(0, 2) + "bits")), KTI_BAD_FORMAT},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Playing playing(cases[i].first);
        EXPECT_EQ(playing.result, cases[i].second) << i;
        // The begin record has gone out before the first bad record is met, and no end follows a
        // failure.
        EXPECT_THAT(playing.sink.records, ElementsAre("begin")) << i;
    }
}

struct MetafileFilter : FilterTest {
    MetafileFilter() : FilterTest("KTIWMF2.DLL") {}
};

TEST_F(MetafileFilter, ChecksTheHeaderAndAsksNothing) {
    EXPECT_EQ(run_.filter.library.info().capability, 0x7FF);
    EXPECT_THAT(Objects(Metafile(kBox), "", IMPF_CHECK | IMPF_READ | IMPF_OPTIONS),
                ElementsAre(HasSubstr("rectangle")));
    // IMPF_OPTIONS is given, yet no dialog may appear.
    EXPECT_TRUE(host_.prompts.empty());
    EXPECT_EQ(Import(std::string(99, 'x'), "", IMPF_CHECK | IMPF_READ), IMPR_WRONGTYPE);
    EXPECT_THAT(host_.TakeMessageIds(), ElementsAre(14108));
}

// The count is fixed, so a word must have exactly five letters; the question mark pads it to whole
// words.
std::string TextOut(const char* word) { return Record(0x0521, Bytes(Words(5), word, "?", Words(0, 0))); }
std::string Arial(int height) {
    // The written \0 ends the name and brings it to six bytes, an even number.
    return Record(0x02FB, Bytes(Words(height, 0, 0, 0, 400, 0, 0, 0, 0), "Arial\0"));
}

TEST_F(MetafileFilter, MovesTheCurrentPositionPastEachTextAsWideAsItsFaceDrawsIt) {
    const auto x_of_texts = [&](int height) {
        std::string records = WindowExt(100, -100) + Arial(height) + Select(0) + MoveTo(10, 10) + Align(1);
        for (const char* word : {"Hello", "World", "iiiii", "Again"}) records += TextOut(word);
        std::vector<double> x;
        for (const std::string& object : Objects(Metafile(records)))
            x.push_back(std::stod(object.substr(std::string("text ").size())));
        return x;
    };
    const std::vector<double> x = x_of_texts(-20);
    ASSERT_EQ(x.size(), 4u);
    EXPECT_EQ(x[0], 10);
    // A text is drawn 20 high, the height of its cell, which holds an em of some 18: five letters are some
    // two to four ems wide, and five narrow ones less than two.
    for (const size_t word : {0, 1}) {
        EXPECT_GT(x[word + 1] - x[word], 36) << word;
        EXPECT_LT(x[word + 1] - x[word], 72) << word;
    }
    EXPECT_LT(x[3] - x[2], 36);

    // The record gives a font of either sign the same cell, so the texts lie alike; and the widths grow with
    // the height.
    EXPECT_EQ(x_of_texts(20), x);
    const std::vector<double> tenfold = x_of_texts(-200);
    ASSERT_EQ(tenfold.size(), 4u);
    // Offsets are taken from the start at 10, which does not grow with the height; the tolerance
    // covers widths that do not scale exactly.
    for (const size_t word : {0, 1, 2})
        EXPECT_NEAR(tenfold[word + 1] - 10, 10 * (x[word + 1] - 10), 20) << word;
}

// Two hundred sizes, changed for every text: a size measures alike each time that it comes. (How fast it
// measures is shown by the metafile benchmark.)
TEST_F(MetafileFilter, MeasuresATextAlikeWhetherItsFaceIsNewOrKept) {
    constexpr int kTexts = 4000;
    constexpr int kHeights = 200;
    constexpr int kTextsARow = 20;
    std::string records = WindowExt(100, -100) + Align(1);
    for (int i = 0; i < kTexts; ++i) {
        // A row holds 20 texts and 200 is a multiple of 20, so text i has the same place in its
        // row, and the same heights before it, as text i % 200.
        if (i % kTextsARow == 0) records += MoveTo(0, i);
        // Deleting the font right after it is selected keeps slot 0 free for the next one;
        // otherwise the three slots would be full after three texts. The deleted font stays in use
        // for the text that follows.
        records += Arial(-(30 + i % kHeights)) + Select(0) + Delete(0) + TextOut("Hello");
    }
    const Lines objects = Objects(Metafile(records));
    ASSERT_EQ(objects.size(), size_t{kTexts});

    // The heights come again in the same order and in the same places of their rows, and so do the texts.
    const auto x_of = [](const std::string& object) { return object.substr(0, object.find(',')); };
    for (size_t i = kHeights; i < objects.size(); ++i)
        ASSERT_EQ(x_of(objects[i]), x_of(objects[i % kHeights])) << i;
}

TEST_F(MetafileFilter, WarnsOfABlitWithoutAPatternAndGoesOn) {
    // Neither blit carries a bitmap and no pattern brush is selected, so each gives a warning of
    // its own and nothing to draw.
    const std::string blits = Record(0x061D, std::string(12, '\0')) + Record(0x0B41, std::string(22, '\0'));
    EXPECT_THAT(Objects(Metafile(blits + kBox)), ElementsAre(HasSubstr("rectangle")));
    EXPECT_EQ(host_.messages.at(0).flags, MSG_WARNING);
    EXPECT_THAT(host_.TakeMessageIds(), ElementsAre(15800, 15800));
}

TEST_F(MetafileFilter, LooksABitmapsColoursUpInThePalette) {
    std::string bitmap;
    on_record_ = [&](const DrawingRecord& record) {
        if (record.type == DR_BITMAP)
            bitmap.assign(static_cast<const BitmapRecord&>(record).bitmap, kBitmap.size());
        return true;
    };
    // Entry 0 is changed to xyz after the palette has been selected. The indices 1, 0 then pick
    // rgb and xyz, which appear as bgr0 and zyx0 because a bitmap's colours put blue first.
    // Deleting slot 0 before the bitmap must not take the selected palette away.
    Objects(Metafile(kPalette + Record(0x0037, Words(0, 1) + "xyz0") + Delete(0) +
                     StretchDib(1, BitmapHeader(4) + Words(1, 0) + "bits")));
    EXPECT_EQ(bitmap, BitmapHeader(4) + "bgr0zyx0bits");
}

}  // namespace
}  // namespace varnholt::test
