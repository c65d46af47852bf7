/*
 * Converts generated BMP and WMF pictures to PNG, PDF and WMF and checks the results, above all
 * that a run which fails leaves the old output file as it was. Builder functions compose the input
 * byte by byte, so the expected pixels follow from the same arithmetic. Conversions go through
 * bash, which sets a limit of memory or of processes and then becomes the program; the tests
 * examine exit code, error text and files. Printing and failing writes are tested by direct calls
 * in the test's own process. Where memory can't be limited, tests do their other checks first and
 * then skip.
 */
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <sstream>

#include <QImage>
#include <gmock/gmock.h>

#include "platform/graphics/dc.h"
#include "platform/graphics/dib.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/metafile_format.h"
#include "platform/graphics/printer.h"
#include "platform/kernel/fault_injection.h"
#include "tests/support/bytes.h"
#include "tests/support/programs.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::MatchesRegex;

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's shadow needs more address space than any limit leaves, and its leak checker a process of
// its own.
constexpr bool kLimitsMemory = false;
// Appends to the options already set, with a colon between only if there are any. The limit of
// processes counts threads too, so starting a second one fails.
constexpr char kAlone[] = "export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\nulimit -u 1\n";
#else
constexpr bool kLimitsMemory = true;
constexpr char kAlone[] = "ulimit -u 1\n";
#endif

