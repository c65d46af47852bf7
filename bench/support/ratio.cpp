/*
 * Times work and floor alternately and leaves the results as counters on the state; the target is
 * only reported, not compared.
 */
#include "bench/support/ratio.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace varnholt::bench {

void MeasureRatio(benchmark::State& state, double target, const std::function<void()>& work,
                  const std::function<void()>& floor, const std::function<void()>& prepare) {
    const auto seconds = [&](const std::function<void()>& run) {
        // The default is an empty function, which would throw if called.
        if (prepare) prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double best_work = std::numeric_limits<double>::max();
    double best_floor = best_work;
    for ([[maybe_unused]] auto iteration : state) {
        // The minimum is kept because interruptions by other processes can only lengthen a run.
        best_work = std::min(best_work, seconds(work));
        best_floor = std::min(best_floor, seconds(floor));
    }
    state.counters["work_ms"] = best_work * 1000;
    state.counters["floor_ms"] = best_floor * 1000;
    state.counters["ratio"] = best_work / best_floor;
    state.counters["target"] = target;
}

}  // namespace varnholt::bench
