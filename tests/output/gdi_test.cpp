/*
 * Checks the GDI output processor by drawing through its entry table and then looking at what came
 * out: the pixels of a bitmap or window, the bytes of a metafile, or what outside programs make of
 * an exported or printed file. A test opens a context with one of the rig's methods or a KTOCreate
 * entry, keeps it in `odc`, and closes it to finish the output. For a metafile, closing yields the
 * handle, whose bytes RecordsOf then splits by function. Refused calls leave message ids with the
 * host, and Reported collects them for comparison.
 */
#include <sys/resource.h>

#include <gmock/gmock.h>

#include "platform/graphics/metafile.h"
#include "platform/graphics/metafile_format.h"
#include "platform/graphics/printer.h"
#include "platform/kernel/fault_injection.h"
#include "platform/kernel/text.h"
#include "platform/windowing/message_loop.h"
#include "platform/windowing/painting.h"
#include "tests/output/rig.h"
#include "tests/support/bytes.h"
#include "tests/support/desktop.h"
#include "tests/support/programs.h"
#include "tests/support/sanitizers.h"

namespace varnholt::test {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

constexpr COLORREF kRed = RGB(255, 0, 0);

// Copies the bytes out rather than casting the pointer, because a record may begin at an address
// that does not suit its 32-bit fields. An offset beyond the end makes `copy` throw.
template <typename Record>
Record RecordAt(std::string_view bytes, size_t offset) {
    Record record;
    bytes.copy(reinterpret_cast<char*>(&record), sizeof record, offset);
    return record;
}

// The parameters of each record with that function. Checks the header against the records on the way.
std::vector<std::string> RecordsOf(std::string_view metafile, uint16_t function) {
    std::vector<std::string> found;
    // The header is worked out anew: the length in 16-bit words here, the object count and the
    // largest record while the loop meets the records. The other fields keep their defaults.
    METAHEADER expected{.file_words = static_cast<uint32_t>(metafile.size() / 2)};
    uint16_t objects = 0;
    METARECORD record;
    // A record states its own length in words, so a length of 3 moves on by 6 bytes. The least
    // step of one word keeps a record of length 0 from holding the loop in place for ever.
    for (size_t at = sizeof expected; at < metafile.size(); at += size_t{2} * std::max(record.words, 1U)) {
        record = RecordAt<METARECORD>(metafile, at);
        // Six bytes precede the parameters: four for the length and two for the function. An
        // ellipse of 7 words thus yields 2 * 7 - 6 = 8 bytes, its four coordinates.
        if (record.function == function) found.emplace_back(metafile.substr(at + 6, 2 * record.words - 6));
        // Tracks how many objects exist at this point of the file. The header wants the peak and
        // not the total, so create, delete, create counts as 1.
        objects += record.function == META_CREATEPENINDIRECT || record.function == META_CREATEBRUSHINDIRECT ||
                   record.function == META_CREATEFONTINDIRECT ||
                   record.function == META_DIBCREATEPATTERNBRUSH;
        objects -= record.function == META_DELETEOBJECT;
        if (objects > expected.object_count) expected.object_count = objects;
        if (record.words > expected.largest_record_words) expected.largest_record_words = record.words;
    }
    EXPECT_EQ(metafile.substr(0, sizeof expected), Bytes(expected));
    EXPECT_TRUE(metafile.ends_with(Words(3, 0, META_EOF)));
    return found;
}

// Adds a bitmap to draw and ways to read results back. GoogleTest builds the fixture anew for each
// test, so a test may change `bitmap`, `face` or `request` without touching the next one.
class GdiOutput : public testing::Test, public OutputRig {
  protected:
    GdiOutput() : OutputRig(kGdiProcessor) {}

