#include "bench/support/ratio.h"
#include "platform/kernel/system.h"
#include "tests/support/import_run.h"

namespace varnholt::bench {
namespace {

// The work is a million records with the status dialog and the pump; the floor is a reading of the clock and
// a call of the receiver for each.
void SendingRecords(benchmark::State& state) {
    constexpr size_t kRecords = 1'000'000;
    constexpr double kTarget = 2;
    const test::TestHost host;
    test::GraphicsImportRun run(host, test::FixtureFile("TESTKTI.DLL"));
    run.flags |= IMPF_STATUS | IMPF_PUMP;
    const std::string script = '>' + std::string(kRecords, 'a');
    test::GraphicsImportRun::Receiver receiver = [](const void*) { return true; };
    benchmark::DoNotOptimize(receiver);
    const auto floor = [&] {
        for (const char& letter : script) benchmark::DoNotOptimize(receiver(&letter) && GetTickCount());
    };
    MeasureRatio(state, kTarget, [&] { run.Image(script, receiver); }, floor);
}
BENCHMARK(SendingRecords);

}  // namespace
}  // namespace varnholt::bench
