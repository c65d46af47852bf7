/*
 * Draws on a bitmap of 8 by 4 pixels in memory and compares the result pixel by pixel. The fixture
 * selects the bitmap and paints it white; a test then draws through the shared context, and the
 * picture is turned into four strings that show the expected shape in the source. Where the exact
 * colour matters, single pixels are read instead, since the strings tell only black and white from
 * the rest.
 */
#include <gmock/gmock.h>

#include "platform/graphics/dib.h"
#include "platform/graphics/drawing.h"
#include "tests/support/bytes.h"
#include "tests/support/desktop.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;

class Raster : public testing::Test {
  protected:
    Raster() {
        SelectObject(dc_, bitmap_.get());
        FillRect(dc_, {0, 0, kWidth, kHeight}, GetStockObject(WHITE_BRUSH));
    }

    // White is a dot, black a hash and anything else a plus.
    std::vector<std::string> Picture() const {
        // Pixels are numbered row by row: i = 10 is x = 2, y = 1. They are read in device
        // coordinates, so the picture is right even while a test has set a mapping.
        std::vector<std::string> rows(kHeight);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const COLORREF colour = PixelAt(dc_, {i % kWidth, i / kWidth});
            rows[i / kWidth] += colour == kWhite ? '.' : colour == kBlack ? '#' : '+';
        }
        return rows;
    }

    static constexpr int kWidth = 8;
    static constexpr int kHeight = 4;
    // The order of these members matters: the context is destroyed before the bitmap selected in
    // it, and the handle below is taken from a context that already exists.
    GdiObject bitmap_{CreateBitmap(kWidth, kHeight, false)};
    MemoryDC memory_;
    HDC dc_ = memory_.get();
};

TEST_F(Raster, LinesLeaveOutTheirLastPixelAndKeepTheirCourseWhenClipped) {
    Polyline(dc_, std::vector<POINT>{{6, 0}, {1, 0}});
    // Falls one pixel for every two across and passes through (0, 1). At x = 1 the height is 1.5,
    // which rounds to row 2, so rows 2 and 3 get two pixels each. Cutting the line at the edge and
    // starting afresh there could shift these steps.
    Polyline(dc_, std::vector<POINT>{{-20000, -9999}, {20000, 10001}});
    EXPECT_THAT(Picture(), ElementsAre("..#####.", "#.......", ".##.....", "...##..."));
}

TEST_F(Raster, FiguresLeaveOutTheirRightAndBottomEdgesInAnyMapping) {
    SetMapMode(dc_, MM_ANISOTROPIC);
    // Ten logical units make a pixel and y grows upwards from the bottom edge of the bitmap.
    SetWindowExt(dc_, {10, -10});
    SetViewportOrg(dc_, {0, 4});
    SelectObject(dc_, GetStockObject(GRAY_BRUSH));
    // The corners map to (1, 0) and (6, 3), so columns 1 to 5 and rows 0 to 2 are painted, with a
    // black outline around the brush.
    Rectangle(dc_, {10, 40, 60, 10});
    EXPECT_THAT(Picture(), ElementsAre(".#####..", ".#+++#..", ".#####..", "........"));
    POINT corner(6, 3);
    DPtoLP(dc_, {&corner, 1});
    EXPECT_EQ(corner, POINT(60, 10));
}

TEST_F(Raster, InversionHonoursTheClipUntilItIsRestored) {
    {
        // Restores the clip at the end of this block, so the inversion after it reaches the
        // excluded pixels.
        const SavedDC saved(dc_);
        ExcludeClipRect(dc_, {2, 1, 5, 2});
        InvertRect(dc_, {1, 0, 6, 3});
    }
    // Pixel 4 was spared before and turns black now, while pixel 5 was black and turns white
    // again.
    InvertRect(dc_, {4, 1, 8, 2});
    EXPECT_THAT(Picture(), ElementsAre(".#####..", ".#..#.##", ".#####..", "........"));
}

TEST_F(Raster, AGlyphBitmapPaintsTheBrushWhereItIsSet) {
    // Rows are stored from the bottom: 0xA0 sets the outer two pixels below, 0x40 the middle one
    // above. Set bits take the brush and clear bits keep the target; the right pixel of the lower
    // row falls off the bitmap.
    const std::string packed = Bytes(BITMAPINFOHEADER{.biWidth = 3, .biHeight = 2, .biBitCount = 1},
                                     RGBQUAD{}, RGBQUAD{255, 255, 255}, "\xA0\0\0\0", "\x40\0\0\0");
    // One missing byte of the last row is enough for the picture to be refused.
    EXPECT_FALSE(ParsePackedDib(std::string_view(packed).substr(0, packed.size() - 1)));
    const GdiObject glyph(CreateDIBitmap(ParsePackedDib(packed).value()));
    const MemoryDC source;
    SelectObject(source.get(), glyph.get());
    SelectObject(dc_, GetStockObject(GRAY_BRUSH));
    BitBlt(dc_, {6, 1, 9, 3}, source.get(), {}, DSPDXAX);
    EXPECT_THAT(Picture(), ElementsAre("........", ".......+", "......+.", "........"));

    // Filled with another value first, so the comparison shows that all eight bytes, padding
    // included, were written.
    std::string bits(8, 'x');
    EXPECT_TRUE(GetDIBits(glyph.get(), bits));
    EXPECT_EQ(bits, packed.substr(packed.size() - 8));
}

