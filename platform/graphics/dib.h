// Device-independent bitmaps: a header, a colour table and rows padded to 32 bits, the bottom row first.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/kernel/types.h"

namespace platform {

enum : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2 };

#pragma pack(push, 1)
struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // Below 0 the top row comes first.
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = BI_RGB;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

constexpr uint64_t DibRowBytes(uint64_t width, unsigned bit_count) {
    return (width * bit_count + 31) / 32 * 4;
}

// The parts of a bitmap, checked against each other.
struct Dib {
    BITMAPINFOHEADER header;
    std::span<const RGBQUAD> colours;
    std::string_view bits;
};

// The bytes of header and colour table, and of the bits. Nothing for a header that describes no bitmap.
struct DibSizes {
    size_t info;
    size_t bits;
};
std::optional<DibSizes> SizesOfDib(const BITMAPINFOHEADER& header);

// Nothing when the bytes are fewer than the header says.
std::optional<Dib> ParsePackedDib(std::string_view packed);

// Decodes the runs of a bitmap of 4 or 8 bits a pixel into rows of one index a byte. `row_at` answers the row
// of a number counted in the order stored, with room for `width` indices; what the runs pass over is left as
// it is. `go_on` is told how many rows are done as each ends, and stops the decoding by answering false. The
// runs are cut short when they end before the code for the end and before the last row.
enum class DibRunsEnd { kComplete, kCutShort, kStopped };
using DibRowAt = std::function<uint8_t*(int stored_row)>;
using DibRowsDone = std::function<bool(int rows)>;
DibRunsEnd DecodeDibRuns(std::string_view runs, unsigned bit_count, int width, int height,
                         const DibRowAt& row_at, const DibRowsDone& go_on = {});

HBITMAP CreateDIBitmap(const Dib& dib);

// Reads a bitmap back as rows of one bit a pixel, set for white. False when `bits` is too small.
bool GetDIBits(HBITMAP bitmap, std::span<char> bits);

}  // namespace platform
