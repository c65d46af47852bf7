#include <cstdlib>
#include <sstream>

#include <gmock/gmock.h>

#include "platform/graphics/dib.h"
#include "tests/support/bytes.h"
#include "tests/support/programs.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

// Large pictures converted by the package's program, in a child process under the limits that a container
// or a user may set.
class LargePicture : public testing::Test {
  protected:
    LargePicture() {
        unsetenv("DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
    }

    // A BMP file of a grid of thin lines on white.
    std::string WriteGrid(std::string_view name, int side, uint16_t bit_count) const {
        const uint64_t row_bytes = DibRowBytes(side, bit_count);
        const std::string palette = bit_count == 1 ? Bytes(RGBQUAD{}, RGBQUAD{255, 255, 255}) : "";
        const BITMAPINFOHEADER header{.biWidth = side, .biHeight = side, .biBitCount = bit_count};
        const auto offset = static_cast<uint32_t>(14 + sizeof header + palette.size());
        std::string bytes = Bytes("BM", static_cast<uint32_t>(offset + row_bytes * side), uint32_t{0}, offset,
                                  header, palette);
        std::string ruled(row_bytes, '\xFF');
        for (int x = 0; x < side; x += 7) {
            if (bit_count == 1) {
                ruled[x / 8] = static_cast<char>(ruled[x / 8] & ~(0x80 >> x % 8));
            } else {
                ruled.replace(3 * x, 3, 3, '\0');
            }
        }
        const std::string black(row_bytes, '\0');
        for (int y = 0; y < side; ++y) bytes += y % 7 == 0 ? black : ruled;
        return host_.WriteFile(name, bytes);
    }

    // Under a limit of virtual memory in megabytes, and of processes.
    ProgramResult Convert(const std::string& input, const std::string& output, int megabytes,
                          int processes = 0) const {
        std::string limits = "ulimit -v " + std::to_string(megabytes * 1024) + "; ";
        if (processes > 0) limits += "ulimit -u " + std::to_string(processes) + "; ";
        return RunProgram({"sh", "-c", limits + "exec timeout 60 \"$0\" convert \"$1\" \"$2\"",
                           PackageFile("tessary"), input, output});
    }

    // The size of each image on the page.
    static std::string ImagesOf(const std::string& pdf) {
        std::string sizes;
        const std::string list = RunProgram({"pdfimages", "-list", pdf}).out;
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

TEST_F(LargePicture, IsResampledOnTheCallingThreadWithinASmallMultipleOfItsSize) {
    const std::string grid = WriteGrid("grid.bmp", 2048, 24);
    for (const int processes : {0, 1}) {
        const ProgramResult result = Convert(grid, host_.Path("grid.png"), 512, processes);
        EXPECT_EQ(result.exit_code, 0) << processes << result.err;
    }
    EXPECT_THAT(ReadFile(host_.Path("grid.png")).substr(1, 3), "PNG");
}

TEST_F(LargePicture, GoesToTheFileAtThePagesResolutionOrFailsAndKeepsTheOldFile) {
    const std::string scan = WriteGrid("scan.bmp", 6000, 1);
    const std::string pdf = host_.Path("scan.pdf");
    ASSERT_EQ(Convert(scan, pdf, 4096).exit_code, 0);
    EXPECT_EQ(ImagesOf(pdf), "2250x2250 ");

    // Each limit fails in another step of the conversion, or leaves enough.
    int written = 0;
    for (int megabytes = 80; megabytes <= 240; megabytes += 8) {
        host_.WriteFile("scan.pdf", "old");
        const ProgramResult result = Convert(scan, pdf, megabytes);
        if (result.exit_code == 0) {
            ++written;
            EXPECT_EQ(ImagesOf(pdf), "2250x2250 ") << megabytes;
        } else {
            EXPECT_EQ(result.exit_code, 1) << megabytes << result.err;
            EXPECT_THAT(result.err, MatchesRegex("tessary: [^\n]*\n")) << megabytes;
            EXPECT_EQ(ReadFile(pdf), "old") << megabytes;
        }
    }
    EXPECT_GT(written, 0);
}

}  // namespace
}  // namespace varnholt::test