TEST_F(Raster, RunsThatLeaveTheirBitmapAreCutOff) {
    // A run of 200 pixels in a row of four, the end of the row, three single pixels, a jump 255
    // rows up and a run that lands outside. The fourth pixel of the upper row is never set and
    // stays index 0, black.
    const std::string runs = Bytes("\xC8\x01", "\0\0", "\0\x03\x10\x10", "\0\x02\x00\xFF", "\x05\x01");
    const BITMAPINFOHEADER header{.biWidth = 4,
                                  .biHeight = 2,
                                  .biBitCount = 4,
                                  .biCompression = BI_RLE4,
                                  .biSizeImage = static_cast<uint32_t>(runs.size()),
                                  .biClrUsed = 2};
    const std::string packed = Bytes(header, RGBQUAD{}, RGBQUAD{9, 9, 9}, runs);
    StretchDIBits(dc_, {0, 0, 8, 2}, ParsePackedDib(packed).value());
    EXPECT_THAT(Picture(), ElementsAre("++##++##", "##++##++", "........", "........"));
}

TEST_F(Raster, APictureIsReducedByAveragingTheAreaThatEachPixelCovers) {
    const RGBQUAD black{};
    const RGBQUAD white{255, 255, 255};
    const auto header = [](int width, int height, uint16_t bit_count, uint32_t compression = BI_RGB) {
        return BITMAPINFOHEADER{.biWidth = width,
                                .biHeight = height,
                                .biBitCount = bit_count,
                                .biCompression = compression,
                                .biSizeImage = compression == BI_RGB ? 0U : 10U,
                                .biClrUsed = bit_count <= 8 ? 2U : 0U};
    };
    const struct {
        std::string packed;
        RECT area;
        std::vector<COLORREF> row;
    } cases[] = {
        // Set and clear one-bit pixels mix their two colours, also where the picture grows the other way.
        {Bytes(header(4, 1, 1), black, white, "\x80\0\0\0"), {0, 0, 2, 2}, {RGB(128, 128, 128), kBlack}},
        {Bytes(header(17, 1, 1), white, RGBQUAD{0, 0, 255}, "\xFF\xFF\x80\0"),
         {0, 0, 1, 1},
         {RGB(255, 0, 0)}},
        // Three pixels on two share the middle one.
        {Bytes(header(3, 1, 24), "\0\0\xFF", "\0\xFF\0", "\xFF\0\0", "\0\0\0"),
         {0, 0, 2, 1},
         {RGB(170, 85, 0), RGB(0, 85, 170)}},
        // Rows of indices, the bottom one first, and runs.
        {Bytes(header(2, -2, 4), black, white, "\x10\0\0\0", "\x11\0\0\0"),
         {0, 0, 1, 1},
         {RGB(191, 191, 191)}},
        {Bytes(header(2, 2, 8, BI_RLE8), black, white, "\x02\x01", "\0\0", "\x01\x01\x01\0", "\0\x01"),
         {0, 0, 1, 1},
         {RGB(191, 191, 191)}},
    };
    // The expected row holds for each line of the target area. Half of white rounds up to 128,
    // three quarters give 191, and with three pixels on two each target takes one whole pixel and
    // half the middle one: 255 / 1.5 = 170 and 127.5 / 1.5 = 85.
    for (const auto& c : cases) {
        FillRect(dc_, {0, 0, kWidth, kHeight}, GetStockObject(WHITE_BRUSH));
        ASSERT_TRUE(StretchDIBits(dc_, c.area, ParsePackedDib(c.packed).value()));
        for (int x = 0; x < std::ssize(c.row); ++x) {
            for (int y = c.area.top; y < c.area.bottom; ++y)
                EXPECT_EQ(PixelAt(dc_, {x, y}), c.row[x]) << c.packed.size() << " at " << x << ", " << y;
        }
        // The pixel right of the area has to stay white, which is why the bitmap is painted anew
        // for each case.
        EXPECT_EQ(PixelAt(dc_, {c.area.right, 0}), kWhite);
    }
}

TEST_F(Raster, APictureIsEnlargedByItsNearestPixelsMirroredAndClipped) {
    // White and black above, black and white below.
    const std::string packed = Bytes(BITMAPINFOHEADER{.biWidth = 2, .biHeight = 2, .biBitCount = 1},
                                     RGBQUAD{}, RGBQUAD{255, 255, 255}, "\x40\0\0\0", "\x80\0\0\0");
    const Dib dib = ParsePackedDib(packed).value();
    // The centre of column 2 lies at 2.5 * 2 / 5 = 1, exactly on the border, and takes the right
    // pixel; hence two columns of one colour and three of the other.
    StretchDIBits(dc_, {0, 0, 5, 4}, dib);
    EXPECT_THAT(Picture(), ElementsAre("..###...", "..###...", "##......", "##......"));

    // Right to left and bottom up, and only where the clip lets it show.
    FillRect(dc_, {0, 0, kWidth, kHeight}, GetStockObject(WHITE_BRUSH));
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowExt(dc_, {-1, -1});
    // With both extents negative, x becomes 8 - x and y becomes 4 - y, so the target still covers
    // the bitmap but is turned by half a circle. The excluded area maps to columns 2 to 5 of rows
    // 1 and 2.
    SetViewportOrg(dc_, {kWidth, kHeight});
    ExcludeClipRect(dc_, {2, 1, 6, 3});
    StretchDIBits(dc_, {0, 0, 8, 4}, dib);
    EXPECT_THAT(Picture(), ElementsAre("....####", "......##", "##......", "####...."));
}

}  // namespace
}  // namespace varnholt::test
