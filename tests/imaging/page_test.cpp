// The sample page on the package's own processors and fonts, read back by other programs where it is a file.

#include <gmock/gmock.h>

#include "platform/graphics/drawing.h"
#include "platform/kernel/fault_injection.h"
#include "tests/imaging/rig.h"
#include "tests/imaging/sample_page.h"
#include "tests/support/desktop.h"
#include "tests/support/programs.h"

namespace varnholt::test {
namespace {

using testing::HasSubstr;

constexpr RECT kPage(0, 0, kPageWidth, kPageHeight);
constexpr int kUnitsPerInch = 100;

// Whether a point of the page, with y pointing down, is not white.
using Picture = std::function<bool(POINT)>;

// The box around what the picture shows of an item, from the top left corner of its cell.
RECT InkOf(const Picture& picture, const PageItem& item) {
    // Item boxes have y pointing up, with y0 as the upper edge, so both are subtracted from the
    // page height to get rows counted from the top.
    const RECT cell(item.box.x0, kPageHeight - item.box.y0, item.box.x1, kPageHeight - item.box.y1);
    // Starts inside out, so that the first dark point sets all four edges. Right and bottom lie
    // one past the last dark point: a single one 5 across and 7 down in its cell gives (5, 7, 6,
    // 8). A blank cell keeps the inverted box, (32, 32, 0, 0) for one of 32 by 32.
    RECT ink(cell.right, cell.bottom, cell.left, cell.top);
    for (int y = cell.top; y < cell.bottom; ++y) {
        for (int x = cell.left; x < cell.right; ++x) {
            if (!picture({x, y})) continue;
            ink = {std::min<int>(ink.left, x), std::min<int>(ink.top, y), std::max<int>(ink.right, x + 1),
                   std::max<int>(ink.bottom, y + 1)};
        }
    }
    return RECT(ink.left - cell.left, ink.top - cell.top, ink.right - cell.left, ink.bottom - cell.top);
}

// The largest shift of a single edge, so (5, 7, 6, 8) and (5, 9, 9, 8) are 3 apart. Two blank
// cells of one size are 0 apart, so a small distance does not prove that anything was drawn.
int Distance(const RECT& a, const RECT& b) {
    return std::max({std::abs(a.left - b.left), std::abs(a.top - b.top), std::abs(a.right - b.right),
                     std::abs(a.bottom - b.bottom)});
}

// Reads the context at each call and keeps no copy, so the picture follows later drawing and can
// be used only while the context exists.
Picture PictureOf(HDC dc) {
    return [dc](POINT at) { return PixelAt(dc, at) != kWhite; };
}

// Draws the page on a bitmap before each test, as the reference for the other outputs. Draw
// replaces the items, but their boxes are in page units whatever the scale, so they still fit the
// bitmap after an export or a print.
class SamplePage : public testing::Test, public CountingRig {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        DefinePageStyles(ima);
        screen = ima.IMACreateWindowGDC(HWND{}, kNativeProcessor, 0);
        bitmap = ima.IMACreateBitmapGDC(screen, kNativeProcessor, 0);
        SelectObject(ima.IMAGetWindowsDC(bitmap), pixels.get());
        // Blackness inverted leaves the bitmap white, and whatever is not white later counts as
        // ink.
        PatBlt(ima.IMAGetWindowsDC(bitmap), kPage, BLACKNESS);
        InvertRect(ima.IMAGetWindowsDC(bitmap), kPage);
        Draw(bitmap, 1);
    }

    void TearDown() override {
        // The contexts go before the pixels member does, since GDI does not delete a bitmap that a
        // context still has selected.
        ima.IMADestroyGDC(bitmap);
        ima.IMADestroyGDC(screen);
        for (const ReportedMessage& message : host.messages) ADD_FAILURE() << message.text;
    }

    void Draw(GDC gdc, float scale) {
        items = DrawSamplePage(ima, gdc, scale);
        for (const PageItem& item : items) EXPECT_TRUE(item.drawn) << item.name;
    }

    // Every item lies where it does on the bitmap.
    void ExpectSamePage(const Picture& picture) {
        for (const PageItem& item : items) {
            const RECT expected = InkOf(PictureOf(ima.IMAGetWindowsDC(bitmap)), item);
            EXPECT_LE(Distance(InkOf(picture, item), expected), 4) << item.name;
        }
    }

