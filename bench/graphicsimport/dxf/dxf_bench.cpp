/*
 * Times the filter in KTIDXF2.DLL on a file of contours, against the bare conversion of its
 * numbers, and on generated drawings that differ in how many names they define. The drawings are
 * imported from memory, the contours from a path.
 */
#include "bench/support/ratio.h"
#include "bench/support/workloads.h"
#include "platform/kernel/files.h"
#include "runtime/format_text.h"
#include "tests/support/import_run.h"

namespace varnholt::bench {
namespace {

// The receiver accepts every record, so the import runs to its end, and any other result than
// IMPR_DONE stops the benchmark.
void Import(const test::GraphicsImportRun& run, std::string_view bytes) {
    if (run.Image(bytes, [](const void*) { return true; }) != IMPR_DONE)
        throw std::runtime_error("The import failed");
}

// Both sides read the file.
void ReadContours(benchmark::State& state) {
    const test::TestHost host;
    const std::string path = WriteWorkload(host, "contours_dxf");
    const test::GraphicsImportRun run(host, test::PackageFile("KTIDXF2.DLL"));
    MeasureRatio(
        state, 4,
        [&] {
            // This marks the benchmark as failed but returns, so the floor of the same iteration
            // still runs.
            if (run.File(path, [](const void*) { return true; }) != IMPR_DONE)
                state.SkipWithError("The import failed");
        },
        [&] { ParseBareNumbers(FileContents::Read(path)->bytes()); });
}
BENCHMARK(ReadContours)->Iterations(5);

// The same number of insertions, among so many layers, line types and blocks.
std::string DrawingWithNames(int names) {
    constexpr int kInsertions = 200'000;
    std::string text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n";
    for (int i = 0; i < names; ++i) text += FormatText("0\nLTYPE\n2\nT%d\n73\n2\n49\n1\n49\n-1\n", i);
    text += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n";
    for (int i = 0; i < names; ++i)
        text += FormatText("0\nBLOCK\n2\nB%d\n0\nLINE\n8\n0\n6\nT%d\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n",
                           i, i);
    text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    // The names are used in turn: with 5,000 of them insertion 5,003 takes layer L3 and block B3,
    // and each name occurs 40 times; with 50, each occurs 4,000 times. The layers appear in no
    // table and are first met here.
    for (int i = 0; i < kInsertions; ++i)
        text += FormatText("0\nINSERT\n8\nL%d\n2\nB%d\n10\n0\n20\n0\n", i % names, i % names);
    return text + "0\nENDSEC\n0\nEOF\n";
}

void FindNamesAmongMany(benchmark::State& state) {
    const test::TestHost host;
    const test::GraphicsImportRun run(host, test::PackageFile("KTIDXF2.DLL"));
    const std::string many = DrawingWithNames(5000);
    const std::string few = DrawingWithNames(50);
    MeasureRatio(state, 2, [&] { Import(run, many); }, [&] { Import(run, few); });
}
BENCHMARK(FindNamesAmongMany)->Iterations(5);

}  // namespace
}  // namespace varnholt::bench
