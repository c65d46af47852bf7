/*
 * Makes input files by running a Python script, and converts the numbers of a text as a floor for
 * the importers.
 */
#include "bench/support/workloads.h"

#include <charconv>

#include <benchmark/benchmark.h>

#include "platform/kernel/text.h"
#include "tests/support/programs.h"

namespace varnholt::bench {

std::string WriteWorkload(const test::TestHost& host, const std::string& name) {
    // The part after the last underscore becomes the extension: "table_dat" gives "table_dat.dat".
    std::string path = host.Path(name + '.' + name.substr(name.rfind('_') + 1));
    const auto result = test::RunProgram({"python3", test::SourceFile("bench/workloads.py"), name, path});
    if (result.exit_code != 0) throw std::runtime_error(result.err);
    return path;
}

void ParseBareNumbers(std::string_view text) {
    double sum = 0;
    for (const char *next = text.data(), *end = next + text.size(); next != end;) {
        double value = 0;
        const char* after = IsDigit(*next) || *next == '-' ? std::from_chars(next, end, value).ptr : next;
        // A lone '-' converts nothing and leaves `after` at `next`, so at least one character is
        // always passed.
        next = std::max(after, next + 1);
        sum += value;
    }
    benchmark::DoNotOptimize(sum);
}

}  // namespace varnholt::bench
