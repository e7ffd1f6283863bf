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

#include "bankroll/views/numericedit.h"
#include "charts/chartfactory.h"
#include "maps/views/tform3.h"
#include "shell/chartloader.h"
#include "shell/interaction.h"
#include "shell/tform2.h"
#include "tracking/game.h"
#include "tracking/views/speedbutton.h"
#include "wheel/views/wheelwindow.h"

#include <QAction>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace {

// The charts linked into the benchmark.
class LinkedCharts final : public vq::ChartSource {
public:
    vq::ChartPlugin* charts(QString*) override { return &m_factory; }

private:
    vq::ChartFactory m_factory;
};

// Never asked: the spins give their balance through the current-balance
// field, and the win/loss record stays off.
class NoQuestions final : public vq::SpinQuestions {
public:
    std::optional<QString> askBalance(const QString&) override { return {}; }
    void balanceNotValid() override {}
    bool askWon() override { return false; }
};

void settle() {
    // A chart's scene reports its changes on the next turn of the event loop,
    // and its view asks for the repaint on the one after.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

struct Program {
    vq::Game game;
    NoQuestions questions;
    vq::SystemClock clock;
    LinkedCharts charts;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<vq::WheelWindow> wheel;
    std::mt19937 rng{1};
    std::uniform_int_distribution<int> number{0, 36};
    std::normal_distribution<double> stake{0.0, 25.0};
    double balance = 1000;

    Program() {
        form2 = std::make_unique<TForm2>(game, questions, clock, charts);
        form3 = std::make_unique<TForm3>(game);
        form2->setMapsWindow(form3.get());
        wheel = std::make_unique<vq::WheelWindow>(game);
    }
    ~Program() {
        wheel.reset();
        form2->setMapsWindow(nullptr);
        form3.reset();
        form2.reset();
    }

    // One spin as the player records it: the balance typed, then the number.
    void spin() {
        balance += stake(rng);
        form2->RzNumericEdit2->setValue(balance);
        const int n = number(rng);
        form2->ButtonBet(n, form2->numberButtons[std::size_t(n)]);
    }

    void showAll() {
        if (form2->CompactView1->isChecked())
            form2->CompactView1->trigger(); // the full view
        form2->show();
        form3->show();
        wheel->show();
        settle();
    }
    void hideAll() {
        form2->hide();
        form3->hide();
        wheel->hide();
        settle();
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto i = std::size_t(p * double(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// The timed spins of every history, taken in rounds: each round times a few
// spins of each history in turn. Each history has its own program, grown with
// its windows hidden.
struct Campaign {
    std::vector<std::vector<double>> samples; // milliseconds, per history
    std::vector<double> spins;                // each program's spins at the end

    void run(const std::vector<std::int64_t>& histories, std::size_t perHistory) {
        std::vector<std::unique_ptr<Program>> programs;
        for (std::int64_t h : histories) {
            programs.push_back(std::make_unique<Program>());
            Program& p = *programs.back();
            while (p.game.spinCount() < std::size_t(h))
                p.spin();
        }
        samples.assign(histories.size(), {});
        const std::size_t rounds = std::min<std::size_t>(10, perHistory);
        const std::size_t perRound = (perHistory + rounds - 1) / rounds;
        for (std::size_t r = 0; r < rounds; ++r)
            for (std::size_t i = 0; i < programs.size(); ++i) {
                Program& p = *programs[i];
                p.showAll();
                // A first spin on screen builds whatever the windows build
                // lazily and catches up what they skipped while hidden.
                p.spin();
                settle();
                for (std::size_t k = 0; k < perRound && samples[i].size() < perHistory; ++k) {
                    const auto start = std::chrono::steady_clock::now();
                    p.spin();
                    settle();
                    const std::chrono::duration<double, std::milli> t =
                        std::chrono::steady_clock::now() - start;
                    samples[i].push_back(t.count());
                }
                p.hideAll();
            }
        for (const auto& p : programs)
            spins.push_back(double(p->game.spinCount()));
    }
};

std::vector<std::int64_t> g_histories;
Campaign g_campaign;

// Reports the campaign's spins of one history, one iteration each.
void BM_WheelSpin(benchmark::State& state) {
    if (g_campaign.samples.empty())
        g_campaign.run(g_histories, std::size_t(state.max_iterations));
    const auto at = std::size_t(std::find(g_histories.begin(), g_histories.end(), state.range(0)) -
                                g_histories.begin());
    const std::vector<double>& times = g_campaign.samples[at];
    std::size_t i = 0;
    for (auto _ : state)
        state.SetIterationTime(times[i++ % times.size()] / 1e3);
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
    state.counters["spins"] = g_campaign.spins[at];
}

} // namespace

int main(int argc, char** argv) {
    // Runs without a display unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bool smoke = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--smoke")
            smoke = true;
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    QApplication app(count, args.data());

    g_histories = smoke ? std::vector<std::int64_t>{100, 1000}
                        : std::vector<std::int64_t>{1000, 100000, 1000000};
    auto* b = benchmark::RegisterBenchmark("BM_WheelSpin", BM_WheelSpin);
    for (std::int64_t h : g_histories)
        b->Arg(h);
    b->UseManualTime()->Iterations(smoke ? 5 : 300)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
