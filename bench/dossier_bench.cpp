// The wheel dossier: its statistics alone, and the work on game files the
// window does on a worker thread.
//
// BM_Battery/<games>/<spins per game>/<wheel>: the games are drawn once, on
// the wheel (0 single zero, 1 double zero), before the clock; each iteration
// pools them anew (copying every spin, as reading them would) and runs the
// battery with its default options. Counters:
//   pool_ms      pooling alone
//   battery_ms   the battery alone
//   max_gap_ms   the longest stretch between two progress reports, which is
//                how long a cancel may wait for the battery to notice it
//
// BM_ListFolder/<files>/<spins per file>: a folder of game files written
// before the clock, listed as the window lists it (vq::GameLibrary::list):
// each file's game row, details and count, no spin read. Counter: ms_per_file.
//
// BM_PoolAndBattery/<files>/<spins per file>/<wheel>: the files of one wheel
// (0 single zero, 1 double zero) read from disk (the numbers alone, on as many threads as the
// machine has cores), pooled and tested, simulation included (vq::poolAndTest), on a worker thread
// while this thread watches its progress every millisecond. Counters:
//   read_ms       until the reading ended and the tests began
//   max_gap_ms    the longest stretch without progress
//   cancel_ms     in a run stopped halfway through the reading, from the stop
//                 to the worker's return: how long Cancel waits
//
// BM_WindowPool/<files>/<spins per file>: the same through the dossier
// window itself (offscreen platform): "Pool and test" clicked until the
// figures are shown, with a timer on the window's thread every 5 ms.
// Counter: max_event_gap_ms, the longest the window's thread left the timer
// waiting, i.e. how long the window went without painting or answering.
//
// --smoke (for ctest) runs small folders once.

#include "bench/harness.h"
#include "dossier/battery.h"
#include "dossier/pool.h"
#include "dossier/dossierrun.h"
#include "program/clock.h"
#include "program/program.h"
#include "program/settings.h"
#include "dossier/views/dossierwindow.h"
#include "dossier/wheelsampler.h"
#include "storage/gamefile.h"
#include "storage/gamelibrary.h"
#include "storage/gamesession.h"
#include "tracking/game.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QSettings>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_Battery(benchmark::State& state) {
    const auto games = int(state.range(0));
    const auto spins = std::size_t(state.range(1));
    const vq::Wheel wheel(vq::WheelKind(state.range(2)));
    std::vector<std::vector<std::uint8_t>> played(static_cast<std::size_t>(games));
    vq::WheelSampler sampler(1, wheel);
    for (auto& g : played) {
        g.resize(spins);
        for (auto& n : g)
            n = std::uint8_t(sampler.pocket());
    }
    double poolMs = 0, batteryMs = 0, maxGap = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        vq::Pool pool(wheel);
        for (const auto& g : played)
            pool.addGame(g);
        poolMs += msSince(start);
        if (pool.spins() != std::int64_t(games) * std::int64_t(spins)) {
            state.SkipWithError("the pool refused a game");
            break;
        }

        const auto run = Clock::now();
        auto last = run;
        const auto battery = vq::runBattery(pool, {}, vq::Progress::watched([&](int) {
            const auto now = Clock::now();
            maxGap =
                std::max(maxGap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }));
        batteryMs += msSince(run);
        benchmark::DoNotOptimize(battery.verdict);
    }
    const auto n = double(state.iterations());
    state.counters["pool_ms"] = poolMs / n;
    state.counters["battery_ms"] = batteryMs / n;
    state.counters["max_gap_ms"] = maxGap;
    state.SetItemsProcessed(state.iterations() * std::int64_t(games) * std::int64_t(spins));
}

// Folders of game files, written once per shape and kept for the run.
QTemporaryDir* g_dir = nullptr;