    // The top left of the bitmap: '.' is white, '#' black and 'r' red. A bar ends each row.
    std::string Picture(int width, int height) const {
        std::string picture;
        for (int y = 0; y < height; ++y, picture += '|') {
            for (int x = 0; x < width; ++x) {
                // Any other colour becomes '?', which no expected picture contains, so a blended
                // or wrong colour shows up as a mismatch.
                const COLORREF pixel = PixelAt(op->KTOGetWindowsDC(odc), {x, y});
                picture += pixel == kWhite ? '.' : pixel == kBlack ? '#' : pixel == kRed ? 'r' : '?';
            }
        }
        return picture;
    }

    // Takes the handle from Close, copies the bytes into a string of its own, and then deletes the
    // metafile, so callers have nothing to free.
    std::string CloseMetafile() {
        const auto metafile = static_cast<HMETAFILE>(Close());
        std::string bits(GetMetaFileBits(metafile));
        EXPECT_TRUE(DeleteMetaFile(metafile));
        return bits;
    }

    // The pixels begin at byte 48, after the header of 40 bytes and two colours of 4 bytes each.
    // The processor receives them apart from the header.
    BOOL Blit(POINT at, POINT source, uint32_t operation) const {
        return op->KTODrawDIB(odc, at.x, at.y, source.x, source.y, &bitmap[48],
                              reinterpret_cast<const BITMAPINFOHEADER*>(bitmap.data()), operation);
    }

    void DrawSample() {
        const RECT box(100, 100, 400, 300);
        op->KTOSetBrushColor(odc, kRed);
        EXPECT_TRUE(op->KTORectangle(odc, &box));
        // Set after the rectangle, so its outline keeps the pen from before and blue marks the
        // polyline alone.
        op->KTOSetPenColor(odc, RGB(0, 0, 255));
        EXPECT_TRUE(Line({{0, 0}, {500, 800}, {1000, 0}}));
        EXPECT_TRUE(Text(op->KTONativeText, {100, 500}, "HHH", {65, 0}, 100));
    }