    // Writes the page at ten device points to the page unit. The processor is looked up from the
    // path, and its identity goes into the request along with the index.
    std::string Export(std::string_view name) {
        constexpr int kScale = 10;
        constexpr RECT kDevicePage(0, 0, kPageWidth * kScale, kPageHeight * kScale);
        const std::string path = host.Path(name);
        int16_t index = 0;
        OpDescriptor processor{{.requested_version = kOutputProcessorVersion}};
        EXPECT_EQ(ima.IMAFindOpForFile(path.c_str(), &index), kExportChosen);
        EXPECT_TRUE(ima.IMAGetOpInfo(index, &processor));
        ExportRequest request{.origin_y = kDevicePage.bottom,
                              .resolution = kUnitsPerInch * kScale,
                              .bounding_box = kDevicePage,
                              .device_page = kDevicePage,
                              .drawing_page = {0, kPageHeight, kPageWidth, 0},
                              .DialogInitCallback = [](HWND, ODC) -> BOOL { return true; },
                              .identity = processor.identity};
        const GDC file = ima.IMACreateFileGDC(path.c_str(), &request, index, 0);
        const POINT corner;
        // The window spans the device page from (0, 0), so the matrix that Draw sets for this
        // scale fills it exactly.
        const POINT extent(kDevicePage.right, kDevicePage.bottom);
        ima.IMASetMapMode(file, MM_ANISOTROPIC);
        ima.IMASetWindow(file, &corner, &extent);
        Draw(file, kScale);
        // The file is complete only after this, and callers read it by the returned path.
        EXPECT_TRUE(ima.IMADestroyGDC(file));
        return path;
    }

    GdiObject pixels{CreateBitmap(kPageWidth, kPageHeight, false)};
    GDC screen{};
    GDC bitmap{};
    std::vector<PageItem> items;
};

TEST_F(SamplePage, ShowsEachItemAndTheSameTextInEveryWay) {
    const HWND window = host.Owner();
    constexpr int kRoomForFrame = 50;
    // The size given is that of the whole window, so the extra room keeps the frame from cutting
    // into the page.
    MoveWindow(window, RECT(0, 0, kPage.right + kRoomForFrame, kPage.bottom + kRoomForFrame));
    const GDC gdc = ima.IMACreateWindowGDC(window, kNativeProcessor, 0);
    const HDC dc = ima.IMAGetWindowsDC(gdc);
    // The window's own background would otherwise count as ink.
    FillRect(dc, kPage, GetStockObject(WHITE_BRUSH));
    Draw(gdc, 1);
    ExpectSamePage(PictureOf(dc));

    std::map<std::string, RECT> ink;
    // This catches an item that is blank on the window and the bitmap alike, which the comparison
    // above lets through.
    for (const PageItem& item : items)
        EXPECT_FALSE((ink[item.name] = InkOf(PictureOf(dc), item)).IsEmpty()) << item.name;
    // The boxes are relative to their cells, so the same text can be compared between rows. The
    // names must match those that the sample page gives its items; the stroke faces are left out.
    for (const std::string label : {" text", " ruled", " turned", " last face"}) {
        for (const char* way : {"preferred", "bitmap"})
            EXPECT_LE(Distance(ink.at(way + label), ink.at("outline" + label)), 3) << way << label;
    }
    ima.IMADestroyGDC(gdc);
}

TEST_F(SamplePage, RendersNoGlyphASecondTime) {
    Draw(screen, 1);
    // The count also covers the drawing on the bitmap in SetUp. It is set to zero here, so that
    // the next check sees the second drawing on the screen alone.
    EXPECT_GT(std::exchange(recorder.glyph_requests, 0), 0);
    Draw(screen, 1);
    EXPECT_EQ(recorder.glyph_requests, 0);
}

TEST_F(SamplePage, IsPrinted) {
    const std::string path = host.Path("page.pdf");
    const GDC printer = ima.IMACreatePrinterGDC("PDF", "PDF", path.c_str(), nullptr, kNativeProcessor, 0);
    ASSERT_TRUE(printer);
    // Page units are hundredths of an inch, so 300 dots per inch give a scale of 3. The division
    // has to be in floating point, or 96 dots would give 0.
    Draw(printer, ima.IMAGetOutputCaps(printer, LOGPIXELSX) / float{kUnitsPerInch});
    EXPECT_TRUE(ima.IMADestroyGDC(printer));

    EXPECT_THAT(RunProgram({"pdftotext", path, "-"}).out, HasSubstr("Quay"));
    // At this resolution one pixel is one page unit, which lets the item boxes serve unchanged.
    const std::string greys =
        RunProgram({"pdftoppm", "-gray", "-r", std::to_string(kUnitsPerInch), "-W",
                    std::to_string(kPage.right), "-H", std::to_string(kPage.bottom), path})
            .out;
    const size_t size = kPage.right * kPage.bottom;
    // Without this the subtraction below could wrap round when the program gives no picture.
    ASSERT_GT(greys.size(), size);
    // The picture is a header and then one byte a pixel, so the pixels are found from the end,
    // whatever the header's length.
    ExpectSamePage(
        [&](POINT at) { return greys[greys.size() - size + at.y * kPage.right + at.x] != '\xFF'; });
}

TEST_F(SamplePage, IsExportedAsAMetafile) {
    const ProgramResult svg = RunProgram({"wmf2svg", "--inline", Export("page.wmf")});
    EXPECT_EQ(svg.exit_code, 0) << svg.err;
    for (const char* element : {"<polyline", "<polygon", "<ellipse", "<text", "</svg>"})
        EXPECT_NE(svg.out.find(element), std::string::npos) << element;
    EXPECT_THAT(ReadFile(Export("page.clp")).substr(0, 2), "\x50\xC3");
}

TEST_F(SamplePage, IsExportedAsDxf) {
    // Gathers texts in a set, so the same label drawn in several modes appears once for each
    // angle. The points are compared in page units, although the export draws at ten times that.
    constexpr char kSummary[] = R"(
import sys, ezdxf
drawing = ezdxf.readfile(sys.argv[1])
space = drawing.modelspace()
points = [point for line in space.query("POLYLINE") for point in line.points()]
print("faults", len(drawing.audit().errors))
print("on the page", all(0 < point.x < 800 and 0 < point.y < 600 for point in points))
print("line types", len({line.dxf.linetype for line in space.query("POLYLINE")}))
print(sorted({(text.dxf.text, round(text.dxf.rotation)) for text in space.query("TEXT") if "Q" in text.dxf.text}))
)";
    const ProgramResult summary = RunProgram({"/usr/bin/python3", "-c", kSummary, Export("page.dxf")});
    // Eight line types are the five pen styles and the three defined ones that the page draws. The
    // angle of 34 is the turn by 0.6 radians, 34.4 degrees, rounded.
    EXPECT_EQ(summary.out, "faults 0\non the page True\nline types 8\n[('Quay 48', 0), ('Quay 48', 34)]\n")
        << summary.err;
}