QString folderOf(int files, int spins, vq::Wheel wheel = vq::Wheel()) {
    static std::map<std::tuple<int, int, int>, QString> made;
    const auto key = std::make_tuple(files, spins, int(wheel.kind()));
    if (const auto it = made.find(key); it != made.end())
        return it->second;
    const QString folder = g_dir->filePath(
        QStringLiteral("games-%1-%2-%3").arg(files).arg(spins).arg(int(wheel.kind())));
    QDir().mkpath(folder);
    vq::WheelSampler sampler(std::uint64_t(files) * 1000003u + std::uint64_t(spins), wheel);
    std::vector<vq::RecordedSpin> list(static_cast<std::size_t>(spins));
    for (int f = 0; f < files; ++f) {
        for (vq::RecordedSpin& s : list) {
            s.number = sampler.pocket();
            s.balance = 1000 + (s.number - 18);
        }
        vq::GameHeader h;
        h.wheel = wheel;
        h.began = QDateTime(QDate(2026, 1, 1), QTime(20, 0), QTimeZone::utc()).addDays(f);
        h.details = {QStringLiteral("Casino"),
                     QStringLiteral("Table %1").arg(f % 4),
                     QStringLiteral("Wheel 7"),
                     {}};
        if (const vq::FileProblem p = vq::GameFile::create(
                QDir(folder).filePath(
                    QStringLiteral("game-%1.velquard").arg(f, 3, 10, QChar(u'0'))),
                h, list))
            qFatal("%s", qPrintable(p.reason));
    }
    made[key] = folder;
    return folder;
}

void BM_ListFolder(benchmark::State& state) {
    const auto files = int(state.range(0));
    const QString folder = folderOf(files, int(state.range(1)));
    std::size_t listed = 0;
    double ms = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const vq::Listing l = vq::GameLibrary::list(folder);
        ms += msSince(start);
        listed = std::size_t(std::count_if(l.games.begin(), l.games.end(),
                                           [](const vq::LibraryGame& g) { return !g.problem; }));
    }
    if (listed != std::size_t(files))
        state.SkipWithError("not every file was listed as a game");
    state.counters["ms_per_file"] = ms / double(state.iterations()) / files;
}

std::vector<vq::PoolSource> sourcesOf(const QString& folder) {
    const vq::Listing l = vq::GameLibrary::list(folder);
    std::vector<vq::PoolSource> sources;
    for (const vq::LibraryGame& g : l.games)
        sources.push_back({g.name, g.path, {}, g.spins, g.details.wheel, g.began, g.wheel.kind()});
    return sources;
}

// Runs the work on a worker while this thread watches it every
// millisecond; with `stopAfterMs`, asks it to stop that long after its start.
struct Watched {
    vq::PoolOutcome out;
    double totalMs = 0, readMs = 0, maxGapMs = 0, cancelMs = 0;
};

Watched watch(const std::vector<vq::PoolSource>& sources, double stopAfterMs = -1) {
    Watched w;
    const vq::Progress control = vq::Progress::watched();
    const auto start = Clock::now();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        w.out = vq::poolAndTest(sources, {}, control);
        done = true;
    });
    int seen = -1;
    auto lastMove = start;
    auto stopped = start;
    bool reading = true;
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto now = Clock::now();
        const int permille = control.permille();
        if (permille != seen) {
            w.maxGapMs = std::max(w.maxGapMs, msBetween(lastMove, now));
            seen = permille;
            lastMove = now;
        }
        if (reading && control.phase() == vq::testingPhase()) {
            reading = false;
            w.readMs = msBetween(start, now);
        }
        if (stopAfterMs >= 0 && !control.stopped() && msBetween(start, now) >= stopAfterMs) {
            control.stop();
            stopped = now;
        }
    }
    worker.join();
    const auto end = Clock::now();
    w.totalMs = msBetween(start, end);
    w.maxGapMs = std::max(w.maxGapMs, msBetween(lastMove, end));
    if (control.stopped())
        w.cancelMs = msBetween(stopped, end);
    return w;
}

