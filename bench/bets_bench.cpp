// The bets core alone (bets/betstats.h), no window, after a history of N
// fair spins of a wheel (0: single zero, 1: double zero, each with its own
// table of 161 bets):
//
//   BM_BetsSpin/<history>/<wheel>     one spin's update of the 161 bets, then
//                                     every bet's five figures read (hits,
//                                     delays, runs); update_ns: the update
//                                     alone
//   BM_BetsUndo/<history>/<wheel>     a spin that sets a longest run taken
//                                     back, then every bet's figures read;
//                                     update_ns: the undo alone; spin_ns and
//                                     spin_update_ns: the same spin going in
//   BM_BetsChances/<history>/<wheel>  every bet's three chances and every
//                                     family's "at most": what the window
//                                     would compute to show all its tables
//                                     at once
//   BM_BetsMemory/<wheel>             bytes the core holds per spin, at
//                                     1,000, 100,000 and 1,000,000 spins
//
// The game records each spin quietly and the core is driven as the game
// drives it (the spin's count step, then the taken-back call after the game
// took the spin off), so the clock sees the core's work only. Every timed
// action has its own time; median_ns and p99_ns are their median and 99th
// percentile.
//
//   build/bench/bench_bets           the full run
//   build/bench/bench_bets --smoke   short histories, few actions (CI)

#include "bench/harness.h"
#include "bets/betstats.h"
#include "tracking/game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A game of `history` fair spins of a wheel and the core reading it, driven
// by hand.
struct Bench {
    vq::Game game;
    std::unique_ptr<vq::BetStats> stats;
    std::mt19937 rng{1};
    std::uniform_int_distribution<int> pocket;

