// Whole imports through the loaded filters, with the flags that the worksheet uses for a file.
#include "bench/support/ratio.h"
#include "bench/support/workloads.h"
#include "tests/support/import_run.h"

namespace varnholt::bench {
namespace {

constexpr uint16_t kFileFlags = IMPF_CHECK | IMPF_READ | IMPF_STATUS | IMPF_DISABLEOWNER;
// Has to match the number of cells in the table_xls and table_wk1 workloads, or the two sides of
// AgainstAsciiData do unequal work.
constexpr size_t kBinaryTableCells = 491'520;

// Writes the workload and loads the filter once, so that Run can repeat the import without timing
// either.
class TableImport {
  public:
    TableImport(const test::TestHost& host, const char* library, const char* workload)
        : path_(WriteWorkload(host, workload)), run_(host, test::PackageFile(library)) {
        run_.flags = kFileFlags;
    }

    const std::string& path() const { return path_; }

    // Stops after that many records.
    void Run(size_t records = SIZE_MAX) const {
        // The receiver counts `records` down and refuses the record that brings it to 0: Run(3)
        // accepts two and stops at the third. A stopped import may end with another result, which
        // is no error once the count is 0. With the default the count never gets there, so any
        // result but IMPR_DONE throws.
        if (run_.File(path_, [&](const void*) { return --records != 0; }) != IMPR_DONE && records != 0)
            throw std::runtime_error("Cannot import " + path_);
    }

  private:
    std::string path_;
    test::SheetImportRun run_;
};

void AgainstBareNumbers(benchmark::State& state, const char* library, const char* workload) {
    const test::TestHost host;
    const TableImport table(host, library, workload);
    // Read before the timing: the import opens the file itself, while the floor starts from
    // memory.
    const std::string text = test::ReadFile(table.path());
    MeasureRatio(state, 3, [&] { table.Run(); }, [&] { ParseBareNumbers(text); });
}
BENCHMARK_CAPTURE(AgainstBareNumbers, Data, "VLIDAT3.DLL", "table_dat")->Iterations(10);
BENCHMARK_CAPTURE(AgainstBareNumbers, Sylk, "VLISLK3.DLL", "table_slk")->Iterations(10);

// The floor is as many cells of ASCII data.
void AgainstAsciiData(benchmark::State& state, const char* library, const char* workload) {
    const test::TestHost host;
    const TableImport table(host, library, workload);
    const TableImport data(host, "VLIDAT3.DLL", "table_dat");
    MeasureRatio(state, 1, [&] { table.Run(); }, [&] { data.Run(kBinaryTableCells); });
}
BENCHMARK_CAPTURE(AgainstAsciiData, Excel, "VLIXLS3.DLL", "table_xls")->Iterations(10);
BENCHMARK_CAPTURE(AgainstAsciiData, Lotus, "VLILOT3.DLL", "table_wk1")->Iterations(10);

}  // namespace
}  // namespace varnholt::bench
