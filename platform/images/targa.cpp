// TGA files. Qt reads only those that are uncompressed and have the later footer, which few are.

#include <vector>

#include "platform/images/decoders.h"
#include "platform/kernel/byte_reader.h"

namespace platform::images {
namespace {

// The last is a flag added to the others: type 10 is run-length encoded true colour, and Kind()
// strips the flag to leave 2.
enum : uint8_t { kMapped = 1, kTrueColour = 2, kGrey = 3, kRunLengthEncoded = 8 };
enum : uint8_t { kRightToLeft = 0x10, kTopDown = 0x20, kInterleaved = 0xC0 };

constexpr uint8_t kRepeatPacket = 0x80;
constexpr size_t kLongestPacket = 128;

#pragma pack(push, 1)
// Packed, since map_start lies at the odd offset 3. With the usual alignment, it and the fields
// behind it would be read from the wrong places.
struct TargaHeader {
    uint8_t id_length;
    uint8_t has_map;
    uint8_t image_type;
    uint16_t map_start;
    uint16_t map_length;
    uint8_t map_bits;
    uint16_t origin[2];
    uint16_t width;
    uint16_t height;
    uint8_t bits;
    uint8_t descriptor;

    int Kind() const { return image_type & ~kRunLengthEncoded; }
};
#pragma pack(pop)
static_assert(sizeof(TargaHeader) == 18);

bool IsColourDepth(int bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

size_t BytesOf(int bits) { return (bits + 7) / 8; }

// The bits beyond the colour are dropped: writers do not agree on whether they are transparency.
COLORREF ColourOf(std::string_view pixel) {
    // Pixels of three or four bytes begin with blue. Those of two hold five bits each of red,
    // green and blue from bit 14 down, so 0x7C00 is pure red.
    if (pixel.size() > 2) return RGB(pixel[2], pixel[1], pixel[0]);
    const auto word = ByteReader(pixel).Read<uint16_t>();
    const auto level = [word](int shift) { return ScaledLevel(word >> shift & 31, 31); };
    return RGB(level(10), level(5), level(0));
}

// A packet may go on into the next row.
class PixelReader {
  public:
    PixelReader(ByteReader bytes, const TargaHeader& header)
        : bytes_(bytes), size_(BytesOf(header.bits)), encoded_(header.image_type & kRunLengthEncoded) {}

    // left_ counts the pixels of the packet still due after the present one. A head of 0x82 reads
    // one pixel and answers it three times; 0x02 reads three pixels in turn. Without encoding
    // left_ is not touched, and each call reads a pixel.
    std::string_view Next() {
        const bool starts_packet = encoded_ && left_-- == 0;
        if (starts_packet) {
            const auto head = bytes_.Read<uint8_t>();
            repeats_ = head & kRepeatPacket;
            left_ = head & ~kRepeatPacket;
        }
        if (starts_packet || !repeats_) pixel_ = bytes_.ReadBytes(size_);
        return pixel_;
    }

  private:
    ByteReader bytes_;
    size_t size_;
    bool encoded_;
    bool repeats_ = false;
    int left_ = 0;
    std::string_view pixel_;
};

unsigned PictureBitsOf(const TargaHeader& header) { return header.Kind() == kTrueColour ? 24 : 8; }

void SetColours(const TargaHeader& header, ByteReader map, Picture& picture) {
    for (int i = 0; header.Kind() == kGrey && i <= UINT8_MAX; ++i) picture.SetColour(i, RGB(i, i, i));
    // The first entry of the map belongs to index map_start, not to 0. Indices past 255 are passed
    // over by SetColour.
    for (size_t i = header.map_start; header.Kind() == kMapped && !map.AtEnd(); ++i)
        picture.SetColour(i, ColourOf(map.ReadBytes(BytesOf(header.map_bits))));
}

void ReadRow(const TargaHeader& header, PixelReader& pixels, std::span<char> row) {
    for (int i = 0; i < header.width; ++i) {
        const int x = header.descriptor & kRightToLeft ? header.width - 1 - i : i;
        if (header.Kind() == kTrueColour) {
            SetPixel(row, x, ColourOf(pixels.Next()));
        } else {
            // An index, or a grey level. Grey of 16 bits keeps its first byte here and drops the
            // second.
            row[x] = pixels.Next()[0];
        }
    }
}

}  // namespace

// The header has no signature to test, so its fields are checked for making sense together: a
// mapped image, for one, needs a map and indices of 8 bits.
bool IsTarga(std::string_view bytes) {
    if (bytes.size() < sizeof(TargaHeader)) return false;
    const auto header = ByteReader(bytes).Read<TargaHeader>();
    if (header.has_map > 1 || header.width == 0 || header.height == 0) return false;
    switch (header.Kind()) {
        case kMapped: return header.has_map && IsColourDepth(header.map_bits) && header.bits == 8;
        case kTrueColour: return IsColourDepth(header.bits);
        case kGrey: return header.bits == 8 || header.bits == 16;
        default: return false;
    }
}

namespace {

// Counts the map whatever the kind of image, since a true-colour file may carry one too, and the
// pixels begin behind it.
uint64_t MapBytes(const TargaHeader& header) {
    return header.has_map ? uint64_t{header.map_length} * BytesOf(header.map_bits) : 0;
}

// The header of a file of `size` bytes, which is to hold the pixels at their most compressed.
TargaHeader ReadHeader(std::string_view start, uint64_t size) {
    if (!IsTarga(start)) throw DecodeError(kImageDamaged);
    const auto header = ByteReader(start).Read<TargaHeader>();
    if (header.descriptor & kInterleaved) throw DecodeError(kImageUnsupported);
    const uint64_t before_pixels = sizeof header + header.id_length + MapBytes(header);
    // A packet yields 128 pixels at most: 640 by 480 at 24 bits need 2400 packets of 3 bytes, 7200
    // in all, not counting their heads. The division rounds down, so a tiny picture may need 0.
    const uint64_t least_pixels =
        uint64_t{header.width} * header.height / kLongestPacket * BytesOf(header.bits);
    if (size < before_pixels || size - before_pixels < least_pixels) throw DecodeError(kImageDamaged);
    return header;
}

}  // namespace

PictureShape AnnouncedTarga(std::string_view start, uint64_t size) {
    const TargaHeader header = ReadHeader(start, size);
    return {.width = header.width, .height = header.height, .bit_count = PictureBitsOf(header)};
}

Picture DecodeTarga(std::string_view bytes, const Progress& progress) {
    const TargaHeader header = ReadHeader(bytes, bytes.size());
    ByteReader file(bytes);
    file.Skip(sizeof header + header.id_length);
    const ByteReader map = file.ReadBlock(MapBytes(header));

    Picture picture(header.width, header.height, PictureBitsOf(header));
    SetColours(header, map, picture);
    // Takes a copy of the reader as it stands, so it has to be made after the id and the map have
    // been passed.
    PixelReader pixels(file, header);
    for (int i = 0; i < header.height; ++i) {
        // The file's rows run from the bottom up unless kTopDown is set: of 480, the first one
        // read then goes to Row(479).
        ReadRow(header, pixels, picture.Row(header.descriptor & kTopDown ? i : header.height - 1 - i));
        if (!progress(i + 1, header.height)) throw DecodeError(kImageCancelled);
    }
    return picture;
}

}  // namespace platform::images