// Pictures converted by the package's program, large ones in a child process under the limits that a
// container or a user may set.
class PictureExport : public testing::Test {
  protected:
    // Child processes inherit this environment, so the conversions have to work with neither a
    // display nor a chosen Qt platform.
    PictureExport() {
        unsetenv("DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
    }

    // A BMP file of a grid of thin lines on white.
    std::string WriteGrid(std::string_view name, int side, uint16_t bit_count) const {
        // Rows are padded to a multiple of four bytes: 6000 pixels of one bit take 750 bytes and
        // are stored in 752.
        const uint64_t row_bytes = DibRowBytes(side, bit_count);
        const std::string palette = bit_count == 1 ? Bytes(RGBQUAD{}, RGBQUAD{255, 255, 255}) : "";
        const BITMAPINFOHEADER header{.biWidth = side, .biHeight = side, .biBitCount = bit_count};
        // The pixels start behind the file header of 14 bytes, the info header of 40 and the
        // palette: at 62 for one bit, at 54 for 24 bits, which have no palette.
        const auto offset = static_cast<uint32_t>(14 + sizeof header + palette.size());
        std::string bytes = Bytes("BM", static_cast<uint32_t>(offset + row_bytes * side), uint32_t{0}, offset,
                                  header, palette);
        std::string ruled(row_bytes, '\xFF');
        for (int x = 0; x < side; x += 7) {
            if (bit_count == 1) {
                // The leftmost pixel is the highest bit. For x = 14 this clears 0x02 in byte 1,
                // which selects colour 0, black.
                ruled[x / 8] = static_cast<char>(ruled[x / 8] & ~(0x80 >> x % 8));
            } else {
                ruled.replace(3 * x, 3, 3, '\0');
            }
        }
        const std::string black(row_bytes, '\0');
        // Every seventh row is black throughout and the others carry the vertical lines, which
        // together make the grid.
        for (int y = 0; y < side; ++y) bytes += y % 7 == 0 ? black : ruled;
        return host_.WriteFile(name, bytes);
    }

    // Under a limit of virtual memory in megabytes, where one can be set.
    ProgramResult Convert(const std::string& input, const std::string& output, double megabytes = 0) const {
        // The shell takes the limit in units of 1024 bytes, so fractions of a megabyte count:
        // 104.25 becomes 106752. Without a limit the first line of the script is empty.
        const std::string limit = megabytes > 0 && kLimitsMemory
                                      ? "ulimit -v " + std::to_string(static_cast<int>(megabytes * 1024))
                                      : "";
        // The paths are arguments of the script rather than part of its text, so they need no
        // quoting. If the time runs out, timeout exits with 124, which the tests can tell from
        // success (0) and from a reported failure (1).
        return RunProgram({"bash", "-c", limit + "\nexec timeout 60 \"$0\" convert \"$1\" \"$2\"",
                           PackageFile("tessary"), input, output});
    }

    // As one process alone, which waits for ever where it needs another thread. The limit binds no superuser,
    // so one runs it as nobody, on files made theirs.
    ProgramResult ConvertAlone(const std::string& input, const std::string& output) const {
        constexpr uid_t kNobody = 65534;
        // The script execs the program in place of the shell, since a child process could not be
        // started once the limit is set.
        std::vector<std::string> command = {
            "bash", "-c",  std::string(kAlone) + "exec \"$0\" convert \"$1\" \"$2\"", PackageFile("tessary"),
            input,  output};
        if (geteuid() == 0) {
            // Runs before each conversion by the superuser, because input files written since the
            // last one belong to root again. The directory itself changes hands too, as the
            // program must be able to create its output there.
            const std::filesystem::path home = std::getenv("HOME");
            for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
                EXPECT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
            EXPECT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
            const std::string id = std::to_string(kNobody);
            command.insert(command.begin(), {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"});
        }
        // Put in front last, so the command reads timeout, setpriv, bash. timeout starts its child
        // before the limit exists and keeps its own user; inside the limit it could not start one.
        command.insert(command.begin(), {"timeout", "60"});
        return RunProgram(command);
    }

    // The size of each image on the page.
    static std::string ImagesOf(const std::string& pdf) {
        std::string sizes;
        const std::string list = RunProgram({"pdfimages", "-list", pdf}).out;
        // Matches the rows whose right-aligned page number is 1 and so passes over the two heading
        // lines. Two images of 40 by 30 pixels give "40x30 40x30 ", with a space after each; a
        // list without such rows gives an empty string.
        for (size_t line = list.find("\n   1 "); line != std::string::npos;
             line = list.find("\n   1 ", line + 1)) {
            std::istringstream fields(list.substr(line));
            std::string page, number, type, width, height;
            fields >> page >> number >> type >> width >> height;
            sizes += width + "x" + height + " ";
        }
        return sizes;
    }

    TestHost host_;
};

// The picture is converted without a limit first, and that result is the reference for the run
// that can't start a thread.
TEST_F(PictureExport, IsReducedOnTheCallingThreadInLittleMoreThanItsOwnMemory) {
    const std::string grid = WriteGrid("grid.bmp", 2048, 24);
    ASSERT_EQ(Convert(grid, host_.Path("grid.png")).exit_code, 0);
    // The signature of a PNG file has these letters after its first byte.
    EXPECT_THAT(ReadFile(host_.Path("grid.png")).substr(1, 3), "PNG");
    const ProgramResult alone = ConvertAlone(grid, host_.Path("alone.png"));
    EXPECT_EQ(alone.exit_code, 0) << alone.err;
    // Compared byte for byte: doing without threads may change neither the pixels nor their
    // compression.
    EXPECT_EQ(ReadFile(host_.Path("alone.png")), ReadFile(host_.Path("grid.png")));

    if (!kLimitsMemory) GTEST_SKIP() << "no limit of memory";
    for (const int megabytes : {200, 256, 350}) {
        const ProgramResult result = Convert(grid, host_.Path("limited.png"), megabytes);
        EXPECT_EQ(result.exit_code, 0) << megabytes << result.err;
    }
    // 18 MB of one bit a pixel, where the pixels in 32 bits would need 576 MB.
    const std::string scan = WriteGrid("scan.bmp", 12000, 1);
    // 576 MB can't fit under a limit of 200, so this passes only if the scan is reduced without
    // being expanded as a whole.
    const ProgramResult reduced = Convert(scan, host_.Path("scan.png"), 200);
    EXPECT_EQ(reduced.exit_code, 0) << reduced.err;
}

TEST_F(PictureExport, GoesToTheFileAtThePagesResolutionOrFailsAndKeepsTheOldFile) {
    const std::string scan = WriteGrid("scan.bmp", 6000, 1);
    const std::string pdf = host_.Path("scan.pdf");
    ASSERT_EQ(Convert(scan, pdf).exit_code, 0);
    // The scan of 6000 pixels a side is stored reduced, not in its full size.
    EXPECT_EQ(ImagesOf(pdf), "2250x2250 ");

    // Each limit fails in another step of the conversion, or leaves enough.
    if (!kLimitsMemory) GTEST_SKIP() << "no limit of memory";
    int written = 0;
    // Seven limits, from 80 to 176 megabytes. Which of them suffice is left open; what counts is
    // that a run either succeeds completely or fails cleanly.
    for (int megabytes = 80; megabytes <= 176; megabytes += 16) {
        // Written anew for each limit, since a run that succeeded has replaced the old content.
        host_.WriteFile("scan.pdf", "old");
        const ProgramResult result = Convert(scan, pdf, megabytes);
        if (result.exit_code == 0) {
            ++written;
            EXPECT_EQ(ImagesOf(pdf), "2250x2250 ") << megabytes;
        } else {
            // A crash or an expired time would give another code than 1.
            EXPECT_EQ(result.exit_code, 1) << megabytes << result.err;
            // The expression has to match the whole output, so exactly one line of message is
            // allowed.
            EXPECT_THAT(result.err, MatchesRegex("tessary: [^\n]*\n")) << megabytes;
            EXPECT_EQ(ReadFile(pdf), "old") << megabytes;
        }
    }
    // Without one success the loop would have shown nothing about the limits that leave enough.
    EXPECT_GT(written, 0);
}

// Stripes two pixels wide in the colours of a palette of the depth, whose colour n is (n, 255 - n, 128) times
// 255 over the last index. Of one index a byte in runs of eight bits, where `runs` asks for them.
std::string StripesBmp(int width, int height, uint16_t bit_count, bool runs = false) {
    const int colours = 1 << bit_count;
    std::string palette;
    for (int n = 0; n < colours; ++n) {
        // Spreads the indices over 0 to 255: index 9 of 16 gives 9 * 255 / 15 = 153, and with 256
        // colours the level is the index itself.
        const auto level = static_cast<uint8_t>(n * 255 / (colours - 1));
        // The members of the quad are in the order blue, green, red, so 128 is the blue part.
        palette += Bytes(RGBQUAD{128, static_cast<uint8_t>(255 - level), level});
    }
    // The indices start again after the last colour: with 16 colours the stripes repeat every 32
    // pixels.
    const auto index = [&](int x) { return x / 2 % colours; };
    std::string bits;
    for (int y = 0; y < height; ++y) {
        if (runs) {
            // A run of two pixels for each stripe, so the width has to be even or the last run
            // would cross the end of its row.
            for (int x = 0; x < width; x += 2) bits += Bytes(uint8_t{2}, static_cast<uint8_t>(index(x)));
            // Two zero bytes end a row; zero and one end the bitmap after the last row.
            bits += y + 1 < height ? Bytes(uint16_t{0}) : Bytes(uint8_t{0}, uint8_t{1});
            continue;
        }
        std::string row(DibRowBytes(width, bit_count), '\0');
        for (int x = 0; x < width; ++x) {
            const int bit = x * bit_count;
            // Packs the pixels from the high bits down. With four bits, x = 2 goes to the upper
            // half of byte 1 (shift 4) and x = 3 to its lower half (shift 0).
            row[bit / 8] = static_cast<char>(row[bit / 8] | index(x) << (8 - bit_count - bit % 8));
        }
        bits += row;
    }
    const BITMAPINFOHEADER header{.biWidth = width,
                                  .biHeight = height,
                                  .biBitCount = bit_count,
                                  .biCompression = runs ? BI_RLE8 : BI_RGB,
                                  .biSizeImage = static_cast<uint32_t>(bits.size())};
    const auto offset = static_cast<uint32_t>(14 + sizeof header + palette.size());
    return Bytes("BM", static_cast<uint32_t>(offset + bits.size()), uint32_t{0}, offset, header, palette) +
           bits;
}

// Pictures that are enlarged on the page, which the painter would do on threads of its own.
TEST_F(PictureExport, IsEnlargedOnTheCallingThread) {
    // All the widths are below the 1024 pixels of the page, so the pictures are enlarged at each
    // depth, and once from runs.
    const struct {
        int width, height;
        uint16_t bit_count;
        bool runs;
    } cases[] = {{100, 80, 8, false},
                 {100, 80, 4, false},
                 {100, 80, 1, false},
                 {300, 200, 1, false},
                 {320, 200, 8, true}};
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.bit_count);
        const std::string bmp =
            host_.WriteFile("stripes.bmp", StripesBmp(c.width, c.height, c.bit_count, c.runs));
        for (const char* target : {"stripes.png", "stripes.pdf", "stripes.wmf"}) {
            const ProgramResult alone = ConvertAlone(bmp, host_.Path(target));
            EXPECT_EQ(alone.exit_code, 0) << name << " to " << target << alone.err;
        }
        // Each pixel of the page is that of the picture nearest to its centre.
        const QImage page(QString::fromStdString(host_.Path("stripes.png")));
        // A picture that could not be loaded has width 0, so the test stops here and reads no
        // pixels from it.
        ASSERT_EQ(page.width(), 1024) << name;
        const int last = (1 << c.bit_count) - 1;
        // Collects the columns that differ, so one failure shows where the pattern goes wrong.
        std::string wrong;
        for (int x = 0; x < page.width(); ++x) {
            // The centre of column x lies at (2x + 1) * width / 2048 in the picture; halving gives
            // the stripe, the remainder its index and the rest its level. For x = 512 and a width
            // of 100 that is pixel 50 and stripe 25: level 25 with 256 colours, or index 9 and
            // level 153 with 16.
            const int level = (2 * x + 1) * c.width / 2048 / 2 % (last + 1) * 255 / last;
            // The stripes are vertical, so one row in the middle stands for them all.
            if (page.pixel(x, page.height() / 2) != qRgb(level, 255 - level, 128))
                wrong += std::to_string(x) + " ";
        }
        EXPECT_EQ(wrong, "") << name;
    }
}

// Half of each row in the first colour and half in the second, 16 pixels square.
std::string HalvesBmp(uint16_t bit_count, RGBQUAD first, RGBQUAD second) {
    constexpr int kSide = 16;
    const uint64_t row_bytes = DibRowBytes(kSide, bit_count);
    // The palette has two entries even at four bits, where 16 indices are possible, so the pixels
    // start at 14 + 40 + 8 = 62.
    const BITMAPINFOHEADER header{
        .biWidth = kSide, .biHeight = kSide, .biBitCount = bit_count, .biClrUsed = 2};
    const auto offset = static_cast<uint32_t>(14 + sizeof header + 2 * sizeof(RGBQUAD));
    // Half a row in bytes, which equals the depth here: four bytes at four bits, one byte at one
    // bit. Padding behind the second half stays zero.
    const size_t half = kSide * bit_count / 16;
    std::string row(row_bytes, '\0');
    // Both fill bytes mean index 1 throughout: eight pixels in 0xFF, two in 0x11.
    row.replace(half, half, half, bit_count == 1 ? '\xFF' : '\x11');
    std::string bytes = Bytes("BM", static_cast<uint32_t>(offset + row_bytes * kSide), uint32_t{0}, offset,
                              header, first, second);
    for (int y = 0; y < kSide; ++y) bytes += row;
    return bytes;
}

TEST_F(PictureExport, KeepsTheColoursOfAnIndexedPictureInAMetafileThatAnotherProgramPlays) {
    const RGBQUAD black{};
    const RGBQUAD white{255, 255, 255};
    const RGBQUAD red{0, 0, 255};
    const struct {
        uint16_t bit_count;
        RGBQUAD first;
        RGBQUAD second;
        // Expected averages as shares of full intensity. Red beside white is full red everywhere
        // but green in just one half, hence 1 and 0.5.
        double red, green;
    } cases[] = {{4, black, white, 0.5, 0.5}, {1, red, white, 1, 0.5}};
    for (const auto& c : cases) {
        // Only the first two indices of the four-bit picture are used.
        const std::string bmp = host_.WriteFile("halves.bmp", HalvesBmp(c.bit_count, c.first, c.second));
        ASSERT_EQ(Convert(bmp, host_.Path("halves.wmf")).exit_code, 0);
        const ProgramResult played =
            RunProgram({"wmf2gd", "-o", host_.Path("played.png"), host_.Path("halves.wmf")});
        ASSERT_EQ(played.exit_code, 0) << played.err;
        const QImage image(QString::fromStdString(host_.Path("played.png")));
        ASSERT_FALSE(image.isNull());
        double reds = 0;
        double greens = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                reds += qRed(image.pixel(x, y));
                greens += qGreen(image.pixel(x, y));
            }
        }
        // Dividing by 255 for each pixel brings the sums to the range 0 to 1. Averages don't
        // depend on the size at which the other program draws.
        const double pixels = 255.0 * image.width() * image.height();
        EXPECT_NEAR(reds / pixels, c.red, 0.05) << c.bit_count;
        EXPECT_NEAR(greens / pixels, c.green, 0.05) << c.bit_count;
    }
}

