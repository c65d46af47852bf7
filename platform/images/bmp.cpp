// BMP files: a file header, then a device-independent bitmap whose bits may lie further on.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/images/decoders.h"
#include "platform/kernel/byte_reader.h"

namespace platform::images {
namespace {

enum : uint32_t { BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

#pragma pack(push, 1)
struct BmpFileHeader {
    char type[2];
    uint32_t size;
    uint16_t reserved[2];
    uint32_t bits_offset;  // From the start of the file.
};

// The header of the first version, whose colours are three bytes each.
struct CoreHeader {
    uint32_t size;
    uint16_t width;
    uint16_t height;
    uint16_t planes;
    uint16_t bit_count;
};

struct ColourMasks {
    uint32_t red;
    uint32_t green;
    uint32_t blue;
    uint32_t alpha;
};
#pragma pack(pop)
static_assert(sizeof(BmpFileHeader) == 14);
static_assert(sizeof(CoreHeader) == 12);
static_assert(sizeof(ColourMasks) == 16);

// The later headers begin as BITMAPINFOHEADER and go on with the masks, then with an alpha mask.
constexpr uint32_t kColourMasksSize = 3 * sizeof(uint32_t);
constexpr uint32_t kHeaderWithMasks = sizeof(BITMAPINFOHEADER) + kColourMasksSize;
constexpr uint32_t kHeaderWithAlpha = kHeaderWithMasks + sizeof(uint32_t);

// One channel of a pixel of 16 or 32 bits, scaled to eight bits.
class Channel {
  public:
    Channel() = default;
    explicit Channel(uint32_t mask)
        : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), top_(mask >> shift_) {}

    bool present() const { return mask_ != 0; }
    bool In(uint32_t pixel) const { return (pixel & mask_) != 0; }
    unsigned LevelOf(uint32_t pixel) const { return ScaledLevel((pixel & mask_) >> shift_, top_); }

  private:
    uint32_t mask_ = 0;
    int shift_ = 0;
    uint32_t top_ = 0;
};

struct Layout {
    int width = 0;
    int height = 0;
    bool top_down = false;
    unsigned bit_count = 0;
    uint32_t compression = BI_RGB;
    uint64_t colour_count = 0;     // Of the table, which pixels of more than eight bits do not use.
    bool colours_counted = false;  // Whether the header says how many colours there are.
    size_t colour_size = sizeof(RGBQUAD);
    Channel red, green, blue, alpha;

