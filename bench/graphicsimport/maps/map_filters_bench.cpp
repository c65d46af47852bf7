/*
 * Times the import of map formats from memory against the bare conversion of the numbers in the
 * same text, and one format against itself at ten times the size. All inputs are built from
 * Outline, which places closed polygons on a grid, so the formats carry the same kind of shapes.
 * TextFile serves the line-based formats and Graph the one with nodes, areas and lines.
 */
#include <cmath>
#include <numbers>

#include "bench/support/ratio.h"
#include "bench/support/workloads.h"
#include "runtime/format_text.h"
#include "tests/graphicsimport/maps/dlg_file.h"
#include "tests/support/import_run.h"

namespace varnholt::bench {
namespace {

constexpr int kOutlines = 20'000;
constexpr int kCorners = 20;

// A small closed outline somewhere on a grid.
std::vector<DrawingPoint> Outline(int index) {
    // Two hundred outlines stand in a row: index 450 gives row 2 and column 50, with its centre at
    // (5000, 200).
    const auto [row, column] = std::div(index, 200);
    std::vector<DrawingPoint> points;
    // One step more than there are corners: at i = 20 the remainder is 0 again, so the last of the
    // 21 points equals the first exactly and the outline is closed.
    for (int i = 0; i <= kCorners; ++i) {
        const double angle = i % kCorners * 2 * std::numbers::pi / kCorners;
        points.push_back({column * 100 + 40 * std::cos(angle), row * 100 + 40 * std::sin(angle)});
    }
    return points;
}

// The header is given the number of points and the outline's index.
std::string TextFile(const char* header, const char* point_line) {
    std::string text;
    for (int i = 0; i < kOutlines; ++i) {
        // The count comes first because the BNA header has a single %d, which must print it.
        text += FormatText(header, kCorners + 1, i);
        for (const DrawingPoint point : Outline(i)) text += FormatText(point_line, point.x, point.y);
    }
    return text;
}

// Each area is bounded by a line of its own.
std::string Graph(int outlines) {
    test::DlgFile file;
    // Node, area and line of an outline share its id. The node names the line with both signs, as
    // a closed line starts and ends there; ids begin at 1 because 0 has no negative.
    for (int id = 1; id <= outlines; ++id) file.Node(Outline(id).front(), {id, -id});
    for (int id = 1; id <= outlines; ++id) file.Area(Outline(id).front(), {0, id});
    for (int id = 1; id <= outlines; ++id) file.Line(id, 0, Outline(id));
    return file.bytes();
}

void Import(const test::GraphicsImportRun& run, std::string_view bytes) {
    if (run.Image(bytes, [](const void*) { return true; }) != IMPR_DONE)
        throw std::runtime_error("The import failed");
}

void ReadText(benchmark::State& state, const char* library, const std::string& text) {
    const test::TestHost host;
    const test::GraphicsImportRun run(host, test::PackageFile(library));
    // The text is in memory for both sides, so no reading of files is timed.
    MeasureRatio(state, 3, [&] { Import(run, text); }, [&] { ParseBareNumbers(text); });
}

void ReadBna(benchmark::State& state) {
    ReadText(state, "KTIBNA2.DLL", TextFile("\"Parcel\",\"North\",%d\r\n", "%f,%f\r\n"));
}

void ReadBln(benchmark::State& state) {
    ReadText(state, "KTIBLN2.DLL", TextFile("%d,1,Parcel%d\r\n", "%f,%f\r\n"));
}

void ReadPlot(benchmark::State& state) {
    ReadText(state, "KTIPLT2.DLL", TextFile("MA %d %d\r\n", "PA %.3f %.3f\r\n"));
}

void ReadDlg(benchmark::State& state) { ReadText(state, "KTIDLG2.DLL", Graph(kOutlines)); }

void ReadDlgOfTenTimesTheElements(benchmark::State& state) {
    const test::TestHost host;
    const test::GraphicsImportRun run(host, test::PackageFile("KTIDLG2.DLL"));
    const std::string small = Graph(5'000);
    const std::string large = Graph(50'000);
    // Time in proportion to the elements gives a ratio of about 10, which the target of 12 admits;
    // quadratic growth would give about 100.
    MeasureRatio(state, 12, [&] { Import(run, large); }, [&] { Import(run, small); });
}

BENCHMARK(ReadBna)->Iterations(5);
BENCHMARK(ReadBln)->Iterations(5);
BENCHMARK(ReadPlot)->Iterations(5);
BENCHMARK(ReadDlg)->Iterations(5);
BENCHMARK(ReadDlgOfTenTimesTheElements)->Iterations(5);

}  // namespace
}  // namespace varnholt::bench