// A line every seven pixels of a scan wider than a metafile's record counts, which is reduced to fit.
TEST(PictureInAMetafile, KeepsEveryLineOfAScanTooWideForItsRecord) {
    // The record holds sizes as signed 16-bit numbers, which end at 32767.
    constexpr int kWidth = 40000;
    constexpr int kHeight = 8;
    std::string row(DibRowBytes(kWidth, 1), '\xFF');
    for (int x = 0; x < kWidth; x += 7) row[x / 8] = static_cast<char>(row[x / 8] & ~(0x80 >> x % 8));
    std::string packed = Bytes(BITMAPINFOHEADER{.biWidth = kWidth, .biHeight = kHeight, .biBitCount = 1},
                               RGBQUAD{}, RGBQUAD{255, 255, 255});
    for (int y = 0; y < kHeight; ++y) packed += row;
    const HDC dc = CreateMetaFile();
    ASSERT_TRUE(StretchDIBits(dc, {0, 0, kWidth, kHeight}, ParsePackedDib(packed).value()));
    const HMETAFILE metafile = CloseMetaFile(dc);
    const std::string_view bits = GetMetaFileBits(metafile);

    // After the raster operation, the colour use and the two rectangles.
    constexpr size_t kDibInRecord = sizeof(METARECORD) + 22;
    size_t at = sizeof(METAHEADER);
    METARECORD record;
    // A record's size counts 16-bit words and includes its own header, so twice that leads to the
    // next record. A size of zero would never advance and ends the search.
    for (; at < bits.size(); at += 2 * size_t{record.words}) {
        // Copied out, because a record may start at an address that is not aligned for the
        // structure.
        bits.copy(reinterpret_cast<char*>(&record), sizeof record, at);
        if (record.function == META_STRETCHDIB || record.words == 0) break;
    }
    ASSERT_EQ(record.function, META_STRETCHDIB);
    const Dib dib = ParsePackedDib(bits.substr(at + kDibInRecord)).value();
    ASSERT_EQ(dib.header.biWidth, 32767);
    int lines = 0;
    bool on_line = false;
    for (int x = 0; x < dib.header.biWidth; ++x) {
        // The reduced picture may be of one bit or of 24. A clear bit is dark in the first; in the
        // second a blue part below 255 is enough, so a line that was averaged to grey still
        // counts.
        const bool is_dark =
            dib.header.biBitCount == 1 ? (dib.bits[x / 8] << x % 8 & 0x80) == 0 : dib.bits[3 * x] != '\xFF';
        // Counts the changes from light to dark, so a line spread over two neighbouring pixels
        // counts once. Lines are still about 7 * 32767 / 40000 = 5.7 pixels apart, which leaves
        // white between them.
        lines += is_dark && !on_line;
        on_line = is_dark;
    }
    // Lines lie at 0, 7 and so on up to 39998, which makes 5715: the width over seven, rounded up.
    EXPECT_EQ(lines, (kWidth + 6) / 7);
    EXPECT_TRUE(DeleteMetaFile(metafile));
}

