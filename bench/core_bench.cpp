// The plain core alone: the cost of one spin after a history of N spins.

#include "tracking/game.h"

#include <benchmark/benchmark.h>

#include <random>

static void BM_CoreSpin(benchmark::State& state) {
    const auto history = static_cast<std::size_t>(state.range(0));
    vq::Game game;
    game.reserve(history + 1'000'000);
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> number(0, 36);
    for (std::size_t i = 0; i < history; ++i)
        game.recordSpin(number(rng), 100.0, true, vq::PendingResult::Won);
    for (auto _ : state) {
        game.recordSpin(number(rng), 100.0, true, vq::PendingResult::Lost);
        benchmark::DoNotOptimize(game.currentTurn());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoreSpin)->Arg(1000)->Arg(100000)->Arg(1000000);

BENCHMARK_MAIN();
