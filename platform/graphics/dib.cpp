/*
 * Reads device-independent bitmaps into QImages and writes bitmaps back as one bit a pixel.
 * ParsePackedDib splits a block of memory into header, colours and bits, with SizesOfDib deciding
 * what is acceptable and how long each part must be. ImageOfDib checks the sizes again, picks a
 * format and hands the rows to one of three decoders: a plain copy, an unpacking of pixels, or the
 * run-length decoder. The last works through callbacks for its rows, so it can also serve a caller
 * that wants to follow progress or stop early.
 */
#include "platform/graphics/dib.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/dib_image.h"
#include "platform/graphics/drawing_object.h"

namespace platform {
namespace {

// A few bytes of runs can describe any size.
constexpr uint64_t kMostRunLengthPixels = uint64_t{1} << 26;

// The sign only tells the order of the rows. Widening first makes the magnitude of even the lowest
// 32-bit height representable.
uint64_t RowCount(const BITMAPINFOHEADER& header) { return std::abs(int64_t{header.biHeight}); }

// A count of 0 stands for the full table: 16 colours at 4 bits, 256 at 8, and none above 8.
size_t ColourCount(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0) return header.biClrUsed;
    return header.biBitCount <= 8 ? size_t{1} << header.biBitCount : 0;
}

uchar* RowOf(QImage& image, const Dib& dib, int stored_row) {
    return image.scanLine(dib.header.biHeight < 0 ? stored_row : image.height() - 1 - stored_row);
}

// The rows of one bit a pixel are those of the bitmap.
void CopyBits(const Dib& dib, QImage& image) {
    // The two row lengths may differ in padding, so the shorter one bounds the copy.
    const uint64_t row_bytes = std::min<uint64_t>(DibRowBytes(image.width(), 1), image.bytesPerLine());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(RowOf(image, dib, y), dib.bits.data() + y * DibRowBytes(image.width(), 1), row_bytes);
}

void DecodePlain(const Dib& dib, QImage& image) {
    const unsigned bit_count = dib.header.biBitCount;
    const uint64_t row_bytes = DibRowBytes(image.width(), bit_count);
    for (int y = 0; y < image.height(); ++y) {
        const auto* stored = reinterpret_cast<const uint8_t*>(dib.bits.data()) + y * row_bytes;
        uchar* row = RowOf(image, dib, y);
        // Up to 8 bits the image keeps palette indices, one byte each; deeper pixels are turned
        // into colours at once.
        if (bit_count <= 8) {
            for (int x = 0; x < image.width(); ++x)
                row[x] = static_cast<uchar>(DibIndexAt(stored, x, bit_count));
        } else {
            auto* pixels = reinterpret_cast<QRgb*>(row);
            for (int x = 0; x < image.width(); ++x) pixels[x] = DibColourAt(stored, x, bit_count);
        }
    }
}

void DecodeRuns(const Dib& dib, QImage& image) {
    // Runs may skip pixels or end early, and what they leave out must show index 0 rather than
    // uninitialised memory.
    image.fill(0);
    DecodeDibRuns(dib.bits, dib.header.biBitCount, image.width(), image.height(),
                  [&](int stored_row) { return RowOf(image, dib, stored_row); });
}

// A bitmap of one bit a pixel takes no more room than in the file, one of up to eight bits no more than a
// byte a pixel.
QImage::Format FormatOf(const BITMAPINFOHEADER& header) {
    if (header.biBitCount > 8) return QImage::Format_RGB32;
    return header.biBitCount == 1 && header.biCompression == BI_RGB ? QImage::Format_Mono
                                                                    : QImage::Format_Indexed8;
}

}  // namespace

DibPalette PaletteOfDib(const Dib& dib) {
    DibPalette palette;
    // Indices beyond a short colour table show as black; surplus colours are ignored.
    palette.fill(qRgb(0, 0, 0));
    for (size_t i = 0; i < std::min(palette.size(), dib.colours.size()); ++i) {
        palette[i] = qRgb(dib.colours[i].rgbRed, dib.colours[i].rgbGreen, dib.colours[i].rgbBlue);
    }
    return palette;
}

