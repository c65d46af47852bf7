/*
 * Feeds a bitmap import filter with pictures in many formats and checks the pixels, sizes, answers
 * and memory use that come back. Helpers assemble the files byte by byte or let Qt write them; the
 * fixture imports them and turns the resulting packed bitmap into text, top row first. Further
 * tests cover the choice of an image within a file, the refusal of damaged or oversized input,
 * temporary storage and the loading of the image library. The last one calls that library directly
 * to follow its progress callback.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <gmock/gmock.h>

#include "platform/graphics/dib.h"
#include "platform/images/image_library.h"
#include "platform/kernel/byte_reader.h"
#include "platform/kernel/fault_injection.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/scope_exit.h"
#include "runtime/format_text.h"
#include "tests/graphicsimport/filter_test.h"
#include "tests/support/bytes.h"
#include "tests/support/sanitizers.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr char kSection[] = "Options,KTIBIT";

std::string FromHex(const std::string& digits) {
    std::string bytes;
    for (size_t i = 0; i < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

// A red pixel and a transparent one.
const std::string kPng = FromHex(
    "89504e470d0a1a0a0000000d4948445200000002000000010806000000f4227f8a0000000f49444154789c63f8cfc000440c"
    "0c000cfc01ff5cfd14950000000049454e44ae426082");

// The same, claiming to be 60,000 pixels square.
const std::string kHugePng = FromHex(
    "89504e470d0a1a0a0000000d494844520000ea600000ea60080600000080d275420000000f49444154789c63f8cfc000440c"
    "0c000cfc01ff5cfd14950000000049454e44ae426082");

// Two grey pixels.
const std::string kJpeg = FromHex(
    "ffd8ffe000104a46494600010100000100010000ffdb00430003020202020203020202030303030406040404040408060605"
    "0609080a0a090809090a0c0f0c0a0b0e0b09090d110d0e0f101011100a0c12131210130f101010ffc0000b08000100020101"
    "1100ffc40014000100000000000000000000000000000000ffc40014100100000000000000000000000000000000ffda0008"
    "010100003f003fffd9");

const std::string kGif = "GIF87a" + FromHex("02000100800000ff00000000ff2c0000000002000100000202440a003b");
// A row of one 24-bit pixel is padded from 3 to 4 bytes, so the bits take 8 and the file 14 + 40 +
// 8 = 62. Rows run from the bottom up, which is why 060504 is read back first.
const std::string kBmp =
    Bytes("BM", 62, 0, 54, BITMAPINFOHEADER{.biWidth = 1, .biHeight = 2, .biBitCount = 24}) +
    FromHex("0102030004050600");

// A file of the header (with any masks), the colours and the bits, each in their place.
std::string BmpOf(const std::string& header, const std::string& hex_colours, const std::string& bits) {
    const std::string colours = FromHex(hex_colours);
    const auto offset = static_cast<int>(14 + header.size() + colours.size());
    return Bytes("BM", static_cast<int>(offset + bits.size()), 0, offset, header, colours, bits);
}

std::string Bmp(const std::string& header, const std::string& hex_colours, const std::string& hex_bits) {
    return BmpOf(header, hex_colours, FromHex(hex_bits));
}

// A used count of zero stands for the full table, 256 colours at 8 bits, so callers that supply
// fewer have to pass their number.
std::string Info(int width, int height, uint16_t bits, uint32_t compression = BI_RGB, uint32_t used = 0) {
    return Bytes(BITMAPINFOHEADER{.biWidth = width,
                                  .biHeight = height,
                                  .biBitCount = bits,
                                  .biCompression = compression,
                                  .biClrUsed = used});
}

// The latest header, with masks for red, green, blue and alpha.
std::string InfoWithMasks(int width, int height, uint16_t bits, uint32_t compression) {
    constexpr uint32_t kSize = 124;
    return Bytes(BITMAPINFOHEADER{.biSize = kSize,
                                  .biWidth = width,
                                  .biHeight = height,
                                  .biBitCount = bits,
                                  .biCompression = compression},
                 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, std::string(kSize - 56, '\0'));
}

// The header's colour n is red 3n, green 3n + 1 and blue 3n + 2.
std::string Pcx(uint8_t bits, uint8_t planes, int width, int height, const std::string& hex_pixels) {
    std::string header = Bytes("\x0A\x05\x01", bits, Words(1, 1, width, height, 72, 72));
    for (char level = 0; level < 48; ++level) header += level;
    // A line holds 2 bytes per plane whatever the width, so a single 8-bit pixel needs a padding
    // byte after it, and three such pixels do not fit, which one of the failing cases relies on.
    header += Bytes("\0", planes, Words(2));
    header.resize(128);
    return header + FromHex(hex_pixels);
}

// Four 4-byte fields come first: the signature, two page offsets and a zero that ends the list.
// The first page thus starts at 16.
std::string Dcx(const std::string& first, const std::string& second) {
    return Bytes(0x3ADE68B1, 16, static_cast<int>(16 + first.size()), 0, first, second);
}

// The colour map fields are filled in for every type, though only type 1 has a map, so a reader
// must go by has_map before it skips two entries of 3 bytes. Map indices start at 1.
std::string Targa(uint8_t type, uint8_t bits, uint8_t descriptor, const std::string& hex_rest) {
    const uint8_t has_map = type == 1;
    return Bytes("\1", has_map, type, Words(1, 2), "\x18", Words(0, 0, 2, 2), bits, descriptor, "?") +
           FromHex(hex_rest);
}

// Each page is one grey pixel, of 0x11 times its number.
std::string Tiff(int pages) {
    constexpr int kPageBytes = 80;
    std::string file = Bytes("II*\0", 8);
    for (int page = 1; page <= pages; ++page) {
        // A page is a directory of 2 + 6 * 12 + 4 = 78 bytes and a 2-byte word for the pixel. Page
        // 1 begins at 8, so next is 88 and its pixel lies at 86; a next of 0 ends the chain.
        const int next = 8 + page * kPageBytes;
        file += Words(6);
        for (const auto& [tag, value] :
             {std::pair{256, 1}, {257, 1}, {258, 8}, {262, 1}, {273, next - 2}, {279, 1}})
            file += Bytes(Words(tag, 3), 1, value);
        file += Bytes(page < pages ? next : 0, Words(0x11 * page));
    }
    return file;
}

// One grey page of eight bits a pixel in one strip, which follows the header.
std::string GreyTiff(int width, int height, uint16_t compression, uint32_t strip_size) {
    // Long values can hold a strip size beyond 65,535. The strip starts at 8 + 2 + 108 + 4 = 122,
    // directly after the directory.
    constexpr uint16_t kLong = 4;
    const std::pair<int, uint32_t> tags[] = {{256, width},       {257, height}, {258, 8},
                                             {259, compression}, {262, 1},      {273, 8 + 2 + 9 * 12 + 4},
                                             {277, 1},           {278, height}, {279, strip_size}};
    std::string file = Bytes("II*\0", 8, Words(std::size(tags)));
    for (const auto& [tag, value] : tags) file += Bytes(Words(tag, kLong), 1, value);
    return file + Bytes(0);
}

std::string Deflated(std::string_view bytes) {
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    packed.resize(size);
    return packed;
}

// The length counts the data alone, whereas the checksum covers the type as well. PNG stores both
// with the high byte first, hence the swap on a little-endian machine.
std::string PngChunk(std::string_view type, const std::string& data) {
    const std::string typed = std::string(type) + data;
    const auto big_endian = [](uint32_t n) { return Bytes(__builtin_bswap32(n)); };
    return big_endian(data.size()) + typed +
           big_endian(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size()));
}

// Black, of eight bits a pixel.
std::string GreyPng(int width, int height) {
    const std::string header = Bytes(__builtin_bswap32(width), __builtin_bswap32(height), "\x08\0\0\0\0");
    // Each row starts with a filter byte, zero for none, hence width + 1. A side of 4000 gives
    // 4001 * 4000 = 16,004,000 bytes before compression.
    return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) +
           PngChunk("IDAT", Deflated(std::string(size_t(width + 1) * height, '\0'))) + PngChunk("IEND", "");
}

// Four flat quadrants, red, green, blue and white from the top left, in the format, as Qt writes them with
// the compression or quality.
std::string QtWritten(const char* type, QImage::Format format, int width, int height, int compression = -1) {
    QImage image(width, height, format);
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 255)};
    {
        QPainter painter(&image);
        for (int i = 0; i < 4; ++i)
            painter.fillRect(i % 2 * width / 2, i / 2 * height / 2, width - width / 2, height - height / 2,
                             colours[i]);
    }
    QBuffer buffer;
    QImageWriter writer(&buffer, type);
    if (compression >= 0) writer.setCompression(compression);
    EXPECT_TRUE(writer.write(image)) << type;
    return buffer.data().toStdString();
}

// Stripes two pixels wide in the colours of the table, three of which GIF's codes need two bits for.
std::string StripedGif(int width, int height, std::string_view colours) {
    constexpr int kCodeBits = 2;
    // Codes 0 to 3 are the colours, 4 clears the table and 5 ends the picture, so strings are
    // numbered from 6 and codes start out 3 bits wide.
    constexpr int kClear = 1 << kCodeBits;
    constexpr int kLargestCode = 4095;
    std::string codes;
    uint32_t pending = 0;
    int pending_bits = 0;
    int code_bits = kCodeBits + 1;
    // Codes are packed from the low bit up. At most 7 bits are left waiting from before, so 7 + 12
    // = 19 fit into pending.
    const auto put = [&](int code) {
        pending |= static_cast<uint32_t>(code) << pending_bits;
        for (pending_bits += code_bits; pending_bits >= 8; pending_bits -= 8, pending >>= 8)
            codes += static_cast<char>(pending & 0xFF);
    };
    // Each code is a string of the table, followed by one more index.
    std::vector<std::array<int16_t, kClear>> next(kLargestCode + 1);
    // Numbers given out start at 6, which lets a zero in next mean that the string is not in the
    // table yet.
    int code_count = kClear + 2;
    put(kClear);
    int string = -1;
    for (int64_t i = 0; i < int64_t{width} * height; ++i) {
        const int index = static_cast<int>(i % width / 2 % (colours.size() / 3));
        if (string < 0) {
            string = index;
        } else if (next[string][index] != 0) {
            string = next[string][index];
        } else {
            put(string);
            if (code_count <= kLargestCode) {
                next[string][index] = static_cast<int16_t>(code_count++);
                // Code 8 is the first that needs 4 bits: once it has been given out, code_count is
                // 9, above 1 << 3, and the codes after it are written wider. Twelve bits is the
                // limit of the format.
                if (code_count > 1 << code_bits && code_bits < 12) ++code_bits;
            } else {
                // All 4096 numbers are taken, so the table starts again. The clear code itself
                // still goes out at 12 bits, the width the reader expects; the reset to 3 bits has
                // to come after it.
                put(kClear);
                next.assign(next.size(), {});
                code_count = kClear + 2;
                code_bits = kCodeBits + 1;
            }
            string = index;
        }
    }
    put(string);
    put(kClear + 1);
    if (pending_bits > 0) codes += static_cast<char>(pending);
    std::string blocks;
    // GIF takes data in blocks of at most 255 bytes, each preceded by its length; the zero
    // appended further down ends them.
    for (size_t at = 0; at < codes.size(); at += 255) {
        const std::string block = codes.substr(at, 255);
        blocks += static_cast<char>(block.size()) + block;
    }
    std::string table(colours);
    table.resize(3 << kCodeBits, '\0');
    return Bytes("GIF89a", Words(width, height), "\x81\0\0", table, ",", Words(0, 0, width, height), "\0",
                 static_cast<char>(kCodeBits), blocks, "\0;");
}

// A field of /proc/self/status, in bytes.
uint64_t ProcessStatus(std::string_view field) {
    // The name is given with its colon, as in "VmHWM:". The file counts in kilobytes, hence the
    // shift by 10, and a field that is not there yields 0.
    std::ifstream status("/proc/self/status");
    std::string name;
    uint64_t kilobytes = 0;
    while (status >> name && name != field) status.ignore(1 << 10, '\n');
    status >> kilobytes;
    return kilobytes << 10;
}

// For a child process: lets the address space grow by `room` at most, and prints what the import answers.
[[noreturn]] void AnswerWithin(uint64_t room, const std::function<ImportResult()>& import) {
    // RLIMIT_AS counts the whole address space, so the room is added to the current size. The
    // limit stays in force for the process, which is why this belongs in a child. The answer goes
    // to stderr, where the death test looks for its pattern.
    const rlimit limit{.rlim_cur = ProcessStatus("VmSize:") + room, .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    std::fprintf(stderr, "answered %d", import());
    std::_Exit(0);
}

// The colours as RRGGBB, from the top row down.
std::string DumpPixels(const char* packed) {
    // The 40-byte header is read by itself first, because the lengths of the colours and bits
    // follow from it.
    const DibSizes sizes = SizesOfDib(ByteReader({packed, 40}).Read<BITMAPINFOHEADER>()).value();
    const auto [header, colours, bits] = ParsePackedDib({packed, sizes.info + sizes.bits}).value();
    std::string text;
    for (int y = header.biHeight - 1; y >= 0; --y) {
        const auto* row =
            reinterpret_cast<const uint8_t*>(&bits[y * DibRowBytes(header.biWidth, header.biBitCount)]);
        for (int x = 0; x < header.biWidth; ++x) {
            // RGBQUAD begins with blue, the order of the bytes in a 24-bit row, so they go in
            // unswapped. Depths other than 24 and 8 are read as 1 bit, the highest bit leftmost:
            // pixel 2 comes from row[0] >> 5.
            const RGBQUAD colour = header.biBitCount == 24
                                       ? RGBQUAD{row[3 * x], row[3 * x + 1], row[3 * x + 2]}
                                   : header.biBitCount == 8 ? colours[row[x]]
                                                            : colours[row[x / 8] >> (7 - x % 8) & 1];
            text += FormatText("%s%02X%02X%02X", text.empty() ? "" : " ", colour.rgbRed, colour.rgbGreen,
                               colour.rgbBlue);
        }
    }
    return text;
}

struct BitmapFilter : FilterTest {
    BitmapFilter() : FilterTest("KTIBIT2.DLL") {}

    // With pixels_ emptied first, the answer is "" where no bitmap record arrives. The hook dumps
    // each bitmap as it passes, so a later one would replace an earlier.
    std::string Pixels(const std::string& bytes, const char* options = "", uint16_t flags = 0) {
        pixels_.clear();
        on_record_ = [this](const DrawingRecord& record) {
            if (record.type == DR_BITMAP)
                pixels_ = DumpPixels(static_cast<const BitmapRecord&>(record).bitmap);
            return true;
        };
        EXPECT_EQ(ImportFile(host_.WriteFile("image", bytes), options, IMPF_CHECK | IMPF_READ | flags),
                  IMPR_DONE);
        return pixels_;
    }

    std::string pixels_;
};

TEST_F(BitmapFilter, DecodesEachFormat) {
    // In the four-plane PCX the runs unpack to 80 00, 00 00, c0 00 and 40 00, a pair per plane.
    // Pixel 0 has bits in planes 0 and 2, so colour 5, 0F1011; pixel 1 in planes 2 and 3, so
    // colour 12, 242526. The 16-bit Targa word 0x0443 holds 1, 2 and 3 out of 31, and 3 * 255 / 31
    // = 24.7 is rounded to 0x19. The indexed Targa stores its rows from right to left, so indices
    // 1 2 come out as 2 1.
    const std::pair<std::string, const char*> cases[] = {
        {kBmp, "060504 030201"},
        {kGif, "FF0000 0000FF"},
        {kPng, "FF0000 FFFFFF"},
        {kJpeg, "808080 808080"},
        {Tiff(1), "111111"},
        {QtWritten("png", QImage::Format_RGBX64, 2, 2), "FF0000 00FF00 0000FF FFFFFF"},
        {QtWritten("tiff", QImage::Format_RGBA64, 2, 2), "FF0000 00FF00 0000FF FFFFFF"},
        {StripedGif(6, 1, FromHex("ff000000ff000000ff")), "FF0000 FF0000 00FF00 00FF00 0000FF 0000FF"},
        {Pcx(1, 1, 2, 1, "4000"), "000000 FFFFFF"},
        {Pcx(4, 1, 2, 1, "2100"), "060708 030405"},
        {Pcx(1, 4, 2, 1, "8000c200c1c0004000"), "0F1011 242526"},
        {Pcx(8, 1, 2, 2, "c3c809"), "C8C8C8 C8C8C8 C8C8C8 090909"},
        {Pcx(8, 1, 1, 1, "0100ee0c") + "abcdef" + std::string(762, 'x'), "646566"},
        {Pcx(8, 3, 2, 1, "010203040506"), "010305 020406"},
        {Targa(10, 24, 0x00, "8201020300040506"), "030201 060504 030201 030201"},
        {Targa(2, 16, 0x20, "007ce0031f000000"), "FF0000 00FF00 0000FF 000000"},
        {Targa(2, 16, 0x20, "1042104243044304"), "848484 848484 081019 081019"},
        {Targa(1, 8, 0x30, "01020304050601020202"), "060504 030201 060504 060504"},
        {Targa(3, 8, 0x20, "01020304"), "010101 020202 030303 040404"},
    };
    for (const auto& [file, pixels] : cases) EXPECT_EQ(Pixels(file), pixels);
    EXPECT_THAT(Objects(kBmp), ElementsAre("bitmap [0 2 1 0] 1x2x24"));
}

TEST_F(BitmapFilter, DecodesEachKindOfBmp) {
    constexpr uint32_t kBitFields = 3;
    constexpr uint32_t kAlphaBitFields = 6;
    // With the offset at byte 10 set to zero, the decoder has to work out the start of the bits
    // for itself and still give the same pixels.
    std::string without_offset = kBmp;
    without_offset.replace(10, 4, 4, '\0');
    // Alpha blends with white: 0x80 on red leaves 255 - 128 = 127 in green and blue, FF7F7F. With
    // the long header and BI_RGB the fourth byte counts as alpha only if some pixel has it
    // nonzero; where all are zero the picture is opaque. In the 8-bit run-length case 02 01 is a
    // run, 00 00 ends the row and 00 02 01 00 moves one pixel right; pixels passed over take
    // colour 0.
    const std::pair<std::string, const char*> cases[] = {
        {Bmp(Info(3, 2, 1), "00000000ffffff00", "a000000040000000"),
         "000000 FFFFFF 000000 FFFFFF 000000 FFFFFF"},
        {Bmp(Info(3, 1, 4, BI_RGB, 3), "0000ff0000ff0000ff000000", "01200000"), "FF0000 00FF00 0000FF"},
        {Bmp(Info(2, -2, 8, BI_RGB, 2), "1020300040506000", "0001000001000000"),
         "302010 605040 605040 302010"},
        {Bmp(Info(2, 1, 16), "", "ff7f007c"), "FFFFFF FF0000"},
        {Bmp(Info(2, 1, 16, kBitFields) + FromHex("00f80000e00700001f000000"), "", "00f8e007"),
         "FF0000 00FF00"},
        {Bmp(Info(2, 1, 16), "", "10424304"), "848484 081019"},
        {Bmp(Info(2, 1, 16, kBitFields) + FromHex("00f80000e00700001f000000"), "", "0184ffff"),
         "848208 FFFFFF"},
        {Bmp(Info(1, -2, 24), "", "0102030004050600"), "030201 060504"},
        {Bmp(Info(2, 1, 32), "", "0102038004050600"), "030201 060504"},
        {Bmp(InfoWithMasks(2, 1, 32, kBitFields), "", "0000ff80ff0000ff"), "FF7F7F 0000FF"},
        {Bmp(InfoWithMasks(2, 1, 32, BI_RGB), "", "ff00000000ff0000"), "0000FF 00FF00"},
        {Bmp(InfoWithMasks(2, 1, 32, BI_RGB), "", "0000ff80ff000000"), "FF7F7F FFFFFF"},
        {Bmp(Info(1, 1, 32, kAlphaBitFields) + Bytes(0xFF, 0, 0xFF0000, 0xFF000000), "", "0000ff80"),
         "7F7FFF"},
        {Bmp(Bytes(12, Words(2, 1, 1, 1)), "0000ff00ff00", "40000000"), "FF0000 00FF00"},
        {Bmp(Bytes(12, Words(2, 1, 1, 8)), "0000ff00ff00" + std::string(250 * 6, '0'), "00010000"),
         "FF0000 00FF00"},
        {Bmp(Info(3, 2, 8, BI_RLE8, 3), "00000000ffffff000000ff00", "020100000002010001020001"),
         "000000 FF0000 000000 FFFFFF FFFFFF 000000"},
        {Bmp(Info(6, 1, 4, BI_RLE4, 6), "000000001111110022222200333333004444440055555500",
             "0312000334500001"),
         "111111 222222 111111 333333 444444 555555"},
        {without_offset, "060504 030201"},
    };
    for (const auto& [file, pixels] : cases) EXPECT_EQ(Pixels(file), pixels) << pixels;
}

// Qt's reader refuses more than 16384 x 16384 pixels, which a scan in black and white soon has.
TEST_F(BitmapFilter, ReadsABmpOfMorePixelsThanQtWould) {
    constexpr int kSide = 16385;
    const std::string scan =
        BmpOf(Info(kSide, kSide, 1), "00000000ffffff00", std::string(DibRowBytes(kSide, 1) * kSide, '\x55'));
    EXPECT_THAT(Objects(scan), ElementsAre("bitmap [0 16385 16385 0] 16385x16385x1"));
}

TEST_F(BitmapFilter, SaysThatMemoryIsShortWhereItIs) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Where the address sanitizer is built in, it would end the child at the first allocation that fails.
    const char* sanitizer_options = std::getenv("ASAN_OPTIONS");
    // This has to be set before the child starts, because the sanitizer reads its options as a
    // process comes up. Options already there are kept in front.
    setenv("ASAN_OPTIONS",
           (std::string(sanitizer_options ? sanitizer_options : "") + ":allocator_may_return_null=1").c_str(),
           1);
    constexpr int kSide = 4000;  // 16 MB at one byte a pixel, twice the room that is left.
    constexpr uint64_t kRoom = uint64_t{8} << 20;
    const std::string zeros = Deflated(std::string(size_t{kSide} * kSide, '\0'));
    const std::pair<const char*, std::string> cases[] = {
        {"image.png", GreyPng(kSide, kSide)},
        {"image.tif", GreyTiff(kSide, kSide, 8, zeros.size()) + zeros},
    };
    for (const auto& [name, file] : cases) {
        const std::string path = host_.WriteFile(name, file);
        // The same file has to import without a limit first, which pins the failure in the child
        // on memory.
        EXPECT_EQ(ImportFile(path), IMPR_DONE) << name;
        EXPECT_THAT(ObjectsOf(records_), ElementsAre("bitmap [0 4000 4000 0] 4000x4000x8")) << name;
        EXPECT_EXIT(AnswerWithin(kRoom, [&] { return ImportFile(path); }), testing::ExitedWithCode(0),
                    "answered 14103")
            << name;
    }
}

// Qt reads a photograph in 32 bits a pixel, a GIF too, and 16-bit channels in 64 bits, where the picture is
// kept in 24 bits or at its own depth.
TEST_F(BitmapFilter, ReadsLargePicturesThatFitAtTheirOwnDepth) {
    constexpr int kLzw = 1;
    const struct {
        const char* name;
        int width, height;
        std::function<std::string(int width, int height)> write;
        unsigned bit_count;
    } cases[] = {
        {"photo.jpg", 10000, 7000, [](int w, int h) { return QtWritten("jpeg", QImage::Format_RGB32, w, h); },
         24},
        {"photo.tif", 10000, 7000,
         [](int w, int h) { return QtWritten("tiff", QImage::Format_RGB32, w, h, kLzw); }, 24},
        {"map.gif", 9000, 9000, [](int w, int h) { return StripedGif(w, h, FromHex("ff000000ff000000ff")); },
         8},
        {"deep.png", 600, 600, [](int w, int h) { return QtWritten("png", QImage::Format_RGBX64, w, h); },
         24},
        {"deep.tif", 600, 600, [](int w, int h) { return QtWritten("tiff", QImage::Format_RGBX64, w, h); },
         24},
        {"grey.png", 600, 600,
         [](int w, int h) { return QtWritten("png", QImage::Format_Grayscale16, w, h); }, 8},
    };
    for (const auto& c : cases) {
        const std::string path = host_.WriteFile(c.name, c.write(c.width, c.height));
        // The temporary stream is closed at the end of this statement, so the reset has reached
        // the kernel before the peak is read.
        std::ofstream("/proc/self/clear_refs") << "5";
        const uint64_t peak = ProcessStatus("VmHWM:");
        EXPECT_EQ(ImportFile(path), IMPR_DONE) << c.name;
        const uint64_t growth = ProcessStatus("VmHWM:") - peak;
        EXPECT_THAT(ObjectsOf(records_), ElementsAre(FormatText("bitmap [0 %d %d 0] %dx%dx%u", c.height,
                                                                c.width, c.width, c.height, c.bit_count)))
            << c.name;
        // Beside the picture, Qt's image of it, in up to eight bytes a pixel.
        if (!kAddressSanitized) {
            // At 12 bytes a pixel the bound covers 3 for the picture and 8 for Qt's image. The 16
            // MB on top matter for the small pictures, where 600 x 600 gives only about 4 MB.
            EXPECT_LT(growth, 4 * DibRowBytes(c.width, 24) * c.height + (16 << 20)) << c.name;
        }
        std::filesystem::remove(path);
    }
}

// Copying in the file alone would take more memory than a picture may.
TEST_F(BitmapFilter, RefusesAnOverLargePictureFromItsHeader) {
    // Either way a row is 28,500 bytes and the bits are 270,750,000, about four times the growth
    // allowed below.
    constexpr int kSide = 9500;  // Of 24 bits, or of 8 bits three times as wide.
    const std::pair<std::string, uint32_t> cases[] = {
        {BmpOf(Info(kSide, kSide, 24), "", ""), DibRowBytes(kSide, 24) * kSide},
        {GreyTiff(3 * kSide, kSide, 1, 3 * kSide * kSide), 3 * kSide * kSide},
        {Bytes("\0\0\2", Words(0, 0), "\0", Words(0, 0, kSide, kSide), "\x18\x20"), 3 * kSide * kSide},
    };
    for (const auto& [header, bits_size] : cases) {
        const std::string path = host_.WriteFile("image", header);
        // Growing the file fills it up with zeros that need not be written out, so its length
        // matches what the header announces.
        std::filesystem::resize_file(path, header.size() + bits_size);
        // Sets the peak of the resident memory to what it is now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const uint64_t peak = ProcessStatus("VmHWM:");
        EXPECT_EQ(ImportFile(path), KTI_NO_MEMORY);
        EXPECT_LT(ProcessStatus("VmHWM:") - peak, uint64_t{64} << 20);
    }
}

// A GIF's codes stand for 4096 pixels at most.
TEST_F(BitmapFilter, RefusesAGifTooShortForThePictureItAnnounces) {
    std::string gif = kGif;
    // Offsets 6 and 24 hold the size of the screen and that of the image. The file has 35 bytes,
    // so even if they were all codes of 3 bits there would be 93, some 381,000 pixels out of 256
    // million.
    for (const size_t at : {6, 24}) gif.replace(at, 4, Words(16000, 16000));
    std::ofstream("/proc/self/clear_refs") << "5";
    const uint64_t peak = ProcessStatus("VmHWM:");
    EXPECT_EQ(ImportFile(host_.WriteFile("huge.gif", gif)), KTI_BAD_FORMAT);
    EXPECT_LT(ProcessStatus("VmHWM:") - peak, uint64_t{64} << 20);
}

TEST_F(BitmapFilter, TakesTheImageThatTheOptionsName) {
    const std::string dcx = Dcx(Pcx(8, 1, 1, 1, "0100"), Pcx(8, 1, 1, 1, "0200"));
    host_.OnDialog("BITOPTIONSDLG", [](const Prompt&) { return IDOK; });
    // The order of these calls matters: this one stores 3, the next takes image 1 without storing
    // it, and the third, given no option, finds the 3 again. An explicit 0 counts as the first
    // image.
    EXPECT_EQ(Pixels(Tiff(3), "TIFImageNum=3", IMPF_OPTIONS), "333333");
    EXPECT_EQ(Pixels(Tiff(3), "Defaults=1,ForgetOptions=1"), "111111");
    EXPECT_EQ(Pixels(Tiff(3)), "333333");
    EXPECT_EQ(Pixels(Tiff(3), "TIFImageNum=0"), "111111");
    // Each format goes by its own key, so the 3 meant for TIFF is ignored and the two-page file
    // yields its second.
    EXPECT_EQ(Pixels(dcx, "TIFImageNum=3,DCXImageNum=2"), "020202");
    ExpectFailure(dcx, 15604, "DCXImageNum=3");
    ExpectFailure(Tiff(3), 15604, "TIFImageNum=4");
}

TEST_F(BitmapFilter, AsksForTheImageOnlyWhereThereMayBeSeveral) {
    // "0" and "two" are turned down with a beep each and the dialog asks again; "2" is taken. A
    // fourth attempt would make at() throw.
    host_.OnDialog("BITOPTIONSDLG", [](const Prompt& prompt) {
        SetDlgItemText(prompt.window, 100, std::array{"0", "two", "2"}.at(prompt.attempt));
        return IDOK;
    });
    const int beeps = BeepCount();
    EXPECT_EQ(Pixels(Tiff(3), "", IMPF_OPTIONS), "222222");
    EXPECT_EQ(BeepCount(), beeps + 2);
    EXPECT_EQ(host_.GetProfile(kSection, "TIFImageNum"), "2");
    // No dialog opens for a BMP, so the count of prompts stays at 1; the three attempts above
    // count as a single prompt.
    Pixels(kBmp, "", IMPF_OPTIONS);
    EXPECT_EQ(host_.prompts.size(), 1);
}

TEST_F(BitmapFilter, ReportsWhatItCannotDecode) {
    // The numbers tell causes apart: 14109 goes with data that is cut short or contradicts itself,
    // 15605 with a variant that is not supported, such as two planes of 8 bits. The two 30000 x
    // 30000 pictures differ in their colours: without the 256 that the header implies the answer
    // is 14109, while with one declared and present the 900 million pixels are what is refused,
    // 14103.
    const std::pair<std::string, uint16_t> cases[] = {
        {"This is no picture, but a sentence.", 15603},
        {Pcx(8, 2, 1, 1, "01020304"), 15605},
        {Pcx(8, 1, 2, 2, "0102"), 14109},
        {Pcx(8, 1, 3, 1, "010203"), 14109},
        {Pcx(1, 1, 16, 60000, "0102"), 14109},
        {Targa(10, 24, 0, "82010203"), 14109},
        {kPng.substr(0, 45), 14109},
        {kBmp.substr(0, kBmp.size() - 4), 14109},
        {Bmp(Info(3, 2, 8, BI_RLE8), "", "03010000"), 14109},
        {Bmp(Info(3, 2, 4, BI_RLE8), "", "0001"), 14109},
        {Bmp(Info(3, 2, 2), "", "0000000000000000"), 14109},
        {Bmp(Info(0, 2, 24), "", ""), 14109},
        {Bmp(Bytes(12, Words(0, 1, 1, 24)), "", ""), 14109},
        {Bmp(Info(3, 2, 24, 4), "", "ffd8ffd9"), 15605},
        {Bmp(Info(30000, 30000, 8, BI_RLE8), "", "0001"), 14109},
        {Bmp(Info(30000, 30000, 8, BI_RLE8, 1), "00000000", "0001"), 14103},
        {kGif.substr(0, kGif.size() - 4), 14109},
        {kHugePng, 14103},
    };
    for (const auto& [file, id] : cases) ExpectFailure(file, id);
    // Asked only whether it knows the file, the filter answers that the type is wrong instead of
    // giving 15603.
    EXPECT_EQ(Import(cases[0].first, "", IMPF_CHECK), IMPR_WRONGTYPE);
}

TEST_F(BitmapFilter, KeepsAMemoryImageInAPrivateFileOnlyMeanwhile) {
    host_.Owner();  // The window system makes a temporary directory of its own as it starts.
    // Temporary files now land in the host's own directory, so that Files() would list one that
    // had a name.
    setenv("TMPDIR", host_.Path("").c_str(), 1);
    const ScopeExit restorer([] { unsetenv("TMPDIR"); });
    // The copy has no name even meanwhile, so that nothing is left whatever ends the process.
    host_.OnDialog("BITOPTIONSDLG", [&](const Prompt&) {
        EXPECT_THAT(host_.Files(), IsEmpty());
        return IDCANCEL;
    });
    EXPECT_EQ(Import(Tiff(1), "", IMPF_OPTIONS | IMPF_READ), IMPR_OPTIONSCANCELLED);
    write_fault.FailAfter(1);
    EXPECT_EQ(Import(kBmp), IMPR_CANTOPEN);
    EXPECT_THAT(host_.Files(), IsEmpty());
}

TEST_F(BitmapFilter, LoadsTheImageLibraryForEachImport) {
    Objects(kBmp);
    EXPECT_FALSE(GetModuleHandle("ACCUSOF2"));
    // The library was released after the import above, so the next one looks up the ini entry.
    // This file is a library but not the image library, 16703; the damaged one cannot be loaded at
    // all, 16702.
    WritePrivateProfileString("Varnholt", "ACCUSOF2.DLL", PackageFile("KTIBIT2.DLL"), kWinIni);
    ExpectFailure(kBmp, 16703);
    WritePrivateProfileString("Varnholt", "ACCUSOF2.DLL", host_.WriteFile("ACCUSOF2.DLL", "damaged"),
                              kWinIni);
    EXPECT_EQ(Import(kBmp), 16702);
    EXPECT_EQ(host_.messages.at(0).plugin_id, 55);
    EXPECT_EQ(host_.messages.at(0).help_file, "BILLOAD.HLP");
}

TEST_F(BitmapFilter, PrintsNothingOfADamagedFile) {
    // Decoders such as libtiff print their warnings to stderr by default, so an empty capture
    // shows that they are kept quiet.
    testing::internal::CaptureStderr();
    ExpectFailure("\x89PNG\r\n\x1A\n" + std::string(40, 'x'), KTI_BAD_FORMAT);
    ExpectFailure(Tiff(1).substr(0, 12), KTI_BAD_FORMAT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ImageLibrary, CountsItsProgressAndCanBeCancelled) {
    const TestHost host;
    const Library library(PackageFile("ACCUSOF2.DLL"));
    // The callback asks to cancel when it finds the counter at zero, and lowers it either way. It
    // reaches the caller's counter through a pointer, so that variable must outlive the decoding.
    const auto decode = [&](const std::string& bytes, int& calls_left) {
        const auto progress = [](void* left, int16_t) -> int16_t {
            return (*static_cast<int*>(left))-- == 0;
        };
        library.Find<decltype(IMG_SET_STATUSBAR)>("IMG_SET_STATUSBAR")(&calls_left, progress, true);
        const OpenFile file(host.WriteFile("image", bytes));
        return library.Find<decltype(IMG_DECOMPRESS_BITMAP_FD)>("IMG_DECOMPRESS_BITMAP_FD")(file.handle(), 0,
                                                                                            0, 0);
    };
    for (const std::string& bytes :
         {Pcx(8, 1, 2, 2, "01020304"), Targa(3, 8, 0, "01020304"), kBmp,
          Bmp(Info(3, 2, 8, BI_RLE8, 1), "00000000", "0301000003010001"), kJpeg, Tiff(1)}) {
        // Going from 100 to exactly 0 means 100 calls for each picture whatever its size, none of
        // which cancelled, since the zero is there only after the last. With 60, the 61st call
        // finds it and stops the decoding.
        int calls_left = 100;
        EXPECT_GE(decode(bytes, calls_left), 0);
        EXPECT_EQ(calls_left, 0);
        calls_left = 60;
        EXPECT_EQ(decode(bytes, calls_left), kImageCancelled);
    }
    EXPECT_LT(library.Find<int16_t()>("IMG_SCAN_ACQUIRE")(), 0);
}

}  // namespace
}  // namespace varnholt::test
