// The whole program with a window beside it, as a player meets it:
//
//   BM_WheelSpin/<history>        one spin through ButtonBet with the full view,
//   BM_BetsWindowSpin/<history>   the maps window and the wheel (bets, systems)
//   BM_SystemsWindowSpin/<history> window on screen, everything the spin
//                                 changed painted before the clock stops
//
// The history before the timed spins goes through the same ButtonBet with the
// windows hidden. Each timed spin is one iteration with its own time; the
// median and the 99th percentile are the counters median_ms and p99_ms. The
// spins of the three histories are timed in interleaved rounds, so that the
// machine's slow spells do not favour one history over another (the method of
// bench_whole). Each window's programs go once its spins are timed.
//
//   build/bench/bench_windows            the full run
//   build/bench/bench_windows --smoke    short histories, few spins (CI)

#include "bench/program.h"
#include "bets/views/betswindow.h"
#include "systems/views/systemswindow.h"
#include "wheel/views/wheelwindow.h"

namespace {

using vq::bench::Program;

// The program with one more window, made before the game begins.
template <typename Window> struct WindowProgram : Program {
    std::unique_ptr<Window> window = std::make_unique<Window>(program);

    ~WindowProgram() override { window.reset(); }
    void showAll(bool money = false) override {
        window->show();
        Program::showAll(money);
    }
    void hideAll() override {
        window->hide();
        Program::hideAll();
    }
};

std::vector<std::int64_t> g_histories;

// The timed spins of every history, for one kind of window.
template <typename Window> struct Campaign {
    std::vector<std::unique_ptr<WindowProgram<Window>>> programs; // one per history
    std::vector<std::vector<double>> samples;                    // milliseconds, per history
    std::vector<double> spins;

    void run(std::size_t perHistory) {
        std::vector<Program*> all;
        for (std::int64_t h : g_histories) {
            programs.push_back(std::make_unique<WindowProgram<Window>>());
            programs.back()->grow(std::size_t(h));
            all.push_back(programs.back().get());
        }
        samples = vq::bench::timeInRounds(
            all, perHistory, [](Program& p) { p.showAll(); }, [](Program& p) { p.spin(); });
        for (auto& p : programs)
            spins.push_back(double(p->game.spinCount()));
        programs.clear(); // the next window's programs need the memory
    }
};

template <typename Window> void windowSpin(benchmark::State& state) {
    static Campaign<Window> campaign;
    if (campaign.samples.empty())
        campaign.run(std::size_t(state.max_iterations));
    const auto at = std::size_t(std::find(g_histories.begin(), g_histories.end(), state.range(0)) -
                                g_histories.begin());
    vq::bench::report(state, campaign.samples[at]);
    state.counters["spins"] = campaign.spins[at];
}

void BM_WheelSpin(benchmark::State& state) { windowSpin<vq::WheelWindow>(state); }
void BM_BetsWindowSpin(benchmark::State& state) { windowSpin<vq::BetsWindow>(state); }
void BM_SystemsWindowSpin(benchmark::State& state) { windowSpin<vq::SystemsWindow>(state); }

} // namespace

int main(int argc, char** argv) {
    const bool smoke = vq::bench::takeSmoke(argc, argv);
    QApplication app(argc, argv);

    g_histories = smoke ? std::vector<std::int64_t>{100, 1000}
                        : std::vector<std::int64_t>{1000, 100000, 1000000};
    for (auto [name, fn] : {std::pair{"BM_WheelSpin", &BM_WheelSpin},
                            std::pair{"BM_BetsWindowSpin", &BM_BetsWindowSpin},
                            std::pair{"BM_SystemsWindowSpin", &BM_SystemsWindowSpin}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        for (std::int64_t h : g_histories)
            b->Arg(h);
        b->UseManualTime()->Iterations(smoke ? 5 : 300)->Unit(benchmark::kMillisecond);
    }
    return vq::bench::runRegistered(argc, argv) ? 0 : 1;
}
