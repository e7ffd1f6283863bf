// The wheel dossier's statistics alone: pooling a wheel's games and running
// the whole battery on them, the simulation of the best arc included, as the
// dossier will do on a worker thread.
//
// BM_Battery/<games>/<spins per game>: the games are drawn once, before the
// clock; each iteration pools them anew (copying every spin, as reading them
// would) and runs the battery with its default options. Counters:
//   pool_ms      pooling alone
//   battery_ms   the battery alone
//   max_gap_ms   the longest stretch between two progress reports, which is
//                how long a cancel may wait for the battery to notice it
//
// --smoke (for ctest) runs a small pool once.

#include "bench/harness.h"
#include "dossier/battery.h"
#include "dossier/pool.h"
#include "dossier/wheelsampler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_Battery(benchmark::State& state) {
    const auto games = int(state.range(0));
    const auto spins = std::size_t(state.range(1));
    std::vector<std::vector<std::uint8_t>> played(static_cast<std::size_t>(games));
    vq::WheelSampler sampler(1);
    for (auto& g : played) {
        g.resize(spins);
        for (auto& n : g)
            n = std::uint8_t(sampler.pocket());
    }
    double poolMs = 0, batteryMs = 0, maxGap = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        vq::Pool pool;
        for (const auto& g : played)
            pool.addGame(g);
        poolMs += msSince(start);

        const auto run = Clock::now();
        auto last = run;
        const auto battery = vq::runBattery(pool, {}, [&](double) {
            const auto now = Clock::now();
            maxGap =
                std::max(maxGap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
            return true;
        });
        batteryMs += msSince(run);
        benchmark::DoNotOptimize(battery.verdict);
    }
    const auto n = double(state.iterations());
    state.counters["pool_ms"] = poolMs / n;
    state.counters["battery_ms"] = batteryMs / n;
    state.counters["max_gap_ms"] = maxGap;
    state.SetItemsProcessed(state.iterations() * std::int64_t(games) * std::int64_t(spins));
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = vq::bench::takeSmoke(argc, argv);
    auto* b = benchmark::RegisterBenchmark("BM_Battery", BM_Battery)->Unit(benchmark::kMillisecond);
    if (smoke)
        b->Args({2, 5000})->Iterations(1);
    else
        b->Args({1, 10000})->Args({10, 100000})->Args({100, 100000})->Iterations(5);
    return vq::bench::runRegistered(argc, argv) ? 0 : 1;
}