// A host whose own drawing fails, as here in the imaging library for want of memory, cancels the export and
// destroys its context as always. The old file stays, nothing is said but what failed, and the library ends
// with no processor left loaded.
TEST(GivenUpExport, KeepsTheOldFileAndLeavesNothingOpen) {
    ImagingRig rig;
    ASSERT_TRUE(rig.Start());
    const ImaEntryTable& ima = rig.ima;
    std::vector<WorldPoint2D> points;
    for (int i = 0; i < 300; ++i) points.push_back({i * 3.F, i % 2 * 5.F});
    for (const char* name : {"old.wmf", "old.dxf"}) {
        SCOPED_TRACE(name);
        const std::string path = rig.host.WriteFile(name, "old");
        int16_t index = 0;
        OpDescriptor processor{{.requested_version = kOutputProcessorVersion}};
        ASSERT_EQ(ima.IMAFindOpForFile(path.c_str(), &index), kExportChosen);
        ASSERT_TRUE(ima.IMAGetOpInfo(index, &processor));
        constexpr RECT kBox(0, 0, 1000, 1000);
        ExportRequest request{.resolution = 100,
                              .bounding_box = kBox,
                              .device_page = kBox,
                              .drawing_page = {0, 1000, 1000, 0},
                              .identity = processor.identity};
        const GDC file = ima.IMACreateFileGDC(path.c_str(), &request, index, 0);
        ASSERT_TRUE(file);
        // A short line goes through first, so the failure comes in an export that has already
        // taken a drawing.
        EXPECT_TRUE(ima.IMAPolyline2D(file, points.data(), 2));
        allocation_fault.FailAfter(0);
        EXPECT_FALSE(ima.IMAPolyline2D(file, points.data(), points.size()));
        // Stops the test before messages[0] is read when nothing was reported.
        ASSERT_EQ(rig.host.messages.size(), 1U);
        EXPECT_EQ(rig.host.messages[0].text, "Out of global memory");
        EXPECT_EQ(rig.host.messages[0].module_name, "KTIMAGE");

        // Creating the context filled in the request's callbacks and its odc, so the request has
        // to live as long as the export.
        request.CancelExport(request.odc);
        EXPECT_TRUE(request.GetExportCancelFlag(request.odc));
        EXPECT_EQ(ima.IMADestroyGDC(file), 1);
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_THAT(rig.host.Files(), testing::Contains(name).Times(1));
        // The next round again expects exactly one message, and the check after the loop is to see
        // only what ending the library adds.
        rig.host.messages.clear();
    }
    EXPECT_TRUE(ima.IMATerminate());
    EXPECT_THAT(rig.host.messages, testing::IsEmpty());
    // The exact list also shows that no temporary file is left beside the two old ones.
    EXPECT_THAT(rig.host.Files(), testing::ElementsAre("old.dxf", "old.wmf"));
}

}  // namespace
}  // namespace varnholt::test
