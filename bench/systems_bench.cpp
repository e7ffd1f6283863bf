// The systems window's work, on the plain core:
//
//   BM_SystemExact/<system>      the exact figures of one system, bankroll
//                                1,000 units and 10,000 spins at most, on one
//                                core; counters: solved (1) or too large (0,
//                                the time is then what the solver took to
//                                find out), the cells and rows carried through
//                                the spins, the progression states met
//   BM_SystemSimulate/<system>/<threads>
//                                the seeded simulation on one and two
//                                threads; spins_per_s counts the spins played
//                                per second of wall-clock time, per_core_s
//                                the same per thread
//
// Each of the reference row, the flat unit on red and (simulated) the long
// flat sessions is also run at the other wheels and rules, its name ending
// in _partage, _prison (single zero, la partage or en prison) or _double
// (double zero): what a rule costs the solver (half units, held stakes) and
// a simulated spin.
//
//   build/bench/bench_systems            the full run
//   build/bench/bench_systems --smoke    one solve, a short simulation (CI)

#include "bench/harness.h"
#include "systems/exactsolver.h"
#include "systems/simulator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using vq::BetKind;
using vq::ProgressionKind;
using vq::System;
using vq::Wheel;

struct Named {
    std::string name;
    System system;
};

// The wheels and rules besides the default, by the suffix of their names.
const std::pair<const char*, Wheel> OtherWheels[] = {
    {"_partage", Wheel(vq::WheelKind::SingleZero, vq::ZeroRule::LaPartage)},
    {"_prison", Wheel(vq::WheelKind::SingleZero, vq::ZeroRule::EnPrison)},
    {"_double", Wheel(vq::WheelKind::DoubleZero)}};

// `n` and the same system at each other wheel and rule.
void addWheels(std::vector<Named>& out, const Named& n) {
    out.push_back(n);
    for (const auto& [suffix, wheel] : OtherWheels) {
        Named other = n;
        other.name += suffix;
        other.system.wheel = wheel;
        out.push_back(other);
    }
}

System make(ProgressionKind k, BetKind bet, std::int64_t goal) {
    System s;
    s.progression = k;
    s.bet = bet;
    s.bankroll = 1000;
    s.tableMaximum = 1000;
    s.goal = goal;
    s.spins = 10'000;
    return s;
}

// Every progression at a bankroll of 1,000 units and 10,000 spins, with the
// goal +100 and with none; the reference row of the window's defaults.
std::vector<Named> exactSystems(bool smoke) {
    System reference = make(ProgressionKind::Martingale, BetKind::EvenChance, 100);
    reference.bankroll = 255;
    reference.tableMaximum = 128;
    if (smoke)
        return {{"reference", reference}};
    std::vector<Named> out;
    addWheels(out, {"reference", reference});
    const char* names[] = {"flat",      "martingale", "dalembert",
                           "fibonacci", "labouchere", "oscarsgrind"};
    for (int k = 0; k < vq::ProgressionCount; ++k) {
        out.push_back({std::string(names[k]) + "_red_goal100",
                       make(ProgressionKind(k), BetKind::EvenChance, 100)});
        const Named nogoal{std::string(names[k]) + "_red_nogoal",
                           make(ProgressionKind(k), BetKind::EvenChance, 0)};
        if (ProgressionKind(k) == ProgressionKind::Flat)
            addWheels(out, nogoal);
        else
            out.push_back(nogoal);
    }
    out.push_back({"flat_number_goal100", make(ProgressionKind::Flat, BetKind::Straight, 100)});
    out.push_back({"flat_number_nogoal", make(ProgressionKind::Flat, BetKind::Straight, 0)});
    out.push_back({"martingale_dozen_goal100",
                   make(ProgressionKind::Martingale, BetKind::DozenOrColumn, 100)});
    System five = make(ProgressionKind::Martingale, BetKind::FiveNumber, 100);
    five.wheel = Wheel(vq::WheelKind::DoubleZero);
    out.push_back({"martingale_five_goal100_double", five});
    return out;
}

void exact(benchmark::State& state, const System& system) {
    vq::ExactSolver::Outcome o;
    for (auto _ : state) {
        o = vq::ExactSolver::solve(system);
        benchmark::DoNotOptimize(o.figures.meanResult);
    }
    state.counters["solved"] = o.status == vq::ExactSolver::Status::Solved ? 1 : 0;
    state.counters["cells"] = double(o.cellSteps);
    state.counters["rows"] = double(o.rowSteps);
    state.counters["states"] = double(o.states);
    state.counters["spins"] = double(o.spinsSolved);
}

// Long flat sessions (a spin costs least), the reference row's short
// Martingale sessions (a game costs most), and the two progressions with
// the most state to carry.
std::vector<Named> simulatedSystems(bool smoke) {
    System flat = make(ProgressionKind::Flat, BetKind::EvenChance, 0);
    flat.spins = 1000;
    if (smoke)
        return {{"flat", flat}};
    System reference = make(ProgressionKind::Martingale, BetKind::EvenChance, 100);
    reference.bankroll = 255;
    reference.tableMaximum = 128;
    std::vector<Named> out;
    addWheels(out, {"flat", flat});
    addWheels(out, {"reference", reference});
    out.push_back({"labouchere", make(ProgressionKind::Labouchere, BetKind::EvenChance, 100)});
    out.push_back({"oscarsgrind", make(ProgressionKind::OscarsGrind, BetKind::EvenChance, 100)});
    return out;
}

void simulate(benchmark::State& state, const System& system, std::int64_t games, int threads) {
    std::int64_t spins = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const vq::Simulator::Outcome o = vq::Simulator::simulate(system, games, seed++, threads);
        spins += o.spins;
        benchmark::DoNotOptimize(o.figures.meanResult);
    }
    state.counters["spins_per_s"] = benchmark::Counter(double(spins), benchmark::Counter::kIsRate);
    state.counters["per_core_s"] =
        benchmark::Counter(double(spins) / threads, benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = vq::bench::takeSmoke(argc, argv);
    for (const Named& n : exactSystems(smoke))
        benchmark::RegisterBenchmark(("BM_SystemExact/" + n.name).c_str(), exact, n.system)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    const std::int64_t games = smoke ? vq::Simulator::ChunkGames : 16 * vq::Simulator::ChunkGames;
    for (const Named& n : simulatedSystems(smoke))
        for (int threads : {1, 2})
            benchmark::RegisterBenchmark(
                ("BM_SystemSimulate/" + n.name + "/" + std::to_string(threads)).c_str(), simulate,
                n.system, games, threads)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
    return vq::bench::runRegistered(argc, argv) ? 0 : 1;
}
