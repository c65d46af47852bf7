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
        std::vector<std::string> rows(kHeight);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const COLORREF colour = PixelAt(dc_, {i % kWidth, i / kWidth});
            rows[i / kWidth] += colour == kWhite ? '.' : colour == kBlack ? '#' : '+';
        }
        return rows;
    }

    static constexpr int kWidth = 8;
    static constexpr int kHeight = 4;
    GdiObject bitmap_{CreateBitmap(kWidth, kHeight, false)};
    MemoryDC memory_;
    HDC dc_ = memory_.get();
};

TEST_F(Raster, LinesLeaveOutTheirLastPixelAndKeepTheirCourseWhenClipped) {
    Polyline(dc_, std::vector<POINT>{{6, 0}, {1, 0}});
    Polyline(dc_, std::vector<POINT>{{-20000, -9999}, {20000, 10001}});
    EXPECT_THAT(Picture(), ElementsAre("..#####.", "#.......", ".##.....", "...##..."));
}

TEST_F(Raster, FiguresLeaveOutTheirRightAndBottomEdgesInAnyMapping) {
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowExt(dc_, {10, -10});
    SetViewportOrg(dc_, {0, 4});
    SelectObject(dc_, GetStockObject(GRAY_BRUSH));
    Rectangle(dc_, {10, 40, 60, 10});
    EXPECT_THAT(Picture(), ElementsAre(".#####..", ".#+++#..", ".#####..", "........"));
    POINT corner(6, 3);
    DPtoLP(dc_, {&corner, 1});
    EXPECT_EQ(corner, POINT(60, 10));
}

TEST_F(Raster, InversionHonoursTheClipUntilItIsRestored) {
    {
        const SavedDC saved(dc_);
        ExcludeClipRect(dc_, {2, 1, 5, 2});
        InvertRect(dc_, {1, 0, 6, 3});
    }
    InvertRect(dc_, {4, 1, 8, 2});
    EXPECT_THAT(Picture(), ElementsAre(".#####..", ".#..#.##", ".#####..", "........"));
}

TEST_F(Raster, AGlyphBitmapPaintsTheBrushWhereItIsSet) {
    const std::string packed = Bytes(BITMAPINFOHEADER{.biWidth = 3, .biHeight = 2, .biBitCount = 1},
                                     RGBQUAD{}, RGBQUAD{255, 255, 255}, "\xA0\0\0\0", "\x40\0\0\0");
    EXPECT_FALSE(ParsePackedDib(std::string_view(packed).substr(0, packed.size() - 1)));
    const GdiObject glyph(CreateDIBitmap(ParsePackedDib(packed).value()));
    const MemoryDC source;
    SelectObject(source.get(), glyph.get());
    SelectObject(dc_, GetStockObject(GRAY_BRUSH));
    BitBlt(dc_, {6, 1, 9, 3}, source.get(), {}, DSPDXAX);
    EXPECT_THAT(Picture(), ElementsAre("........", ".......+", "......+.", "........"));

    std::string bits(8, 'x');
    EXPECT_TRUE(GetDIBits(glyph.get(), bits));
    EXPECT_EQ(bits, packed.substr(packed.size() - 8));
}

TEST_F(Raster, RunsThatLeaveTheirBitmapAreCutOff) {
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

}  // namespace
}  // namespace varnholt::test