// A placeable metafile 10 inches square of random walks, whose page is long to compress.
std::string WalksWmf() {
    // The size in front counts 16-bit words, including three for the size itself and the function.
    const auto record = [](uint16_t function, const std::vector<uint16_t>& words) {
        return Bytes(static_cast<uint32_t>(3 + words.size()), function) +
               std::string(reinterpret_cast<const char*>(words.data()), 2 * words.size());
    };
    constexpr uint16_t kExtent = 10000;
    constexpr int kPoints = 25;
    std::string records = record(0x020B, {0, 0}) + record(0x020C, {kExtent, kExtent}) +
                          record(0x02FA, {0, 0, 0, 0, 0}) + record(0x012D, {0});
    uint32_t random = 1;
    const auto next = [&random](int range) {
        // The unsigned arithmetic wraps by definition and the seed is fixed, so every run builds
        // the same file.
        random = random * 1103515245 + 12345;
        return static_cast<int>(random >> 16) % range;
    };
    for (int line = 0; line < 20000; ++line) {
        std::vector<uint16_t> words = {kPoints};
        // Starts lie between 1000 and 8999 and 25 steps move by 40 at most, so coordinates stay
        // within 0 to 9999. None leaves the extent or turns negative before the cast to an
        // unsigned word.
        int x = 1000 + next(8000);
        int y = 1000 + next(8000);
        for (int point = 0; point < kPoints; ++point) {
            x += next(81) - 40;
            y += next(81) - 40;
            words.push_back(static_cast<uint16_t>(x));
            words.push_back(static_cast<uint16_t>(y));
        }
        records += record(0x0325, words);
    }
    records += record(0, {});
    const std::string placeable = Bytes(uint32_t{0x9AC6CDD7}, uint16_t{0}, uint16_t{0}, uint16_t{0}, kExtent,
                                        kExtent, uint16_t{1000}, uint32_t{0});
    uint16_t checksum = 0;
    // The checksum is the exclusive or of the ten little-endian words before it. The casts to
    // unsigned bytes keep a byte above 0x7F from spreading its sign over the upper half.
    for (size_t i = 0; i < placeable.size(); i += 2)
        checksum ^= static_cast<uint16_t>(static_cast<uint8_t>(placeable[i]) |
                                          static_cast<uint8_t>(placeable[i + 1]) << 8);
    // The sizes that follow are in words: nine for this header plus all records, without the
    // placeable part. The largest record is a walk of 3 + 1 + 50 = 54 words.
    return placeable +
           Bytes(checksum, uint16_t{1}, uint16_t{9}, uint16_t{0x0300},
                 static_cast<uint32_t>(9 + records.size() / 2), uint16_t{1}, uint32_t{3 + 1 + 2 * kPoints},
                 uint16_t{0}) +
           records;
}

