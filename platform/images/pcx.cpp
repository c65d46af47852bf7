// PCX files, and DCX files, which are a list of them.

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/images/decoders.h"
#include "platform/kernel/byte_reader.h"

namespace platform::images {
namespace {

struct PcxColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;

    bool operator==(const PcxColour&) const = default;
};

// The first 128 bytes as they lie in the file. Each 16-bit field falls on an even offset, so no
// padding comes in between; a field moved or resized would shift the reading of those behind it.
struct PcxHeader {
    uint8_t maker;
    uint8_t version;
    uint8_t encoding;
    uint8_t bits;  // Of one pixel in one plane.
    uint16_t left, top, right, bottom;
    uint16_t resolution[2];
    PcxColour colours[16];
    uint8_t reserved;
    uint8_t planes;
    uint16_t plane_bytes;  // Of one row.
    uint8_t rest[60];

    // Both edges belong to the picture: left 0 and right 639 make 640. Edges the wrong way round
    // give zero or less, so the answers must stay signed.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};
static_assert(sizeof(PcxHeader) == 128);

constexpr uint8_t kMaker = 10;
constexpr uint8_t kVersionWithoutColours = 3;
constexpr uint8_t kLatestVersion = 5;
constexpr uint8_t kRunLengthEncoding = 1;
constexpr uint8_t kRunMark = 0xC0;
constexpr uint8_t kLongestRun = 0x3F;
constexpr uint8_t kColourTableMark = 12;

// Some writers let a run go on into the next row.
class RunReader {
  public:
    RunReader(ByteReader& bytes, bool encoded) : bytes_(bytes), encoded_(encoded) {}

    void Read(std::span<uint8_t> row) {
        // A run can have the length 0 (the byte 0xC0), which uses up its value byte and yields
        // nothing, hence a loop and not a single test. What is left of a run stays in run_ for the
        // next call.
        for (uint8_t& byte : row) {
            while (run_ == 0) StartRun();
            --run_;
            byte = value_;
        }
    }

  private:
    // Below 0xC0 a byte stands for itself. From there on its low six bits are a count and the next
    // byte is the value: 0xC5 0x20 gives 0x20 five times. Without encoding, each byte is a run of
    // one.
    void StartRun() {
        value_ = bytes_.Read<uint8_t>();
        run_ = 1;
        if (!encoded_ || value_ < kRunMark) return;
        run_ = value_ & kLongestRun;
        value_ = bytes_.Read<uint8_t>();
    }

