// The whole program, as a player meets it:
//
//   BM_WholeSpin/<history>       one spin through ButtonBet with the full view
//                                and the maps window on screen, everything the
//                                spin changed painted before the clock stops
//   BM_WholeSpinMoney/<history>  the same with the money history over the charts
//   BM_Undo, BM_UndoMoney        one spin taken back (Ctrl+Z's action), the same views
//   BM_Redo, BM_RedoMoney        one spin put back, after the undos took them back
//   BM_HiddenSpin/<spins>        one spin with both windows hidden, as the
//                                histories above are built
//   BM_Memory                    resident bytes per spin after a long game with
//                                every view shown
//   BM_StartUp                   a fresh velquard process to its first painted
//                                window, against a bare Qt window
//   BM_StartUpWithGame/<spins>   a fresh velquard process given a game file of
//                                that many spins, to the first paint of the
//                                window showing the game
//
// The history before the timed spins goes through the same ButtonBet with the
// windows hidden. Each timed spin is one iteration with its own time; the
// median and the 99th percentile are the counters median_ms and p99_ms. The
// spins of the three histories are timed in interleaved rounds (Campaign), so
// that the machine's slow spells do not favour one history over another.
//
//   build/bench/bench_whole            the full run
//   build/bench/bench_whole --smoke    short histories, few spins (CI)

#include "bench/program.h"

#include "storage/gamefile.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace {

using vq::bench::percentile;
using vq::bench::Program;
using vq::bench::settle;

bool g_smoke = false;

// One program per history, grown with its windows hidden, shared by the
// campaigns below in the order they run: spins, then undos, then redos of
// what the undos took back.
std::vector<std::int64_t> g_histories;
std::vector<std::unique_ptr<Program>> g_programs;
std::vector<std::unique_ptr<Program>>& programs() {
    auto& all = g_programs;
    if (all.empty())
        for (std::int64_t h : g_histories) {
            all.push_back(std::make_unique<Program>());
            all.back()->grow(std::size_t(h));
        }
    return all;
}

enum class Action { Spin, Undo, Redo };

// The timed actions of every history, taken in rounds: each round times a few
// actions of each history in turn, so that a slow spell of the machine (it is
// shared) falls on every history alike rather than on whichever ran then.
struct Campaign {
    Action action = Action::Spin;
    bool money = false;
    std::vector<std::vector<double>> samples; // milliseconds, per history
    std::vector<double> spins;                // each program's spins at the end

    void act(Program& p) const {
        switch (action) {
        case Action::Spin:
            p.spin();
            break;
        case Action::Undo:
            p.form2->program().undoAction()->trigger();
            break;
        case Action::Redo:
            p.form2->program().redoAction()->trigger();
            break;
        }
    }

    void run(std::size_t perHistory) {
        std::vector<Program*> all;
        for (const auto& p : programs())
            all.push_back(p.get());
        samples = vq::bench::timeInRounds(
            all, perHistory, [this](Program& p) { p.showAll(money); },
            [this](Program& p) { act(p); });
        for (const auto& p : programs())
            spins.push_back(double(p->game.spinCount()));
    }
};

Campaign g_plain{Action::Spin, false, {}, {}};
Campaign g_money{Action::Spin, true, {}, {}};
Campaign g_undo{Action::Undo, false, {}, {}};
Campaign g_undoMoney{Action::Undo, true, {}, {}};
Campaign g_redo{Action::Redo, false, {}, {}};
Campaign g_redoMoney{Action::Redo, true, {}, {}};

// Reports the campaign's timed actions of one history, one iteration each.
void wholeSpin(benchmark::State& state, Campaign& campaign) {
    if (campaign.samples.empty())
        campaign.run(std::size_t(state.max_iterations));
    const auto at = std::size_t(std::find(g_histories.begin(), g_histories.end(), state.range(0)) -
                                g_histories.begin());
    vq::bench::report(state, campaign.samples[at]);
    state.counters["spins"] = campaign.spins[at];
}

// A spin with both windows hidden, the way the histories above are built:
// the mean over the given number of spins.
void BM_HiddenSpin(benchmark::State& state) {
    const auto spins = std::size_t(state.range(0));
    for (auto _ : state) {
        Program p;
        p.showAll(false); // made and shown once, as a player's windows are
        p.hideAll();
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < spins; ++i)
            p.spin();
        const std::chrono::duration<double> t = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(t.count());
        // Microseconds per spin, which is also seconds per million spins.
        state.counters["us_per_spin"] = t.count() * 1e6 / double(spins);
    }
}

void BM_WholeSpin(benchmark::State& state) { wholeSpin(state, g_plain); }
void BM_WholeSpinMoney(benchmark::State& state) { wholeSpin(state, g_money); }
void BM_Undo(benchmark::State& state) { wholeSpin(state, g_undo); }
void BM_UndoMoney(benchmark::State& state) { wholeSpin(state, g_undoMoney); }
void BM_Redo(benchmark::State& state) { wholeSpin(state, g_redo); }
void BM_RedoMoney(benchmark::State& state) { wholeSpin(state, g_redoMoney); }

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    statm >> total >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