TEST_F(PictureExport, KeepsTheOldFileWhenAPageFailsAtItsEnd) {
    const std::string walks = host_.WriteFile("walks.wmf", WalksWmf());
    const std::string pdf = host_.Path("walks.pdf");
    ASSERT_EQ(Convert(walks, pdf).exit_code, 0);
    EXPECT_THAT(RunProgram({"pdfinfo", pdf}).out, ContainsRegex("Pages: +1\n"));
    if (!kLimitsMemory) GTEST_SKIP() << "no limit of memory";
    // Where the page fails, and whether ending it again after an end that failed still has memory to spare,
    // turns on a few hundred kilobytes, so the limits are tried closely, several at once.
    constexpr int kAtOnce = 8;
    std::vector<double> limits;
    // A quarter is exact in binary, so the loop reaches 128 and yields 97 limits; the two added
    // below make 99.
    for (double megabytes = 104; megabytes <= 128; megabytes += 0.25) limits.push_back(megabytes);
    limits.insert(limits.end(), {144, 160});
    int written = 0;
    for (size_t first = 0; first < limits.size(); first += kAtOnce) {
        const size_t end = std::min(first + kAtOnce, limits.size());
        std::vector<std::future<ProgramResult>> runs;
        for (size_t i = first; i < end; ++i) {
            // Runs of a batch overlap in time, so each has an output file of its own, named by the
            // index of its limit.
            const std::string output = host_.WriteFile(std::to_string(i) + ".pdf", "old");
            // The output name and the limit are copied, as they belong to this round of the loop;
            // the input's path outlives the futures.
            runs.push_back(std::async(std::launch::async, [this, &walks, output, megabytes = limits[i]] {
                return Convert(walks, output, megabytes);
            }));
        }
        // Waits for the whole batch before the next starts, and checks on the test's own thread.
        for (size_t i = first; i < end; ++i) {
            const ProgramResult result = runs[i - first].get();
            const std::string output = host_.Path(std::to_string(i) + ".pdf");
            if (result.exit_code == 0) {
                ++written;
                EXPECT_EQ(RunProgram({"pdfinfo", output}).exit_code, 0) << limits[i];
            } else {
                EXPECT_EQ(result.exit_code, 1) << limits[i] << result.err;
                EXPECT_THAT(result.err, MatchesRegex("tessary: [^\n]*\n")) << limits[i];
                EXPECT_EQ(ReadFile(output), "old") << limits[i];
            }
        }
    }
    EXPECT_GT(written, 0);
}