// The result points into `image` or, after a conversion, into `scratch`. It holds only while that
// image lives unchanged, so reusing `scratch` for the next row ends the previous span.
std::span<const QRgb> RgbRow(const QImage& image, int y, QImage& scratch) {
    const uchar* row = image.constScanLine(y);
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) {
        // Wraps the single row without copying it, so that only this row is converted and not the
        // whole image.
        QImage line(row, image.width(), 1, image.bytesPerLine(), image.format());
        line.setColorTable(image.colorTable());
        scratch = line.convertToFormat(QImage::Format_ARGB32);
        if (scratch.isNull()) throw std::bad_alloc();
        row = scratch.constScanLine(0);
    }
    return {reinterpret_cast<const QRgb*>(row), static_cast<size_t>(image.width())};
}

// The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, which is byte 1
// with a shift of 0: its low half.
unsigned DibIndexAt(const uint8_t* row, size_t x, unsigned bit_count) {
    const size_t bit = x * bit_count;
    return row[bit / 8] >> (8 - bit_count - bit % 8) & ((1U << bit_count) - 1);
}

// Pixels of 24 and 32 bits are stored as blue, green, red, and a fourth byte is ignored. Those of
// 16 bits hold 5 bits a channel, stretched so that 31 becomes 255 and 16 becomes 131.
QRgb DibColourAt(const uint8_t* row, size_t x, unsigned bit_count) {
    const uint8_t* pixel = row + x * (bit_count / 8);
    if (bit_count > 16) return qRgb(pixel[2], pixel[1], pixel[0]);
    const auto channel = [word = pixel[0] | pixel[1] << 8](int shift) {
        return (word >> shift & 31) * 255 / 31;
    };
    return qRgb(channel(10), channel(5), channel(0));
}

std::optional<DibSizes> SizesOfDib(const BITMAPINFOHEADER& header) {
    constexpr std::array<uint16_t, 6> kBitCounts = {1, 4, 8, 16, 24, 32};
    const uint16_t bit_count = header.biBitCount;
    // The lowest height is refused because its magnitude does not fit the int that ImageOfDib
    // passes to QImage.
    if (header.biSize < sizeof header || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == std::numeric_limits<int32_t>::min() ||
        std::ranges::count(kBitCounts, bit_count) == 0) {
        return std::nullopt;
    }
    // With a 40-byte header and a full table of 256 colours this is 40 + 1024 = 1064 bytes.
    const size_t info = header.biSize + ColourCount(header) * sizeof(RGBQUAD);
    if (header.biCompression == BI_RGB)
        return DibSizes{info, DibRowBytes(header.biWidth, bit_count) * RowCount(header)};
    const bool has_runs = (header.biCompression == BI_RLE8 && bit_count == 8) ||
                          (header.biCompression == BI_RLE4 && bit_count == 4);
    // The product is taken in 64 bits. 8192 by 8192 pixels is exactly the limit and still passes.
    if (!has_runs || header.biWidth * RowCount(header) > kMostRunLengthPixels) return std::nullopt;
    // The length of runs does not follow from the dimensions, so the header's own figure is used;
    // for plain bits it is ignored.
    return DibSizes{info, header.biSizeImage};
}

std::optional<Dib> ParsePackedDib(std::string_view packed) {
    BITMAPINFOHEADER header;
    if (packed.size() < sizeof header) return std::nullopt;
    // Copied, since the packed bytes need not be aligned for a header.
    std::memcpy(static_cast<void*>(&header), packed.data(), sizeof header);
    const auto sizes = SizesOfDib(header);
    // The first comparison ensures that the subtraction cannot wrap, and subtracting avoids a sum
    // that could overflow.
    if (!sizes || sizes->info > packed.size() || sizes->bits > packed.size() - sizes->info)
        return std::nullopt;
    // The colours remain a view into `packed`, which must outlive the result.
    return Dib{header,
               {reinterpret_cast<const RGBQUAD*>(packed.data() + header.biSize), ColourCount(header)},
               packed.substr(sizes->info, sizes->bits)};
}

QImage ImageOfDib(const Dib& dib) {
    const auto sizes = SizesOfDib(dib.header);
    // The decoders for plain bits read whole rows without checking, so too few bits must give a
    // null image here.
    if (!sizes || dib.bits.size() < sizes->bits) return {};
    const QImage::Format format = FormatOf(dib.header);
    QImage image(dib.header.biWidth, static_cast<int>(RowCount(dib.header)), format);
    if (image.isNull()) return image;
    if (format != QImage::Format_RGB32) {
        const DibPalette palette = PaletteOfDib(dib);
        image.setColorTable(
            QList<QRgb>(palette.begin(), palette.begin() + (format == QImage::Format_Mono ? 2 : 256)));
    }
    if (format == QImage::Format_Mono)
        CopyBits(dib, image);
    else
        (dib.header.biCompression == BI_RGB ? DecodePlain : DecodeRuns)(dib, image);
    return image;
}

