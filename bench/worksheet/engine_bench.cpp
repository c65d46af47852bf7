/*
 * Measures the worksheet library's memory and speed: the cell store, number formatting, formula
 * evaluation, the text writers and whole file conversions. Apart from the conversions and the
 * sparse store, the benchmarks draw on one shared sequence of random floats. MeasureRatio receives
 * each piece of work together with a plain baseline, which is bare std::to_chars for text and
 * native arithmetic for formulas. StoreMemory reports heap growth as a counter, and ConvertTable
 * times complete load and save rounds.
 */
#include <malloc.h>

#include <random>

#include "bench/support/ratio.h"
#include "bench/support/workloads.h"
#include "tests/worksheet/loaded_worksheet.h"
#include "worksheet/files/ascii_writer.h"
#include "worksheet/files/sylk_writer.h"
#include "worksheet/formula/evaluator.h"

namespace varnholt::bench {
namespace {

using namespace worksheet;

// With five columns this makes a table of 200,000 full rows.
constexpr int32_t kCount = 1'000'000;
constexpr int32_t kColumns = 5;

// Generated on the first call from a fixed seed, then shared, so compared pieces of work see the
// same values in the same order.
const std::vector<float>& Numbers() {
    static const std::vector<float> numbers = [] {
        std::mt19937 random(1);
        std::uniform_real_distribution<float> values(-10'000, 10'000);
        std::vector<float> all(kCount);
        for (float& number : all) number = values(random);
        return all;
    }();
    return numbers;
}

// Fills row by row: number 7 goes to row 7 / 5 = 1, column 7 % 5 = 2.
void FillTable(CellStore& cells) {
    for (int32_t i = 0; i < kCount; ++i)
        cells.SetCell(i / kColumns, i % kColumns, Cell::Number(Numbers()[i]));
}

// Two cells per column with nothing between them, which shows what the store spends on the gap
// rather than on the cells.
void FillCorners(CellStore& cells) {
    for (int32_t column = 0; column < kColumnCount; ++column) {
        for (const int32_t row : {0, kLastRow}) cells.SetCell(row, column, Cell::Number(1));
    }
}

// The baseline for formatting and writing: seven significant digits, with no format word to
// interpret.
void ConvertBareNumbers() {
    char text[32];
    for (const double number : Numbers()) {
        benchmark::DoNotOptimize(std::to_chars(text, std::end(text), number, std::chars_format::general, 7));
    }
}

void StoreMemory(benchmark::State& state, void (*fill)(CellStore&), double target_bytes) {
    // Large blocks are mapped outside the heap arenas and counted only in hblkhd, so both figures
    // are needed.
    const auto in_use = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
    // Generates the numbers before the first reading; otherwise their four million bytes would be
    // charged to the store.
    Numbers();
    for ([[maybe_unused]] auto iteration : state) {
        const double before = in_use();
        CellStore cells;
        fill(cells);
        // Must be read while the store is still alive. Each iteration overwrites the counter, so
        // the last one is reported.
        state.counters["megabytes"] = (in_use() - before) / 1e6;
    }
    state.counters["target"] = target_bytes / 1e6;
}
BENCHMARK_CAPTURE(StoreMemory, MillionNumbers, FillTable, 6.0 * kCount);
BENCHMARK_CAPTURE(StoreMemory, FirstAndLastRow, FillCorners, 20e6);

void FormatNumbers(benchmark::State& state, FormatWord format) {
    const auto work = [&] {
        char text[kNumberTextSize];
        for (const float number : Numbers()) benchmark::DoNotOptimize(FormatNumber(text, format, number));
    };
    MeasureRatio(state, 2, work, ConvertBareNumbers);
}
BENCHMARK_CAPTURE(FormatNumbers, General, kDefaultFormat);
BENCHMARK_CAPTURE(FormatNumbers, Fixed, FW_FIXED | FW_THOUSANDS | 2);

void EvaluateFormula(benchmark::State& state) {
    RandomGenerator random;
    Evaluator evaluator(ParseFormula("c = sqrt(a*a+b*b)*0.5+sin(a)"), random);
    const auto for_all_pairs = [](auto compute) {
        const std::vector<float>& numbers = Numbers();
        // Pairs each number with its predecessor, which gives 999,999 evaluations on both sides of
        // the ratio.
        for (int32_t i = 1; i < kCount; ++i) benchmark::DoNotOptimize(compute(numbers[i - 1], numbers[i]));
    };
    const auto interpreted = [&](double a, double b) {
        // Variable 0 is the formula's a and variable 1 its b, matching the native arguments.
        evaluator.SetVariable(0, a);
        evaluator.SetVariable(1, b);
        return evaluator.Evaluate();
    };
    const auto native = [](double a, double b) { return std::sqrt(a * a + b * b) * 0.5 + std::sin(a); };
    MeasureRatio(state, 2, [&] { for_all_pairs(interpreted); }, [&] { for_all_pairs(native); });
}
BENCHMARK(EvaluateFormula);

void WriteTable(benchmark::State& state, void (*write)(const CellStore&, TextOutput&)) {
    CellStore cells;
    FillTable(cells);
    // Discards the text, so that the ratio covers formatting and not a disk.
    TextOutput out([](std::string_view piece, int32_t) { benchmark::DoNotOptimize(piece); });
    MeasureRatio(state, 2, [&] { write(cells, out); }, ConvertBareNumbers);
}
BENCHMARK_CAPTURE(WriteTable, Ascii,
                  [](const CellStore& cells, TextOutput& out) { WriteAsciiFile(cells, {}, out); });
BENCHMARK_CAPTURE(WriteTable, Sylk, WriteSylkFile);

// Through the entry table, with the filter and the disk.
void ConvertTable(benchmark::State& state, const char* workload) {
    const test::TestHost host;
    const test::LoadedWorksheet wks(host);
    // The input is written once, outside the timed loop.
    const std::string input = WriteWorkload(host, workload);
    for ([[maybe_unused]] auto iteration : state) {
        const HWKS document = wks->wksLoadFile(test::kCaller, {}, input.c_str(), 0);
        if (wks->wksSaveFile({}, document, host.Path("out.dat").c_str()) != kSaved)
            state.SkipWithError("Not saved");
        // Reached after a failed save too, since SkipWithError does not leave the loop body.
        wks->wksDestroy(document);
    }
}
BENCHMARK_CAPTURE(ConvertTable, Dat, "table_dat")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertTable, Sylk, "table_slk")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertTable, Excel, "table_xls")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConvertTable, Lotus, "table_wk1")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnholt::bench