TEST_F(PictureExport, PrintsTheSameBitmapTwiceFromTheEnginesOneImage) {
    const std::string pdf = host_.Path("twice.pdf");
    const HDC printer = CreateDC("", "", pdf.c_str(), nullptr);
    ASSERT_TRUE(printer);
    // Declared before the memory context, so it is destroyed after the context in which it is
    // selected.
    const GdiObject bitmap(CreateBitmap(40, 30, false));
    const MemoryDC memory;
    SelectObject(memory.get(), bitmap.get());
    FillRect(memory.get(), {0, 0, 40, 30}, GetStockObject(GRAY_BRUSH));
    EXPECT_TRUE(BitBlt(printer, {100, 100, 140, 130}, memory.get(), {}, SRCCOPY));
    EXPECT_TRUE(BitBlt(printer, {200, 100, 240, 130}, memory.get(), {}, SRCCOPY));
    // A target of no width succeeds but draws nothing, so the list below has two images, not
    // three.
    EXPECT_TRUE(BitBlt(printer, {300, 100, 300, 130}, memory.get(), {}, SRCCOPY));
    // Deleting the context completes the file, so it is read only afterwards.
    EXPECT_TRUE(DeleteDC(printer));
    EXPECT_EQ(ImagesOf(pdf), "40x30 40x30 ");
}