    ByteReader& bytes_;
    bool encoded_;
    int run_ = 0;
    uint8_t value_ = 0;
};

// Depths that a picture cannot have are widened: four planes of 1 bit, or one plane of 4, become
// indices of 8 bits. Two planes of 8 bits are refused, and so is a header with no planes.
int BitCountOf(const PcxHeader& header) {
    const int bits = header.bits * header.planes;
    if (header.bits == 8 && (header.planes == 3 || header.planes == 4)) return 24;
    if (bits == 1) return 1;
    if (bits > 0 && (bits <= 4 || header.planes == 1)) return 8;
    throw DecodeError(kImageUnsupported);
}

// The planes of a row lie one after the other. A fourth plane of eight bits is transparency, and is dropped.
void MergePlanes(const PcxHeader& header, std::span<const uint8_t> planes, int bit_count,
                 std::span<char> row) {
    const size_t width = header.Width();
    const size_t stride = header.plane_bytes;
    if (bit_count == 24) {
        for (size_t x = 0; x < width; ++x)
            SetPixel(row, x, RGB(planes[x], planes[stride + x], planes[2 * stride + x]));
    } else if (bit_count == header.bits) {
        std::copy_n(planes.begin(), (width * bit_count + 7) / 8, row.begin());
    } else {
        // Plane 0 gives the lowest bits, so the planes are taken from the last down. With four
        // planes of 1 bit, pixel 10 is in byte 1, shifted right by 5; if it is set in planes 0 and
        // 2 only, the index is 5.
        const int mask = (1 << header.bits) - 1;
        for (size_t x = 0, bit = 0; x < width; ++x, bit += header.bits) {
            int index = 0;
            for (int plane = header.planes - 1; plane >= 0; --plane)
                index = index << header.bits |
                        (planes[plane * stride + bit / 8] >> (8 - header.bits - bit % 8) & mask);
            row[x] = static_cast<char>(index);
        }
    }
}

COLORREF ColourOf(PcxColour colour) { return RGB(colour.red, colour.green, colour.blue); }

// The sixteen colours of the display, for a file that has none of its own.
COLORREF StandardColour(int index) {
    // Bits 4, 2 and 1 switch on red, green and blue, and 8 brightens all three: index 12 gives
    // 0xFF, 0x55, 0x55. Index 6 alone has its green lowered from 0xAA to 0x55.
    const auto level = [index](int bit) { return (index & bit ? 0xAA : 0) + (index & 8 ? 0x55 : 0); };
    constexpr int kBrown = 6;
    return RGB(level(4), index == kBrown ? 0x55 : level(2), level(1));
}

// 256 colours follow the pixels, or end the file after some padding. Without them the picture is grey.
void ReadColourTable(ByteReader after_pixels, Picture& picture) {
    constexpr size_t kCount = 256;
    constexpr size_t kSize = 1 + kCount * sizeof(PcxColour);
    for (size_t i = 0; i < kCount; ++i) picture.SetColour(i, RGB(i, i, i));
    if (!after_pixels.Holds(kSize)) return;
    // The place right behind the pixels is tried first, then the last 769 bytes. Where neither
    // starts with the mark, the greys set above remain.
    for (const size_t offset : {after_pixels.position(), after_pixels.size() - kSize}) {
        ByteReader table = after_pixels.From(offset);
        if (table.Read<uint8_t>() != kColourTableMark) continue;
        for (size_t i = 0; i < kCount; ++i) picture.SetColour(i, ColourOf(table.Read<PcxColour>()));
        return;
    }
}

void SetColours(const PcxHeader& header, ByteReader after_pixels, Picture& picture) {
    if (picture.header().biBitCount == 1) return picture.SetColour(1, RGB(255, 255, 255));
    // Pictures of 24 bits come here too. They have no colour table, so SetColour passes over
    // whatever is found.
    if (header.bits == 8) return ReadColourTable(after_pixels, picture);
    const bool has_colours =
        header.version != kVersionWithoutColours &&
        std::ranges::any_of(header.colours, [](PcxColour c) { return c != PcxColour{}; });
    for (int i = 0; i < std::ssize(header.colours); ++i)
        picture.SetColour(i, has_colours ? ColourOf(header.colours[i]) : StandardColour(i));
}

// The header of a file of `size` bytes, which is to hold the pixels at their most compressed.
PcxHeader ReadHeader(std::string_view start, uint64_t size) {
    if (!IsPcx(start)) throw DecodeError(kImageDamaged);
    const auto header = ByteReader(start).Read<PcxHeader>();
    const uint64_t pixel_bytes = uint64_t{header.plane_bytes} * header.planes * std::max(header.Height(), 0);
    // Refuses a short file before memory is taken for the picture that it claims: 640 by 480
    // pixels in one plane of 8 bits need 307200 / 63 = 4876 bytes at least. The size is first
    // compared with the header, or the subtraction could wrap.
    if (header.Width() * header.bits > header.plane_bytes * 8 || header.Height() <= 0 ||
        size < sizeof header || size - sizeof header < pixel_bytes / kLongestRun) {
        throw DecodeError(kImageDamaged);
    }
    return header;
}

}  // namespace

bool IsPcx(std::string_view bytes) {
    if (bytes.size() < sizeof(PcxHeader)) return false;
    const auto header = ByteReader(bytes).Read<PcxHeader>();
    return header.maker == kMaker && header.version <= kLatestVersion &&
           header.encoding <= kRunLengthEncoding && std::has_single_bit(header.bits) && header.bits <= 8;
}

PictureShape AnnouncedPcx(std::string_view start, uint64_t size) {
    const PcxHeader header = ReadHeader(start, size);
    return {.width = static_cast<uint64_t>(header.Width()),
            .height = static_cast<uint64_t>(header.Height()),
            .bit_count = static_cast<unsigned>(BitCountOf(header))};
}

Picture DecodePcx(std::string_view bytes, const Progress& progress) {
    const PcxHeader header = ReadHeader(bytes, bytes.size());
    ByteReader file(bytes);
    file.Skip(sizeof header);
    const int bit_count = BitCountOf(header);
    std::vector<uint8_t> planes(header.plane_bytes * header.planes);

    Picture picture(header.Width(), header.Height(), bit_count);
    RunReader runs(file, header.encoding == kRunLengthEncoding);
    for (int y = 0; y < header.Height(); ++y) {
        runs.Read(planes);
        MergePlanes(header, planes, bit_count, picture.Row(y));
        if (!progress(y + 1, header.Height())) throw DecodeError(kImageCancelled);
    }
    // Has to come after the rows: RunReader works on this same reader and leaves it behind the
    // pixels, where the search for a colour table begins.
    SetColours(header, file, picture);
    return picture;
}

// After the signature come the offsets of the pages, and a 0 unless there are as many as there can be.
std::pair<uint32_t, uint32_t> DcxPage(std::string_view bytes, int page) {
    constexpr int kMostPages = 1023;
    ByteReader offsets = ByteReader(bytes).From(sizeof(uint32_t));
    uint32_t start = 0;
    // Goes through the list from its start, since a 0 before the wanted page ends it, and what
    // follows that 0 is no offset.
    for (int i = 0; i <= page; ++i) {
        start = i < kMostPages ? offsets.Read<uint32_t>() : 0;
        if (start == 0) throw DecodeError(kImageNoSuchPage);
    }
    return {start, offsets.Read<uint32_t>()};
}

Picture DecodeDcx(std::string_view bytes, int page, const Progress& progress) {
    const auto [start, next] = DcxPage(bytes, page);
    const std::string_view rest = ByteReader(bytes).From(start).Rest();
    // The last page has 0 as its next offset and takes all the rest. Others are cut off, say at
    // 9000 - 4096 = 4904 bytes, because DecodePcx also looks for the colour table at the end of
    // what it is given.
    return DecodePcx(next > start ? rest.substr(0, next - start) : rest, progress);
}

}  // namespace platform::images