void BM_Memory(benchmark::State& state) {
    const auto spins = std::size_t(state.range(0));
    for (auto _ : state) {
        auto p = std::make_unique<Program>();
        p->showAll(true);
        const std::size_t before = residentBytes(); // every window on screen
        p->hideAll();
        for (std::size_t i = 0; i < spins; ++i)
            p->spin();
        p->showAll(true);
        const std::size_t after = residentBytes();
        state.counters["bytes_per_spin"] = (double(after) - double(before)) / double(spins);
    }
}

// Folders of the benchmark's own for the programs' settings and data.
QTemporaryDir* g_home = nullptr;

// Milliseconds from the start of a process to the line it prints after its
// first paint.
double timeToFirstPaint(const QString& program, const QStringList& arguments = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELQUARD_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), g_home->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), g_home->filePath(QStringLiteral("data")));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    while (!process.canReadLine())
        if (!process.waitForReadyRead(30'000))
            return -1;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    process.waitForFinished(30'000);
    return ms;
}

void BM_StartUp(benchmark::State& state) {
    const int runs = g_smoke ? 3 : 41;
    std::vector<double> program, bare;
    for (auto _ : state) {
        for (int i = 0; i < runs; ++i) { // alternated, so both meet the same machine
            bare.push_back(timeToFirstPaint(QStringLiteral(VELQUARD_HELLO_EXE)));
            program.push_back(timeToFirstPaint(QStringLiteral(VELQUARD_EXE)));
        }
    }
    if (std::min(*std::min_element(program.begin(), program.end()),
                 *std::min_element(bare.begin(), bare.end())) < 0) {
        state.SkipWithError("a process did not report its first paint");
        return;
    }
    const double p = percentile(program, 0.5), b = percentile(bare, 0.5);
    state.counters["velquard_ms"] = p;
    state.counters["bare_ms"] = b;
    state.counters["startup_ratio"] = p / b;
}

// A game file of random spins, the program given it at its start.
void BM_StartUpWithGame(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    const QString path = g_home->filePath(QStringLiteral("start-%1.velquard").arg(count));
    {
        std::mt19937_64 rng(count);
        std::vector<vq::RecordedSpin> spins(count);
        double balance = 1000;
        for (vq::RecordedSpin& s : spins) {
            s.number = int(rng() % std::uint64_t(vq::Wheel().pocketCount()));
            balance += double(std::int64_t(rng() % 5001) - 2500) / 100;
            s.balance = balance;
            s.result = vq::PendingResult(rng() % 3);
            s.clicked = rng() % 2;
        }
        vq::GameHeader header;
        header.controls.winLossChecked = true;
        if (vq::GameFile::create(path, header, spins))
            qFatal("cannot write %s", qPrintable(path));
    }
    std::vector<double> times;
    for (auto _ : state)
        for (int i = 0; i < (g_smoke ? 1 : 7); ++i)
            times.push_back(timeToFirstPaint(QStringLiteral(VELQUARD_EXE), {path}));
    if (*std::min_element(times.begin(), times.end()) < 0) {
        state.SkipWithError("the program did not report its first paint");
        return;
    }
    state.counters["median_ms"] = percentile(times, 0.5);
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
}

} // namespace

int main(int argc, char** argv) {
    g_smoke = vq::bench::takeSmoke(argc, argv);
    QApplication app(argc, argv);

    const std::vector<std::int64_t> histories =
        g_smoke ? std::vector<std::int64_t>{100, 1000}
                : std::vector<std::int64_t>{1000, 100000, 1000000};
    g_histories = histories;
    const int spins = g_smoke ? 5 : 300;
    // Memory first, on a heap no other benchmark has used yet.
    benchmark::RegisterBenchmark("BM_Memory", BM_Memory)
        ->Arg(g_smoke ? 10000 : 1000000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (auto [name, fn] : {std::pair{"BM_WholeSpin", &BM_WholeSpin},
                            std::pair{"BM_WholeSpinMoney", &BM_WholeSpinMoney},
                            std::pair{"BM_Undo", &BM_Undo},
                            std::pair{"BM_UndoMoney", &BM_UndoMoney},
                            std::pair{"BM_Redo", &BM_Redo},
                            std::pair{"BM_RedoMoney", &BM_RedoMoney}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        for (std::int64_t h : histories)
            b->Arg(h);
        b->UseManualTime()->Iterations(spins)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_HiddenSpin", BM_HiddenSpin)
        ->Arg(g_smoke ? 1000 : 100000)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    QTemporaryDir home;
    if (!home.isValid())
        qFatal("no temporary folder");
    g_home = &home;
    benchmark::RegisterBenchmark("BM_StartUp", BM_StartUp)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_StartUpWithGame", BM_StartUpWithGame)
        ->Arg(g_smoke ? 1000 : 1'000'000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);

    const bool ran = vq::bench::runRegistered(argc, argv);
    g_programs.clear(); // the programs' windows go before the application does
    return ran ? 0 : 1;
}