    std::string bitmap = SmallBitmap();
};

TEST_F(GdiOutput, IncludesTheLastPixelOfALine) {
    // Plain GDI leaves out the end point of a line, but here {0,0} to {3,0} has to give four
    // pixels. A line between two equal points gives one pixel, and a single point gives none.
    const std::pair<Points, const char*> cases[] = {
        {{{0, 0}, {3, 0}}, "####.|.....|.....|.....|"},
        {{{1, 2}, {1, 1}}, ".....|.#...|.#...|.....|"},
        {{{0, 0}, {2, 2}}, "#....|.#...|..#..|.....|"},
        {{{3, 0}, {1, 0}, {1, 2}}, ".###.|.#...|.#...|.....|"},
        {{{2, 1}, {2, 1}}, ".....|..#..|.....|.....|"},
        {{{2, 1}}, ".....|.....|.....|.....|"},
    };
    for (const auto& [points, picture] : cases) {
        ASSERT_TRUE(OpenBitmap(5, 4) && Line(points));
        EXPECT_EQ(Picture(5, 4), picture);
        EXPECT_TRUE(Close());
    }
}

TEST_F(GdiOutput, IncludesTheFarEdgesOfAFigureInAnyMapping) {
    ASSERT_TRUE(OpenBitmap(5, 4));
    // These are extents, since the origins are passed as null. A window of 100 on a viewport of 10
    // divides by ten, so (100, 100) becomes (10, 10).
    const POINT window(100, 100);
    const POINT viewport(10, 10);
    op->KTOSetMapMode(odc, MM_ANISOTROPIC);
    op->KTOSetWindow(odc, nullptr, &window);
    op->KTOSetViewport(odc, nullptr, &viewport);
    POINT point;
    EXPECT_TRUE(op->KTOLogToDev(odc, &window, &point, 1) && point == viewport);
    // Source and target are the same point here, so the conversion has to work in place.
    EXPECT_TRUE(op->KTODevToLog(odc, &point, &point, 1) && point == window);
    std::vector<POINT> many(16384, window);
    EXPECT_TRUE(op->KTOLogToDev(odc, many.data(), many.data(), 16383) && many[16382] == viewport);
    // 16383 points are the most that one call takes. One more is refused as a whole with a
    // message, and both refusals have to run for the two ids below.
    EXPECT_FALSE(op->KTOLogToDev(odc, many.data(), many.data(), 16384) ||
                 op->KTODevToLog(odc, many.data(), many.data(), 16384));
    EXPECT_EQ(many[16383], window);
    EXPECT_EQ(Reported(), (Ids{13606, 13606}));

    // Divided by ten, the box runs from (0, 0) to (3, 2). Column 3 and row 2 belong to the figure,
    // hence four pixels across and three down.
    const RECT box(0, 0, 30, 20);
    op->KTOSetBrushColor(odc, kRed);
    EXPECT_TRUE(op->KTORectangle(odc, &box));
    EXPECT_EQ(Picture(5, 4), "####.|#rr#.|####.|.....|");
}

TEST_F(GdiOutput, FillsWithAPatternAndKeepsItsToolsAcrossAPop) {
    ASSERT_TRUE(OpenBitmap(8, 2));
    // Larger than the bitmap and without an outline, so the picture shows nothing but the fill.
    const RECT box(0, 0, 9, 3);
    op->KTOSetPenStyle(odc, PS_NULL);
    op->KTOSetBrushStyle(odc, kBrushPattern);
    op->KTOSetBrushPattern(odc, bitmap.data(), bitmap.size());
    op->KTORectangle(odc, &box);
    op->KTOPushODC(odc);
    op->KTOSetBrushStyle(odc, kBrushSolid);
    op->KTOSetBrushColor(odc, kRed);
    op->KTORectangle(odc, &box);
    EXPECT_EQ(Picture(8, 2), "rrrrrrrr|rrrrrrrr|");
    // The pattern is not set again after this, so the last rectangle shows it only if the pop
    // brings back both the style and the bitmap that were pushed.
    op->KTOPopODC(odc);
    op->KTORectangle(odc, &box);
    EXPECT_EQ(Picture(8, 2), "....####|########|");
    EXPECT_TRUE(Close());
    EXPECT_THAT(Reported(), IsEmpty());
}

// A line that has no pen or brush is left out and still answers true; any other drawing fails.
TEST_F(GdiOutput, ReportsToolsThatItCannotMakeOrHasLost) {
    ASSERT_TRUE(OpenBitmap(4, 4));
    const Points line = {{0, 0}, {3, 3}};
    const RECT box(0, 0, 3, 3);
    // With a null pen already in the device context, a line whose own pen cannot be made leaves no
    // pixels, instead of being drawn in some earlier colour.
    SelectObject(op->KTOGetWindowsDC(odc), GetStockObject(NULL_PEN));
    op->KTOSetPenColor(odc, kRed);
    allocation_fault.FailAfter(0);
    EXPECT_TRUE(Line(line));
    EXPECT_EQ(Picture(4, 4), "....|....|....|....|");
    // A fault is spent by the one failure that it causes. The rectangle meets this one, and the
    // line after it gets its red pen without anything being reset.
    allocation_fault.FailAfter(0);
    EXPECT_FALSE(op->KTORectangle(odc, &box));
    EXPECT_TRUE(Line(line));
    EXPECT_EQ(Picture(4, 4), "r...|.r..|..r.|...r|");
    // No pattern has been given, so there is no brush to make: the line needs none and is drawn,
    // while the rectangle fails.
    op->KTOSetBrushStyle(odc, kBrushPattern);
    EXPECT_TRUE(Line(line));
    EXPECT_FALSE(op->KTORectangle(odc, &box));
    op->KTOSetBrushStyle(odc, kBrushPattern + 1);
    EXPECT_TRUE(Line(line));
    EXPECT_EQ(Reported(), (Ids{11002, 11002, 11000, 11003, 11003, 13610}));
}

TEST_F(GdiOutput, CopiesBitmapsPixelForPixel) {
    ASSERT_TRUE(OpenBitmap(10, 3));
    // With the window origin at -1, logical x = 0 falls on device column 1, so both copies land
    // one pixel further right than their coordinates say.
    const POINT origin(-1, 0);
    op->KTOSetWindow(odc, &origin, nullptr);
    op->KTOSetBrushColor(odc, kRed);
    // Starting at source column 2 skips two of the four white pixels, which leaves two white and
    // four black ones in columns 1 to 6.
    EXPECT_TRUE(Blit({0, 0}, {2, 0}, SRCCOPY));
    // This operation puts the brush where the source is white and keeps the target where it is
    // black. Hence red in columns 4 to 7; the second source row falls below the bitmap.
    EXPECT_TRUE(Blit({3, 2}, {0, 0}, DSPDXAX));
    EXPECT_EQ(Picture(10, 3), "...####...|.######...|....rrrr..|");

    // Two rows of 4 bytes need 8, so a stated image size of 7 is too small and the call is
    // refused.
    bitmap.replace(offsetof(BITMAPINFOHEADER, biSizeImage), 4, Bytes(7));
    EXPECT_FALSE(Blit({}, {}, SRCCOPY));
    EXPECT_EQ(Reported(), Ids{13606});
}

// The most memory that the process has had so far.
size_t PeakBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this figure in units of 1024 bytes. It never falls, so a difference between two
    // calls shows a new peak, not the memory in use.
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

// AddressSanitizer takes memory of its own and holds freed blocks back, which would spoil the
// comparison of peaks.
constexpr bool kCountsMemory = !kAddressSanitized;

TEST_F(GdiOutput, DrawsAHugeBitmapInLittleMoreThanItsOwnRoom) {
    // Of 8192 by 8192 pixels: from the top, a row whose bytes are white on the left half, then a black one.
    constexpr int kSide = 8192;
    constexpr size_t kRowBytes = DibRowBytes(kSide, 1);
    std::string huge = Bytes(BITMAPINFOHEADER{.biWidth = kSide, .biHeight = kSide, .biBitCount = 1},
                             RGBQUAD{}, RGBQUAD{255, 255, 255});
    const size_t bits_at = huge.size();
    // Rows are stored from the bottom up, so the last one appended, an odd one, is the top row of
    // the picture.
    for (int row = 0; row < kSide; ++row) huge.append(kRowBytes, row % 2 == 1 ? '\xF0' : '\0');
    const auto blit = [&](POINT source) {
        return op->KTODrawDIB(odc, 0, 0, source.x, source.y, &huge[bits_at],
                              reinterpret_cast<const BITMAPINFOHEADER*>(huge.data()), SRCCOPY);
    };
    const auto expect_little_more = [&](size_t peak) {
        if (kCountsMemory) {
            // At one bit a pixel the bitmap takes 8 MiB, which allows 24 MiB here. Widened to 32
            // bits a pixel it would take 256 MiB and fail.
            EXPECT_LT(PeakBytes() - peak, 3 * huge.size());
        }
    };

    ASSERT_TRUE(OpenBitmap(10, 2));
    size_t peak = PeakBytes();
    // Column 4092 is the fifth pixel of its byte, so the row begins with that byte's four black
    // pixels, then four white and two black from the next.
    EXPECT_TRUE(blit({kSide / 2 - 4, 0}));
    expect_little_more(peak);
    EXPECT_EQ(Picture(10, 2), "####....##|##########|");
    ASSERT_TRUE(Close());

    ASSERT_TRUE(OpenMetafile());
    peak = PeakBytes();
    EXPECT_TRUE(blit({}));
    const auto metafile = static_cast<HMETAFILE>(Close());
    // Has to come before RecordsOf, whose own copy of the record would raise the peak by another 8
    // MiB.
    expect_little_more(peak);
    const std::vector<std::string> records = RecordsOf(GetMetaFileBits(metafile), META_STRETCHDIB);
    ASSERT_THAT(records, SizeIs(1));
    const std::string_view record = records[0];
    // After the raster operation, the colour use and the two rectangles.
    constexpr size_t kHeaderAt = 22;
    EXPECT_EQ(RecordAt<BITMAPINFOHEADER>(record, kHeaderAt).biBitCount, 1);
    EXPECT_TRUE(record.substr(kHeaderAt + sizeof(BITMAPINFOHEADER)) == std::string_view(huge).substr(40));
    EXPECT_TRUE(DeleteMetaFile(metafile));
}

TEST_F(GdiOutput, DrawsOnAWindowAndPaintsOnlyWhatIsInvalid) {
    const HWND window = host.Owner();
    // Lets a paint that is still waiting happen now. Otherwise more than the small rectangle below
    // could be invalid, and the red line would reach further.
    DispatchWaitingMessages();
    odc = op->KTOCreateWindowODC(op.instance.get(), window, &ima, &table);
    EXPECT_EQ(op->KTOGetOutputCaps(odc, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(op->KTOGetOutputCaps(odc, KTOCAP_TEXTENTITIES), 0);
    EXPECT_TRUE(Line({{0, 5}, {20, 5}}) && Close());

    const RECT invalid(0, 0, 10, 10);
    InvalidateRect(window, &invalid, false);
    odc = op->KTOCreateBeginPaintODC(op.instance.get(), window, &ima, &table);
    op->KTOSetPenColor(odc, kRed);
    EXPECT_TRUE(Line({{0, 5}, {20, 5}}) && Close());
    EXPECT_EQ(PixelAt(window, {9, 5}), kRed);
    // The second line has the same ends, but painting is clipped to x below 10, so the black from
    // the first line remains here.
    EXPECT_EQ(PixelAt(window, {20, 5}), kBlack);

    EXPECT_FALSE(op->KTOCreateBeginPaintODC(op.instance.get(), {}, &ima, &table));
    EXPECT_FALSE(op->KTOCreateBitmapODC(op.instance.get(), {}, &ima, &table));
    // The rig passes an empty window handle to this entry to get the screen, so the refusal is
    // tried with a handle that names no window.
    EXPECT_FALSE(op->KTOCreateWindowODC(op.instance.get(), HWND{9}, &ima, &table));
    EXPECT_EQ(Reported(), (Ids{13605, 13605, 13609}));
}

TEST_F(GdiOutput, RecordsFiguresAsGivenAndEachToolOnce) {
    ASSERT_TRUE(OpenMetafile());
    const RECT box(1, 2, 30, 40);
    const POINT points[] = {{5, 6}, {7, 8}, {9, 0}, {1, 1}};
    const int16_t rings[] = {2, 2};
    Line({{0, 0}, {10, 0}});
    EXPECT_TRUE(Line({{3, 4}}) && Line({}));
    op->KTOEllipse(odc, &box);
    // The tools made inside the push are used once. After the pop the first pen and brush come
    // back and must be selected again, not created again, so two of each are expected.
    op->KTOPushODC(odc);
    op->KTOSetPenWidth(odc, 3);
    op->KTOSetBrushStyle(odc, kBrushFirstHatch + int{HS_CROSS});
    op->KTORoundRect(odc, &box, &points[0]);
    op->KTOPopODC(odc);
    op->KTOPie(odc, &box, &points[0], &points[1]);
    op->KTOPolygon(odc, points, 3);
    op->KTOPolyPolygon(odc, points, rings, 2);
    Blit({}, {}, SRCCOPY);

    const std::string bits = CloseMetafile();
    // Parameters are stored last one first, so the box (1, 2, 30, 40) reads 40, 30, 2, 1. The
    // corner (5, 6) is a radius here but a full width and height in the record, hence 12, 10.
    // Polylines of one point or none are recorded too.
    const std::pair<uint16_t, std::vector<std::string>> expected[] = {
        {META_POLYLINE, {Words(2, 0, 0, 10, 0), Words(1, 3, 4), Words(0)}},
        {META_ELLIPSE, {Words(40, 30, 2, 1)}},
        {META_ROUNDRECT, {Words(12, 10, 40, 30, 2, 1)}},
        {META_PIE, {Words(8, 7, 6, 5, 40, 30, 2, 1)}},
        {META_POLYGON, {Words(3, 5, 6, 7, 8, 9, 0)}},
        {META_POLYPOLYGON, {Words(2, 2, 2, 5, 6, 7, 8, 9, 0, 1, 1)}},
        {META_CREATEPENINDIRECT, {Words(PS_SOLID, 0, 0, 0, 0), Words(PS_SOLID, 3, 0, 0, 0)}},
        {META_CREATEBRUSHINDIRECT, {Words(BS_SOLID, 0, 0, 0), Words(BS_HATCHED, 0, 0, HS_CROSS)}},
    };
    for (const auto& [function, records] : expected)
        EXPECT_EQ(RecordsOf(bits, function), records) << function;
    EXPECT_THAT(RecordsOf(bits, META_STRETCHDIB), SizeIs(1));
}

TEST_F(GdiOutput, RecordsTextSoThatOtherProgramsShowItWhole) {
    ASSERT_TRUE(OpenMetafile());
    SetField(face.name, "Standard Symbols PS");
    EXPECT_TRUE(Text(op->KTONativeText, {10, 20}, "a", {0, 0}, 100));

    const std::string bits = CloseMetafile();
    EXPECT_THAT(RecordsOf(bits, META_CREATEFONTINDIRECT).at(0),
                testing::HasSubstr(std::string("Symbol") + '\0'));
    // The one character has an advance of 0. A record that ended in a zero word would carry that
    // as its spacing.
    EXPECT_THAT(RecordsOf(bits, META_EXTTEXTOUT).at(0), testing::Not(testing::EndsWith(Words(0))));
}

TEST_F(GdiOutput, DrawsTextInTheFaceAndTurnedTextByCharacters) {
    ASSERT_TRUE(OpenMetafile());
    face.style = kStyleBold | kStyleItalic | kStyleUnderline;
    // More letters follow the two in memory and no zero ends them, so the processor has to go by
    // the length.
    const std::string_view two = std::string_view("abcd").substr(0, 2);
    EXPECT_TRUE(Text(op->KTONativeText, {10, 20}, two, {7, 0}, 12));
    EXPECT_TRUE(Text(op->KTONativeText, {10, 20}, two, {0, -7}, 12, 900));
    EXPECT_EQ(op->KTOGetPenBkMode(odc), OPAQUE);

    const std::string bits = CloseMetafile();
    EXPECT_THAT(RecordsOf(bits, META_EXTTEXTOUT), ElementsAre(Words(20, 10, 2, 0) + "ab" + Words(7, 7)));
    // Turned text becomes one record for each character, placed by adding the advance: 'a' at y =
    // 20 and 'b' at 20 - 7 = 13. The straight text above keeps both letters and their spacing in
    // one record.
    EXPECT_THAT(RecordsOf(bits, META_TEXTOUT), ElementsAre(Words(1, 'a', 20, 10), Words(1, 'b', 13, 10)));
    EXPECT_THAT(RecordsOf(bits, META_SETTEXTCOLOR), ElementsAre(Bytes(kRed)));
    EXPECT_THAT(RecordsOf(bits, META_CREATEFONTINDIRECT).at(1),
                StartsWith(Words(12, 0, 900, 900, FW_BOLD) + Bytes("\1\1\0\0\3\2\2\0Arial\0")));
}

TEST_F(GdiOutput, WrapsAnExportByItsExtension) {
    request.bounding_box = {0, 0, 100, 100};
    request.resolution = 1000;
    SetField(request.identity.extension, "clp");
    ASSERT_TRUE(OpenFile() && Close());
    const std::string placeable = ReadFile(path);
    // The last word is the exclusive or of the ten before it. The two words of 100 cancel out,
    // which leaves 0xCDD7 ^ 0x9AC6 ^ 1000 = 0x54F9.
    EXPECT_THAT(placeable, StartsWith(Words(0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 1000, 0, 0, 0x54F9)));
    const std::string bits = placeable.substr(22);
    EXPECT_THAT(RecordsOf(bits, META_EOF), SizeIs(1));

    // The box is upside down, from 90 to 20, yet its extents have to come out positive: 110 - 10 =
    // 100 and 90 - 20 = 70.
    request.bounding_box = {10, 90, 110, 20};
    SetField(request.identity.extension, "CLP");
    ASSERT_TRUE(OpenFile() && Close());
    // The metafile starts at byte 93: 14 bytes of words and a name field of 8 + 71 = 79. The
    // stated size is 8 more than the metafile, for the four words just before it. The metafile
    // itself is the same in both wrappings.
    EXPECT_EQ(ReadFile(path), Words(0xC350, 1, 3, bits.size() + 8, 0, 93, 0) + "&Picture" +
                                  std::string(71, '\0') + Words(8, 100, 70, 0) + bits);
}

TEST_F(GdiOutput, ExportsAMetafileThatAnotherProgramReads) {
    ASSERT_TRUE(OpenFile());
    const POINT extent(1000, 800);
    op->KTOSetWindow(odc, nullptr, &extent);
    DrawSample();
    ASSERT_TRUE(Close());
    const ProgramResult svg = RunProgram({"wmf2svg", path});
    EXPECT_EQ(svg.exit_code, 0) << svg.err;
    // The program draws the page 640 units wide.
    EXPECT_THAT(svg.out, ContainsRegex(
                             R"(<rect x="64\.\w+" y="64\.\w+" width="191\.\w+" height="127\.[^>]*fill:red)"));
    EXPECT_THAT(svg.out, ContainsRegex(R"(<polyline[^>]*320\.0+,511\.[^>]*stroke:blue)"));
    EXPECT_THAT(svg.out, HasSubstr(">H</text>"));
}

TEST_F(GdiOutput, PrintsAPageThatAnotherProgramReads) {
    const DEVMODE mode{DMORIENT_LANDSCAPE, DMPAPER_A4};
    ASSERT_TRUE(OpenPrinter(&mode));
    DrawSample();
    ASSERT_TRUE(Close());
    EXPECT_THAT(RunProgram({"pdfinfo", path}).out,
                ContainsRegex("Pages: +1\nEncrypted: +no\nPage size: +842 x 595"));
    EXPECT_THAT(RunProgram({"pdftotext", path, "-"}).out, ContainsRegex("H ?H ?H"));
    const auto pixel = [&](const char* x, const char* y) {
        // Renders one pixel of the page. Its red, green and blue are the last three bytes of the
        // image, after a text header.
        const std::string image =
            RunProgram({"pdftoppm", "-r", "300", "-x", x, "-y", y, "-W", "1", "-H", "1", path}).out;
        return image.substr(image.size() - 3);
    };
    // At 300 dots an inch the right edge of the box, x = 400, lies between the two probes, so one
    // drawing unit is one dot. Bytes keeps the zeros at which a plain literal would end.
    EXPECT_EQ(pixel("395", "105"), Bytes("\xFF\0\0"));
    EXPECT_EQ(pixel("405", "105"), "\xFF\xFF\xFF");
}

TEST_F(GdiOutput, ReportsAPageThatCannotBeWritten) {
    host.WriteFile("plan.out", "old");
    // Each round lets one more write succeed before the failure. When the fault is still armed
    // after a whole run, no write was left to fail, and that run has produced the page.
    for (int successes = 0;; ++successes) {
        write_fault.FailAfter(successes);
        const bool is_printed = OpenPrinter() && Line({{0, 0}, {9, 9}}) && Close();
        if (write_fault.IsArmed()) break;
        EXPECT_FALSE(is_printed);
        EXPECT_EQ(Reported(), successes == 0 ? Ids{13609} : Ids{13613});
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_THAT(host.Files(), ElementsAre("plan.out"));
    }
    EXPECT_THAT(ReadFile(path), StartsWith("%PDF"));
}

}  // namespace
}  // namespace varnholt::test