    Bench(std::int64_t history, std::int64_t wheel)
        : game(vq::Wheel(vq::WheelKind(wheel))), pocket(0, game.wheel().pocketCount() - 1) {
        game.reserve(std::size_t(history) + 1'000'000);
        for (std::int64_t i = 0; i < history; ++i)
            game.appendRecorded(vq::RecordedSpin{pocket(rng)});
        stats = std::make_unique<vq::BetStats>(game);
        game.removeObserver(stats.get()); // driven by hand below
    }
    // The game records the spin; `timed` sees only what the core does with it.
    template <typename Timed> void spin(int n, Timed&& timed) {
        game.appendRecorded(vq::RecordedSpin{n});
        timed([&] { stats->spinStep(vq::SpinStep::Count, n); });
    }
    template <typename Timed> void undo(Timed&& timed) {
        const int n = game.lastNumber();
        game.undo();
        timed([&] { stats->spinTakenBack(vq::TakenBack{n, false, false, false, false, 0.0}); });
    }
    std::int64_t readAll() const {
        std::int64_t sum = 0;
        for (int b = 0; b < stats->layout().count; ++b)
            sum += stats->hits(b) + stats->currentDelay(b) + stats->longestDelay(b) +
                   stats->currentRun(b) + stats->longestRun(b);
        return sum;
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

void report(benchmark::State& state, const std::vector<double>& ns) {
    state.counters["median_ns"] = percentile(ns, 0.5);
    state.counters["p99_ns"] = percentile(ns, 0.99);
}

// Runs what it is given without the clock.
constexpr auto untimed = [](auto&& f) { f(); };

// Times `update`, then reading every bet's figures after it; both go into
// `whole`, the update alone into `alone`.
template <typename Update>
void timeWithFigures(const Bench& b, Update&& update, std::vector<double>& whole,
                     std::vector<double>& alone, benchmark::State* state = nullptr) {
    const auto start = Clock::now();
    update();
    const auto updated = Clock::now();
    benchmark::DoNotOptimize(b.readAll());
    const std::chrono::duration<double> took = Clock::now() - start;
    if (state)
        state->SetIterationTime(took.count());
    whole.push_back(took.count() * 1e9);
    alone.push_back(std::chrono::duration<double>(updated - start).count() * 1e9);
}

void BM_BetsSpin(benchmark::State& state) {
    Bench b(state.range(0), state.range(1));
    std::vector<double> ns, updateNs;
    for (auto _ : state)
        b.spin(b.pocket(b.rng),
               [&](auto&& update) { timeWithFigures(b, update, ns, updateNs, &state); });
    report(state, ns);
    state.counters["update_ns"] = percentile(updateNs, 0.5);
}

// Each round: the number that has been away longest comes as many times in a
// row as its longest run and once more, then another number ends that run, a
// new longest run of it (and of the bets holding it alone); that spin is timed
// going in and coming back out, then the round is taken back whole.
void BM_BetsUndo(benchmark::State& state) {
    Bench b(state.range(0), state.range(1));
    const int pockets = b.game.wheel().pocketCount();
    std::vector<double> ns, updateNs, spinNs, spinUpdateNs;
    std::int64_t records = 0;
    for (auto _ : state) {
        int x = 0;
        for (int n = 1; n < pockets; ++n)
            if (b.stats->currentDelay(n) > b.stats->currentDelay(x))
                x = n;
        const std::int64_t runs = b.stats->longestRun(x) + 1;
        for (std::int64_t k = 0; k < runs; ++k)
            b.spin(x, untimed);
        const int y = (x + 1) % pockets;
        b.spin(y, [&](auto&& update) { timeWithFigures(b, update, spinNs, spinUpdateNs); });
        records += b.stats->longestRun(x) == runs;
        b.undo([&](auto&& takeBack) { timeWithFigures(b, takeBack, ns, updateNs, &state); });
        for (std::int64_t k = 0; k < runs; ++k)
            b.undo(untimed);
    }
    report(state, ns);
    state.counters["update_ns"] = percentile(updateNs, 0.5);
    state.counters["spin_ns"] = percentile(spinNs, 0.5);
    state.counters["spin_update_ns"] = percentile(spinUpdateNs, 0.5);
    state.counters["records_set"] = double(records) / double(ns.size());
}

void BM_BetsChances(benchmark::State& state) {
    Bench b(state.range(0), state.range(1));
    std::vector<double> ns;
    for (auto _ : state) {
        b.spin(b.pocket(b.rng), untimed);
        const auto start = Clock::now();
        double sum = 0;
        for (int bet = 0; bet < b.stats->layout().count; ++bet)
            for (vq::BetFigure f : {vq::BetFigure::CurrentDelay, vq::BetFigure::LongestDelay,
                                    vq::BetFigure::LongestRun})
                sum += b.stats->chance(bet, f).value_or(0);
        for (vq::BetFamily family : vq::BetFamilies)
            for (vq::BetFigure f : {vq::BetFigure::CurrentDelay, vq::BetFigure::LongestDelay,
                                    vq::BetFigure::LongestRun})
                sum += b.stats->familyExtreme(family, f).atMost;
        benchmark::DoNotOptimize(sum);
        const std::chrono::duration<double> took = Clock::now() - start;
        state.SetIterationTime(took.count());
        ns.push_back(took.count() * 1e9);
    }
    report(state, ns);
}

// What the core holds past its fixed arrays, per spin, and what the spins
// from 100,000 to 1,000,000 added per spin.
void BM_BetsMemory(benchmark::State& state) {
    for (auto _ : state) {
        Bench b(0, state.range(0));
        std::size_t at100k = 0;
        for (std::int64_t i = 1; i <= 1'000'000; ++i) {
            b.spin(b.pocket(b.rng), untimed);
            if (i == 1'000)
                state.counters["bytes_per_spin_1000"] = double(b.stats->bytesHeld()) / 1e3;
            if (i == 100'000) {
                at100k = b.stats->bytesHeld();
                state.counters["bytes_per_spin_100000"] = double(at100k) / 1e5;
            }
        }
        state.counters["bytes_per_spin_1000000"] = double(b.stats->bytesHeld()) / 1e6;
        state.counters["added_per_spin"] = double(b.stats->bytesHeld() - at100k) / 9e5;
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = vq::bench::takeSmoke(argc, argv);
    const std::vector<std::int64_t> histories =
        smoke ? std::vector<std::int64_t>{1000} : std::vector<std::int64_t>{1000, 100000, 1000000};
    const int actions = smoke ? 50 : 20000;
    for (auto [name, run] :
         {std::pair{"BM_BetsSpin", &BM_BetsSpin}, std::pair{"BM_BetsUndo", &BM_BetsUndo},
          std::pair{"BM_BetsChances", &BM_BetsChances}}) {
        auto* bench = benchmark::RegisterBenchmark(name, run);
        for (std::int64_t wheel : {0, 1})
            for (std::int64_t h : histories)
                bench->Args({h, wheel});
        bench->UseManualTime()->Iterations(run == &BM_BetsChances ? actions / 10 : actions);
        bench->Unit(benchmark::kNanosecond);
    }
    if (!smoke)
        benchmark::RegisterBenchmark("BM_BetsMemory", BM_BetsMemory)
            ->Arg(0)
            ->Arg(1)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return vq::bench::runRegistered(argc, argv) ? 0 : 1;
}
