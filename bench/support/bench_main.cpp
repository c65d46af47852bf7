/*
 * Runs the registered benchmarks on an offscreen display, chosen before anything else, with times
 * in milliseconds.
 */
#include <benchmark/benchmark.h>

#include "platform/windowing/message_loop.h"

int main(int argc, char** argv) {
    platform::UseOffscreenDisplay();
    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
