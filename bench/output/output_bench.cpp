/*
 * Times the output processors on wavy polylines: the DXF writer against a plain buffered writer of
 * the same entities, and thin lines on a bitmap against Bresenham pixels drawn by Qt. Contours
 * supplies the lines for both, and an OutputRig carries them to the processor under test. The DXF
 * benchmark also compares the two files, so its floor stays honest when the format changes.
 */
#include <charconv>
#include <cmath>
#include <fstream>

#include <QImage>
#include <QPainter>

#include "bench/support/ratio.h"
#include "tests/output/rig.h"

namespace varnholt::bench {
namespace {

using test::Points;

constexpr int kWidth = 1000;
constexpr int kHeight = 800;

// Wavy lines across the page, like the contours of a map.
std::vector<Points> Contours(int count, int length) {
    std::vector<Points> lines(count);
    for (int line = 0; line < count; ++line) {
        for (int i = 0; i < length; ++i) {
            // x wraps at the right edge, where a line jumps back across the page. y stays between
            // 10 and 789, from 50 - 40 to 50 + 699 + 40, and so inside the height of 800.
            const int x = (line * 37 + i * 9) % kWidth;
            lines[line].emplace_back(x,
                                     50 + line % (kHeight - 100) + static_cast<int>(40 * std::sin(x / 30.)));
        }
    }
    return lines;
}

// The same entities, with nothing checked and the file not synced.
void WriteBareDxf(const std::string& path, const std::vector<Points>& lines) {
    constexpr ptrdiff_t kFull = 1 << 16;
    constexpr int kLongestNumber = 48;
    std::ofstream file(path, std::ios::binary);
    // The buffer is flushed only between polylines, once kFull is reached, so a single polyline
    // must fit in the other half. One of 100 points takes about 6,000 bytes of the 65,536.
    std::vector<char> buffer(2 * kFull);
    char* end = buffer.data();
    const auto text = [&](std::string_view bytes) { end = std::ranges::copy(bytes, end).out; };
    const auto real = [&](double value) {
        end = std::to_chars(end, end + kLongestNumber, value, std::chars_format::fixed, 6).ptr;
    };
    // The exchange yields the old end for the length and sets `end` back to the start in one step.
    const auto flush = [&] { file.write(buffer.data(), std::exchange(end, buffer.data()) - buffer.data()); };
    for (const Points& line : lines) {
        text("  0\r\nPOLYLINE\r\n  8\r\nKTLAYER\r\n  6\r\nKTSOLID\r\n 62\r\n0\r\n 40\r\n");
        real(0);
        text("\r\n 41\r\n");
        real(0);
        text("\r\n 70\r\n128\r\n 66\r\n1");
        for (const POINT point : line) {
            text("\r\n  0\r\nVERTEX\r\n  8\r\nKTLAYER\r\n 10\r\n");
            // The factor is the float 0.1 widened to double, and the sum is cut to float again. A
            // plain 0.1 could round to another float and print other digits. In y the page is
            // turned over: 50 becomes 275.
            real(static_cast<float>(500 + point.x * double{0.1F}));
            text("\r\n 20\r\n");
            real(static_cast<float>(280 - point.y * double{0.1F}));
        }
        text("\r\n  0\r\nSEQEND\r\n");
        if (end - buffer.data() >= kFull) flush();
    }
    flush();
}

void WriteDxf(benchmark::State& state) {
    test::OutputRig rig(test::kDxfProcessor);
    const std::vector<Points> lines = Contours(5000, 100);
    const std::string bare = rig.host.Path("bare.dxf");
    const auto work = [&] {
        rig.OpenFile();
        for (const Points& line : lines) rig.Line(line);
        rig.Close();
    };
    MeasureRatio(state, 2, work, [&] { WriteBareDxf(bare, lines); });
    // The floor's whole file must occur in one piece within the processor's, which may have more
    // before and after it.
    if (test::ReadFile(rig.path).find(test::ReadFile(bare)) == std::string::npos)
        state.SkipWithError("The floor writes other bytes");
}
BENCHMARK(WriteDxf);

void AddBresenham(std::vector<QPoint>& pixels, POINT from, POINT to) {
    const int dx = std::abs(to.x - from.x);
    // dy is kept negative, so one error term serves both axes. From (0, 0) to (3, 1) the pixels
    // are (0, 0), (1, 0) and (2, 1): the end point is left out, so that the next segment does not
    // draw it twice.
    const int dy = -std::abs(to.y - from.y);
    const int step_x = from.x < to.x ? 1 : -1;
    const int step_y = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    for (QPoint at(from.x, from.y); at != QPoint(to.x, to.y);) {
        pixels.push_back(at);
        // Taken once for both tests, since the first of them changes `error`.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.rx() += step_x;
        }
        if (twice <= dx) {
            error += dx;
            at.ry() += step_y;
        }
    }
}

// The argument is the number of points in a polyline.
void ThinPolylines(benchmark::State& state) {
    test::OutputRig rig(test::kGdiProcessor);
    rig.OpenBitmap(kWidth, kHeight);
    const int length = static_cast<int>(state.range(0));
    // The number of points stays at 200,000: 100,000 lines of 2 points or 2,000 lines of 100.
    const std::vector<Points> lines = Contours(200000 / length, length);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // Declared after the image, so that it is destroyed first; a painter must not outlive its
    // device.
    QPainter painter(&image);
    std::vector<QPoint> pixels;
    const auto work = [&] {
        for (const Points& line : lines) rig.Line(line);
    };
    MeasureRatio(state, 1, work, [&] {
        for (const Points& line : lines) {
            // Clearing keeps the capacity, so the vector soon stops allocating.
            pixels.clear();
            for (size_t i = 1; i < line.size(); ++i) AddBresenham(pixels, line[i - 1], line[i]);
            painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
        }
    });
}
BENCHMARK(ThinPolylines)->Arg(2)->Arg(100);

}  // namespace
}  // namespace varnholt::bench