// Pairs of a count and a value. After a count of 0 the value is one of three commands or the length of a
// literal.
DibRunsEnd DecodeDibRuns(std::string_view runs, unsigned bit_count, int width, int height,
                         const DibRowAt& row_at, const DibRowsDone& go_on) {
    enum { kEndOfRow, kEndOfBitmap, kMove };
    std::span rest(reinterpret_cast<const uint8_t*>(runs.data()), runs.size());
    int64_t x = 0;
    int y = 0;
    uint8_t* row = height > 0 ? row_at(0) : nullptr;
    // Pixels beyond the right edge are dropped but still counted, so a later move starts from the
    // true position.
    const auto put = [&](unsigned index) {
        if (x < width) row[x] = static_cast<uint8_t>(index);
        ++x;
    };
    // Moves down, at most to the bottom edge, and fetches a row only while one is left. `go_on`
    // hears the number of rows passed, and not at all for a move of 0 rows.
    const auto next_rows = [&](int count) {
        const int done = y;
        y = static_cast<int>(std::min<int64_t>(int64_t{y} + count, height));
        if (y < height) row = row_at(y);
        return !go_on || y == done || go_on(y);
    };
    while (rest.size() >= 2 && y < height) {
        const uint8_t count = rest[0];
        const uint8_t value = rest[1];
        // Literals are padded to 16 bits. Five pixels of 4 bits are 20 bits, so (20 + 15) / 16 * 2
        // gives 4 bytes.
        const size_t extra = count != 0 || value < kMove ? 0
                             : value == kMove            ? 2
                                                         : (value * bit_count + 15) / 16 * 2;
        if (count == 0 && value == kEndOfBitmap) return DibRunsEnd::kComplete;
        // A move or literal whose bytes are missing is not drawn in part; the data counts as cut
        // short.
        if (rest.size() < 2 + extra) break;
        if (count != 0) {
            // The value byte holds one index at 8 bits and two at 4, used in turn: count 5 with
            // 0x12 draws 1, 2, 1, 2, 1.
            for (size_t i = 0; i < count; ++i) put(DibIndexAt(&value, i % (8 / bit_count), bit_count));
        } else if (value == kEndOfRow) {
            x = 0;
            if (!next_rows(1)) return DibRunsEnd::kStopped;
        } else if (value == kMove) {
            // A move is relative and, unlike the end of a row, keeps the column.
            x += rest[2];
            if (!next_rows(rest[3])) return DibRunsEnd::kStopped;
        } else {
            for (size_t i = 0; i < value; ++i) put(DibIndexAt(&rest[2], i, bit_count));
        }
        rest = rest.subspan(2 + extra);
    }
    // Passing the last row completes the bitmap even without the closing command.
    return y < height ? DibRunsEnd::kCutShort : DibRunsEnd::kComplete;
}

HBITMAP CreateDIBitmap(const Dib& dib) { return AddBitmap(ImageOfDib(dib), dib.header.biBitCount == 1); }

// Writes one bit a pixel whatever the bitmap's depth, set where the grey value is at least 128.
// Fails for an unknown handle or a buffer too small for all rows, in which case nothing is
// written.
bool GetDIBits(HBITMAP bitmap, std::span<char> bits) {
    constexpr int kMiddleGrey = 128;
    const auto found = FindObject<Bitmap>(bitmap);
    if (!found) return false;
    const QImage& image = found->surface->image();
    const uint64_t row_bytes = DibRowBytes(image.width(), 1);
    if (bits.size() < row_bytes * image.height()) return false;
    for (int y = 0; y < image.height(); ++y) {
        // The bottom row goes first, as in a bitmap of positive height.
        const std::span<char> row = bits.subspan((image.height() - 1 - y) * row_bytes, row_bytes);
        // The loop only sets bits, so the rest, padding included, must be cleared beforehand.
        // Pixel 10 sets 0x20 in byte 1.
        std::ranges::fill(row, '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= kMiddleGrey)
                row[x / 8] = static_cast<char>(row[x / 8] | 0x80 >> x % 8);
        }
    }
    return true;
}

}  // namespace platform
