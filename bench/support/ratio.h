// Speed is shown as a ratio to a floor that is measured in the same run.
#pragma once

#include <functional>

#include <benchmark/benchmark.h>

namespace varnholt::bench {

// The body of a benchmark. Runs `work` and `floor` in turn, and reports the ratio of their best times beside
// the target. `prepare` runs before each of them and is not timed.
void MeasureRatio(benchmark::State& state, double target, const std::function<void()>& work,
                  const std::function<void()>& floor, const std::function<void()>& prepare = {});

}  // namespace varnholt::bench