void BM_PoolAndBattery(benchmark::State& state) {
    const auto files = int(state.range(0));
    const auto spins = int(state.range(1));
    const vq::Wheel wheel(vq::WheelKind(state.range(2)));
    const std::vector<vq::PoolSource> sources = sourcesOf(folderOf(files, spins, wheel));
    double readMs = 0, maxGap = 0;
    for (auto _ : state) {
        const Watched w = watch(sources);
        if (w.out.cancelled || w.out.pooled.size() != std::size_t(files) ||
            w.out.battery.spins != std::int64_t(files) * spins) {
            state.SkipWithError("the pool is not every spin of every file");
            break;
        }
        readMs += w.readMs;
        maxGap = std::max(maxGap, w.maxGapMs);
        state.SetIterationTime(w.totalMs / 1000);
    }
    // Stopped while the files are read (they take most of the time).
    const Watched stopped = watch(sources, 100);
    state.counters["read_ms"] = readMs / double(std::max<std::int64_t>(1, state.iterations()));
    state.counters["max_gap_ms"] = maxGap;
    state.counters["cancel_ms"] = stopped.out.cancelled ? stopped.cancelMs : -1;
    state.SetItemsProcessed(state.iterations() * std::int64_t(files) * std::int64_t(spins));
}

void BM_WindowPool(benchmark::State& state) {
    const auto files = int(state.range(0));
    const auto spins = int(state.range(1));
    const QString folder = folderOf(files, spins);
    vq::SystemClock clock;
    vq::Program program(clock);
    // What it remembers (the folder listed) stays with the benchmark.
    program.settings().setStore(std::make_unique<QSettings>(
        g_dir->filePath(QStringLiteral("velquard.conf")), QSettings::IniFormat));
    vq::DossierWindow window(program);
    window.show();
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    window.listFolder(folder);
    while (window.isWorking())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    double maxGap = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&window, &vq::DossierWindow::workEnded, &loop, &QEventLoop::quit);
        QTimer tick;
        auto last = Clock::now();
        double gap = 0;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const auto now = Clock::now();
            gap = std::max(gap, msBetween(last, now));
            last = now;
        });
        tick.start(5);
        const auto start = Clock::now();
        window.findChild<QPushButton*>(QStringLiteral("PoolButton"))->click();
        loop.exec();
        state.SetIterationTime(msSince(start) / 1000);
        maxGap = std::max(maxGap, gap);
        if (!window.outcome() || window.outcome()->battery.spins != std::int64_t(files) * spins) {
            state.SkipWithError("the window's pool is not every spin of every file");
            break;
        }
    }
    state.counters["max_event_gap_ms"] = maxGap;
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = vq::bench::takeSmoke(argc, argv);
    QApplication app(argc, argv); // Qt SQL's driver and the window's platform
    QTemporaryDir dir;
    g_dir = &dir;

    auto* battery =
        benchmark::RegisterBenchmark("BM_Battery", BM_Battery)->Unit(benchmark::kMillisecond);
    auto* list =
        benchmark::RegisterBenchmark("BM_ListFolder", BM_ListFolder)->Unit(benchmark::kMillisecond);
    auto* pool = benchmark::RegisterBenchmark("BM_PoolAndBattery", BM_PoolAndBattery)
                     ->Unit(benchmark::kMillisecond)
                     ->UseManualTime();
    auto* window = benchmark::RegisterBenchmark("BM_WindowPool", BM_WindowPool)
                       ->Unit(benchmark::kMillisecond)
                       ->UseManualTime();
    if (smoke) {
        battery->Args({2, 5000, 0})->Args({2, 5000, 1})->Iterations(1);
        list->Args({20, 1000})->Iterations(1);
        pool->Args({4, 5000, 0})->Args({4, 5000, 1})->Iterations(1);
        window->Args({4, 5000})->Iterations(1);
    } else {
        for (int kind : {0, 1})
            battery->Args({1, 10000, kind})
                ->Args({10, 100000, kind})
                ->Args({100, 100000, kind})
                ->Iterations(5);
        list->Args({200, 3000})->Iterations(5);
        pool->Args({100, 100000, 0})->Args({100, 100000, 1})->Iterations(5);
        window->Args({100, 100000})->Iterations(3);
    }
    return vq::bench::runRegistered(argc, argv) ? 0 : 1;
}