    bool HasRuns() const { return compression == BI_RLE8 || compression == BI_RLE4; }
    bool HasMasks() const { return compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS; }
};

// What each kind of pixel is kept as, where the file may have it.
int PictureBitsOf(const Layout& layout) {
    const unsigned bits = layout.bit_count;
    switch (layout.compression) {
        case BI_RGB:
            if (bits == 1) return 1;
            if (bits == 4 || bits == 8) return 8;
            if (bits == 16 || bits == 24 || bits == 32) return 24;
            break;
        case BI_RLE8:
            if (bits == 8) return 8;
            break;
        case BI_RLE4:
            if (bits == 4) return 8;
            break;
        case BI_BITFIELDS:
        case BI_ALPHABITFIELDS:
            if (bits == 16 || bits == 32) return 24;
            break;
        default: throw DecodeError(kImageUnsupported);
    }
    throw DecodeError(kImageDamaged);
}

Layout CoreLayout(const CoreHeader& core) {
    const uint16_t bits = core.bit_count;
    if (core.planes != 1 || core.width == 0 || core.height == 0 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24))
        throw DecodeError(kImageDamaged);
    return {.width = core.width,
            .height = core.height,
            .bit_count = core.bit_count,
            .colour_count = core.bit_count <= 8 ? uint64_t{1} << core.bit_count : 0,
            .colour_size = 3};
}

// Without masks of their own, 16 bits are five for each colour and 32 bits eight. Some writers give an
// alpha mask also to pixels without colour masks, and leave the alpha of every pixel 0.
ColourMasks MasksOf(const Layout& layout, const ColourMasks& given) {
    if (layout.HasMasks()) return given;
    if (layout.bit_count == 16) return {.red = 0x7C00, .green = 0x03E0, .blue = 0x001F, .alpha = given.alpha};
    return {.red = 0xFF0000, .green = 0xFF00, .blue = 0xFF, .alpha = given.alpha};
}

// The masks in the header, or those that follow a header without room for them.
ColourMasks ReadMasks(const BITMAPINFOHEADER& info, ByteReader& header, ByteReader& file) {
    ColourMasks masks{};
    const auto read = [&masks](ByteReader& from, uint32_t size) {
        std::memcpy(&masks, from.ReadBytes(size).data(), size);
    };
    if (info.biSize >= kHeaderWithAlpha) {
        read(header, sizeof masks);
    } else if (info.biSize >= kHeaderWithMasks) {
        read(header, kColourMasksSize);
    } else if (info.biCompression == BI_BITFIELDS) {
        read(file, kColourMasksSize);
    } else if (info.biCompression == BI_ALPHABITFIELDS) {
        read(file, sizeof masks);
    }
    return masks;
}

Layout InfoLayout(ByteReader header, ByteReader& file) {
    const auto info = header.Read<BITMAPINFOHEADER>();
    if (info.biPlanes != 1 || info.biWidth <= 0 || info.biHeight == 0 || info.biHeight == INT32_MIN)
        throw DecodeError(kImageDamaged);
    Layout layout{.width = info.biWidth,
                  .height = std::abs(info.biHeight),
                  .top_down = info.biHeight < 0,
                  .bit_count = info.biBitCount,
                  .compression = info.biCompression};
    layout.colour_count = info.biClrUsed != 0    ? info.biClrUsed
                          : info.biBitCount <= 8 ? uint64_t{1} << info.biBitCount
                                                 : 0;
    layout.colours_counted = info.biClrUsed != 0;
    const ColourMasks masks = MasksOf(layout, ReadMasks(info, header, file));
    layout.red = Channel(masks.red);
    layout.green = Channel(masks.green);
    layout.blue = Channel(masks.blue);
    if (layout.bit_count == 16 || layout.bit_count == 32) layout.alpha = Channel(masks.alpha);
    return layout;
}

// Reads the header and any masks, and leaves `file` at the colour table.
Layout ReadLayout(ByteReader& file) {
    const auto size = file.ReadAt<uint32_t>(file.position());
    if (size == sizeof(CoreHeader)) return CoreLayout(file.Read<CoreHeader>());
    if (size < sizeof(BITMAPINFOHEADER)) throw DecodeError(kImageDamaged);
    const ByteReader header = file.ReadBlock(size);
    return InfoLayout(header, file);
}

// A table whose size the header leaves to the depth may be shorter: it ends where the bits begin.
void BoundColourTable(Layout& layout, uint64_t table_start, uint64_t bits_offset) {
    if (layout.colours_counted || bits_offset <= table_start) return;
    layout.colour_count = std::min(layout.colour_count, (bits_offset - table_start) / layout.colour_size);
}

// Pixels of more than eight bits use no colours, and some writers count nonsense for them.
ByteReader ReadColourTable(ByteReader& file, const Layout& layout) {
    if (file.Holds(layout.colour_count, layout.colour_size))
        return file.ReadBlock(layout.colour_count * layout.colour_size);
    if (layout.bit_count <= 8) throw DecodeError(kImageDamaged);
    return {};
}

// The picture has room for 256 colours at most.
void SetColours(ByteReader table, const Layout& layout, Picture& picture) {
    constexpr size_t kMostColours = 256;
    for (size_t i = 0; i < kMostColours && !table.AtEnd(); ++i) {
        const std::string_view bgr = table.ReadBytes(layout.colour_size);
        picture.SetColour(i, RGB(bgr[2], bgr[1], bgr[0]));
    }
}

// What is transparent is laid over white.
COLORREF ColourOf(const Layout& layout, uint32_t pixel) {
    const unsigned red = layout.red.LevelOf(pixel);
    const unsigned green = layout.green.LevelOf(pixel);
    const unsigned blue = layout.blue.LevelOf(pixel);
    if (!layout.alpha.present()) return RGB(red, green, blue);
    return OverWhite(red, green, blue, layout.alpha.LevelOf(pixel));
}

// Rows of 1, 8 and 24 bits are already those of the picture.
void ReadRow(const Layout& layout, std::string_view stored, std::span<char> row) {
    const size_t width = layout.width;
    switch (layout.bit_count) {
        case 1:
        case 8:
        case 24: stored.copy(row.data(), (width * layout.bit_count + 7) / 8); return;
        case 4:
            for (size_t x = 0; x < width; ++x)
                row[x] = static_cast<char>(static_cast<uint8_t>(stored[x / 2]) >> (x % 2 ? 0 : 4) & 0xF);
            return;
        default: {
            ByteReader pixels(stored);
            for (size_t x = 0; x < width; ++x) {
                const uint32_t pixel =
                    layout.bit_count == 16 ? pixels.Read<uint16_t>() : pixels.Read<uint32_t>();
                SetPixel(row, x, ColourOf(layout, pixel));
            }
        }
    }
}

// Whether the alpha mask finds anything in the pixels: an alpha of 0 throughout means none was written.
bool AnyAlpha(const Layout& layout, ByteReader bits) {
    const uint64_t row_bytes = DibRowBytes(layout.width, layout.bit_count);
    for (int y = 0; y < layout.height; ++y) {
        ByteReader pixels(bits.ReadBytes(row_bytes));
        for (int x = 0; x < layout.width; ++x) {
            const uint32_t pixel = layout.bit_count == 16 ? pixels.Read<uint16_t>() : pixels.Read<uint32_t>();
            if (layout.alpha.In(pixel)) return true;
        }
    }
    return false;
}

int PictureRow(const Layout& layout, int stored_row) {
    return layout.top_down ? stored_row : layout.height - 1 - stored_row;
}

void ReadRows(const Layout& layout, ByteReader bits, const Progress& progress, Picture& picture) {
    const uint64_t row_bytes = DibRowBytes(layout.width, layout.bit_count);
    for (int i = 0; i < layout.height; ++i) {
        ReadRow(layout, bits.ReadBytes(row_bytes), picture.Row(PictureRow(layout, i)));
        if (!progress(i + 1, layout.height)) throw DecodeError(kImageCancelled);
    }
}

void ReadRuns(const Layout& layout, ByteReader bits, const Progress& progress, Picture& picture) {
    const auto row_at = [&](int stored_row) {
        return reinterpret_cast<uint8_t*>(picture.Row(PictureRow(layout, stored_row)).data());
    };
    const auto go_on = [&](int rows) { return progress(rows, layout.height); };
    switch (DecodeDibRuns(bits.Rest(), layout.bit_count, layout.width, layout.height, row_at, go_on)) {
        case DibRunsEnd::kCutShort: throw DecodeError(kImageDamaged);
        case DibRunsEnd::kStopped: throw DecodeError(kImageCancelled);
        case DibRunsEnd::kComplete: break;
    }
    if (!progress(layout.height, layout.height)) throw DecodeError(kImageCancelled);
}

struct Headers {
    Layout layout;
    int picture_bits = 0;
    ByteReader colours;
    uint64_t bits_offset = 0;
};

// Reads the headers and the colours from the start of a file of `size` bytes, which is to hold the bits.
Headers ReadHeaders(ByteReader& file, uint64_t size) {
    const auto file_header = file.Read<BmpFileHeader>();
    Headers headers{.layout = ReadLayout(file)};
    Layout& layout = headers.layout;
    headers.picture_bits = PictureBitsOf(layout);
    BoundColourTable(layout, file.position(), file_header.bits_offset);
    headers.colours = ReadColourTable(file, layout);
    // Some writers leave the offset of the bits 0, others write nonsense: the bits follow the colour table.
    const uint64_t offset = file_header.bits_offset;
    headers.bits_offset = offset < file.position() || offset > size ? file.position() : offset;
    const uint64_t row_bytes = DibRowBytes(layout.width, layout.bit_count);
    if (!layout.HasRuns() && (size - headers.bits_offset) / row_bytes < uint64_t(layout.height))
        throw DecodeError(kImageDamaged);
    return headers;
}

}  // namespace

PictureShape AnnouncedBmp(std::string_view start, uint64_t size) {
    ByteReader file(start);
    const Headers headers = ReadHeaders(file, size);
    return {.width = static_cast<uint64_t>(headers.layout.width),
            .height = static_cast<uint64_t>(headers.layout.height),
            .bit_count = static_cast<unsigned>(headers.picture_bits)};
}

Picture DecodeBmp(std::string_view bytes, const Progress& progress) {
    ByteReader file(bytes);
    Headers headers = ReadHeaders(file, bytes.size());
    Layout& layout = headers.layout;
    const ByteReader bits = file.From(headers.bits_offset);
    if (layout.alpha.present() && !layout.HasMasks() && !AnyAlpha(layout, bits)) layout.alpha = {};

    Picture picture(layout.width, layout.height, headers.picture_bits);
    SetColours(headers.colours, layout, picture);
    (layout.HasRuns() ? ReadRuns : ReadRows)(layout, bits, progress, picture);
    return picture;
}

}  // namespace platform::images