// Noise, which no compression shrinks, goes to the disk while it is drawn.
TEST_F(PictureExport, KeepsTheOldFileWhenAWriteFailsOrThePageIsGivenUp) {
    constexpr int kSide = 512;
    std::string bits(DibRowBytes(kSide, 24) * kSide, '\0');
    uint32_t random = 1;
    for (char& byte : bits) byte = static_cast<char>((random = random * 1103515245 + 12345) >> 24);
    const Dib noise{
        .header = {.biWidth = kSide, .biHeight = kSide, .biBitCount = 24}, .colours = {}, .bits = bits};
    const std::string pdf = host_.WriteFile("noise.pdf", "old");
    // Takes the way to end the page as a parameter. The result of drawing is ignored, since a
    // write may already fail there; what the end returns is what counts.
    const auto print = [&](const auto& end) {
        const HDC printer = CreateDC("", "", pdf.c_str(), nullptr);
        EXPECT_TRUE(printer);
        StretchDIBits(printer, {0, 0, kSide, kSide}, noise);
        return end(printer);
    };

    EXPECT_TRUE(print([](HDC printer) {
        AbortDoc(printer);
        return DeleteDC(printer);
    }));
    EXPECT_EQ(ReadFile(pdf), "old");
    // No partly written file may remain beside the old one.
    EXPECT_THAT(host_.Files(), ElementsAre("noise.pdf"));
    // Moves the failing write back by one each round, so that failures while drawing and while
    // ending the page are both met.
    for (int successes = 1;; ++successes) {
        write_fault.FailAfter(successes);
        const bool is_printed = print(DeleteDC);
        // A fault that is still armed was never reached, so this round printed the whole page and
        // the checks for a failure don't apply.
        if (write_fault.IsArmed()) break;
        EXPECT_FALSE(is_printed) << successes;
        EXPECT_EQ(ReadFile(pdf), "old") << successes;
        EXPECT_THAT(host_.Files(), ElementsAre("noise.pdf")) << successes;
    }
    // Disarmed before anything else writes; the file now holds the page of the last round.
    write_fault.Disarm();
    EXPECT_EQ(ImagesOf(pdf), "512x512 ");
}

}  // namespace
}  // namespace varnholt::test
