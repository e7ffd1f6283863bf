// The whole program with the wheel window, as a player meets it:
//
//   BM_WheelSpin/<history>   one spin through ButtonBet with the full view, the
//                            maps window and the wheel window on screen,
//                            everything the spin changed painted before the
//                            clock stops
//
// The history before the timed spins goes through the same ButtonBet with the
// windows hidden. Each timed spin is one iteration with its own time; the
// median and the 99th percentile are the counters median_ms and p99_ms. The
// spins of the three histories are timed in interleaved rounds, so that the
// machine's slow spells do not favour one history over another (the method of
// bench_whole).
//
//   build/bench/bench_wheel            the full run
//   build/bench/bench_wheel --smoke    short histories, few spins (CI)

#include "bench/program.h"
#include "wheel/views/wheelwindow.h"

namespace {

using vq::bench::Program;

// The program with the wheel window too, made before the game begins.
struct WheelProgram : Program {
    std::unique_ptr<vq::WheelWindow> wheel = std::make_unique<vq::WheelWindow>(game);

    ~WheelProgram() override { wheel.reset(); }
    void showAll(bool money = false) override {
        wheel->show();
        Program::showAll(money);
    }
    void hideAll() override {
        wheel->hide();
        Program::hideAll();
    }
};

std::vector<std::int64_t> g_histories;
std::vector<std::unique_ptr<WheelProgram>> g_programs; // one per history
std::vector<std::vector<double>> g_samples;            // milliseconds, per history

// Reports the timed spins of one history, one iteration each.
void BM_WheelSpin(benchmark::State& state) {
    if (g_samples.empty()) {
        std::vector<Program*> all;
        for (std::int64_t h : g_histories) {
            g_programs.push_back(std::make_unique<WheelProgram>());
            g_programs.back()->grow(std::size_t(h));
            all.push_back(g_programs.back().get());
        }
        g_samples = vq::bench::timeInRounds(
            all, std::size_t(state.max_iterations), [](Program& p) { p.showAll(); },
            [](Program& p) { p.spin(); });
    }
    const auto at = std::size_t(std::find(g_histories.begin(), g_histories.end(), state.range(0)) -
                                g_histories.begin());
    vq::bench::report(state, g_samples[at]);
    state.counters["spins"] = double(g_programs[at]->game.spinCount());
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = vq::bench::takeSmoke(argc, argv);
    QApplication app(argc, argv);

    g_histories = smoke ? std::vector<std::int64_t>{100, 1000}
                        : std::vector<std::int64_t>{1000, 100000, 1000000};
    auto* b = benchmark::RegisterBenchmark("BM_WheelSpin", BM_WheelSpin);
    for (std::int64_t h : g_histories)
        b->Arg(h);
    b->UseManualTime()->Iterations(smoke ? 5 : 300)->Unit(benchmark::kMillisecond);

    const bool ran = vq::bench::runRegistered(argc, argv);
    g_programs.clear(); // the programs' windows go before the application does
    return ran ? 0 : 1;
}
