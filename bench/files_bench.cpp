// The game's files, as a player meets them:
//
//   BM_OpenGame/<spins>         "Open game…" of a file of that many spins, from
//                               the file to the main window in its full view
//                               with the maps window shown, painted
//   BM_Import/<numbers>         "Import spins…" of a list of that many numbers:
//                               the text read, the spins recorded, the views
//                               shown and painted
//   BM_UndoImport/<numbers>     Ctrl+Z after "Import spins…" of a list of that
//                               many numbers: the spins taken back, the views
//                               shown and painted (goal: 10,000,000 in ≤ 2 s)
//   BM_ImportToFile/<numbers>   "Import spins…" of that many numbers into a
//                               game with a file: time to the windows
//                               painted (screen_s), to the file holding them
//                               all (disk_s), and the highest resident memory
//                               meanwhile beyond the game's own growth, per
//                               number (peak_extra_bytes)
//   BM_ImportToCopy/<numbers>   "Import spins…" of that many numbers into a
//                               game without a file, kept in a recovery
//                               copy: from the windows painted, with only
//                               the event loop running, to the copy holding
//                               every spin (behind_s; the promise: about a
//                               second at most)
//   BM_WholeSpinFile/<history>/<wheel>  one spin through ButtonBet with a
//                               game file open (its writer queueing, its
//                               thread committing), full view and maps window
//                               on screen, painted; as BM_WholeSpin of
//                               whole_bench.cpp; at a single-zero (wheel 0)
//                               or a double-zero table (wheel 1)
//   BM_WholeSpinNoFile/<history>/<wheel> the same spins without a file, timed
//                               in the same rounds, for comparison
//
// Opening and importing are timed a few times each, on fresh windows; the
// counters are the median and the longest (median_s, max_s), and for
// opening also the part spent reading the file alone (read_s). The spins are
// timed as in whole_bench.cpp: the histories' spins in interleaved rounds,
// each spin one iteration, with the median and the 99th percentile as
// median_ms and p99_ms; in_file is the spins the file held after a last flush.
//
//   build/bench/bench_files            the full run
//   build/bench/bench_files --smoke    small files, short histories, few spins (CI)

#include "bench/program.h"
#include "program/dialogs.h"
#include "storage/gamefile.h"
#include "storage/gamewriter.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using vq::bench::percentile;
using vq::bench::settle;

// Any message would be a failure of the benchmark.
class NoDialogs final : public vq::Dialogs {
public:
    QString fileName(Purpose) override { return {}; }
    void problem(const QString&, const QString& text) override {
        qFatal("%s", qPrintable(text));
    }
    bool confirm(const QString&, const QString&) override { return true; }
    SaveFirst askUnsaved(const QString&, const QString&) override { return SaveFirst::Discard; }
    bool editDetails(vq::GameDetails&, vq::Wheel&, bool) override { return false; }
    QString folder(const QString&) override { return {}; }
    UnsavedChoice chooseUnsaved(const QStringList&) override { return {}; }
};

// The program whose dialogs are never opened.
struct Program : vq::bench::Program {
    NoDialogs dialogs;
    explicit Program(vq::Wheel wheel = vq::Wheel()) : vq::bench::Program(wheel) {
        program.setDialogs(&dialogs);
    }
};

bool g_smoke = false;
QTemporaryDir* g_dir = nullptr;

double seconds(std::chrono::steady_clock::time_point since) {
    return vq::bench::secondsSince(since);
}

// A game file of `spins` random spins: balances, wins and losses, clicks.
QString makeGameFile(std::size_t spins) {
    const QString path = g_dir->filePath(QStringLiteral("open-%1.velquard").arg(spins));
    if (QFile::exists(path))
        return path;
    std::mt19937_64 rng(spins);
    std::vector<vq::RecordedSpin> all(spins);
    double balance = 1000;
    for (vq::RecordedSpin& s : all) {
        s.number = int(rng() % std::uint64_t(vq::Wheel().pocketCount()));
        balance += double(std::int64_t(rng() % 5001) - 2500) / 100;
        s.balance = balance;
        s.result = vq::PendingResult(rng() % 3);
        s.clicked = rng() % 2;
    }
    vq::GameHeader header;
    header.controls.winLossChecked = true;
    if (vq::GameFile::create(path, header, all))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void BM_OpenGame(benchmark::State& state) {
    const QString path = makeGameFile(std::size_t(state.range(0)));
    std::vector<double> times, reads;
    for (auto _ : state) {
        {
            vq::Game g;
            vq::GameHeader h;
            const auto start = std::chrono::steady_clock::now();
            if (vq::GameFile::read(path, g, h))
                qFatal("cannot read %s", qPrintable(path));
            reads.push_back(seconds(start));
        }
        Program p;
        p.showAll();
        const auto start = std::chrono::steady_clock::now();
        if (!p.form2->program().openGameFile(path))
            qFatal("cannot open %s", qPrintable(path));
        settle();
        times.push_back(seconds(start));
        state.SetIterationTime(times.back());
        if (p.game.spinCount() != std::size_t(state.range(0)))
            qFatal("opened %zu spins", p.game.spinCount());
    }
    state.counters["median_s"] = percentile(times, 0.5);
    state.counters["max_s"] = *std::max_element(times.begin(), times.end());
    state.counters["read_s"] = percentile(reads, 0.5);
}

// A list of `count` numbers, ten a line, separated by a comma and a space.
QString listOf(std::size_t count) {
    const QString path = g_dir->filePath(QStringLiteral("import-%1.txt").arg(count));
    if (QFile::exists(path))
        return path;
    std::mt19937 rng(7);
    QByteArray text;
    for (std::size_t i = 0; i < count; ++i) {
        text += QByteArray::number(int(rng() % std::uint64_t(vq::Wheel().pocketCount())));
        text += (i % 10 == 9) ? "\n" : ", ";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// "Import spins…" of the list at `path`, its windows painted after.
void importList(Program& p, const QString& path) {
    if (!p.form2->program().importSpinsFile(path))
        qFatal("cannot import %s", qPrintable(path));
    settle();
}

void setTimes(benchmark::State& state, const std::vector<double>& times) {
    state.counters["median_s"] = percentile(times, 0.5);
    state.counters["max_s"] = *std::max_element(times.begin(), times.end());
}

void BM_Import(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    const QString path = listOf(count);
    std::vector<double> times;
    for (auto _ : state) {
        Program p;
        p.showAll();
        const auto start = std::chrono::steady_clock::now();
        importList(p, path);
        times.push_back(seconds(start));
        state.SetIterationTime(times.back());
        if (p.game.spinCount() != count)
            qFatal("imported %zu spins", p.game.spinCount());
    }
    setTimes(state, times);
}

void BM_UndoImport(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    const QString path = listOf(count);
    std::vector<double> times;
    for (auto _ : state) {
        Program p;
        p.showAll();
        p.spin(); // the spin before the import stays
        importList(p, path);
        const auto start = std::chrono::steady_clock::now();
        p.form2->program().undoAction()->trigger();
        settle();
        times.push_back(seconds(start));
        state.SetIterationTime(times.back());
        if (p.game.spinCount() != 1)
            qFatal("%zu spins left", p.game.spinCount());
    }
    setTimes(state, times);
}

// The process's resident memory now and at its highest since the highest
// was last reset, in bytes (Linux: /proc/self/status).
std::pair<double, double> residentMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    double now = 0, high = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> f = line.simplified().split(' ');
            if (f.size() >= 2 && f[0] == "VmRSS:")
                now = f[1].toDouble() * 1024;
            if (f.size() >= 2 && f[0] == "VmHWM:")
                high = f[1].toDouble() * 1024;
        }
    return {now, high};
}

void resetHighestMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_ImportToFile(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    const QString list = g_dir->filePath(QStringLiteral("import-file-%1.txt").arg(count));
    {
        std::mt19937 rng(11);
        QFile file(list);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(list));
        QByteArray text;
        for (std::size_t i = 0; i < count; ++i) {
            text += QByteArray::number(int(rng() % std::uint64_t(vq::Wheel().pocketCount())));
            text += (i % 10 == 9) ? "\n" : ", ";
            if (text.size() > (1 << 20)) {
                file.write(text);
                text.clear();
            }
        }
        file.write(text);
    }
    for (auto _ : state) {
        Program p;
        p.showAll();
        p.grow(10);
        const QString game = g_dir->filePath(QStringLiteral("import-into-%1.velquard").arg(count));
        QFile::remove(game);
        if (!p.form2->program().saveGameAsFile(game))
            qFatal("cannot save %s", qPrintable(game));
        p.form2->program().gameWriter()->flush();
        const double before = residentMemory().first;
        resetHighestMemory();
        const auto start = std::chrono::steady_clock::now();
        if (!p.form2->program().importSpinsFile(list))
            qFatal("cannot import %s", qPrintable(list));
        settle();
        const double screen = seconds(start);
        p.form2->program().gameWriter()->flush();
        const double disk = seconds(start);
        const auto [after, high] = residentMemory();
        state.SetIterationTime(screen);
        state.counters["screen_s"] = screen;
        state.counters["disk_s"] = disk;
        state.counters["game_bytes"] = (after - before) / double(count);
        state.counters["peak_extra_bytes"] = (high - after) / double(count);
        if (p.game.spinCount() != count + 10)
            qFatal("imported %zu spins", p.game.spinCount());
    }
}

void BM_ImportToCopy(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    std::vector<vq::RecordedSpin> spins(count);
    std::mt19937 rng(13);
    for (vq::RecordedSpin& s : spins)
        s.number = int(rng() % 37);
    for (auto _ : state) {
        QTemporaryDir folder;
        Program p;
        p.showAll();
        p.form2->program().session().setRecoveryFolder(folder.path());
        p.grow(3);
        settle();
        vq::GameWriter* copy = p.form2->program().session().recoveryWriter();
        if (!copy)
            qFatal("no recovery copy");
        copy->flush();
        p.game.importSpins(spins);
        settle();
        const auto start = std::chrono::steady_clock::now();
        for (qint64 held = 0; held != qint64(count + 3);) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            vq::GameHeader header;
            vq::GameFile::readSummary(copy->path(), header, held);
            if (seconds(start) > 60)
                qFatal("the copy holds %lld spins after a minute", static_cast<long long>(held));
        }
        const double behind = seconds(start);
        state.SetIterationTime(behind);
        state.counters["behind_s"] = behind;
    }
}

// One program with a file and one without per history and wheel, grown hidden.
struct SpinCase {
    std::int64_t history = 0;
    std::int64_t wheel = 0; // 0 single zero, 1 double zero
    friend bool operator==(const SpinCase&, const SpinCase&) = default;
};
std::vector<SpinCase> g_cases;
struct Pair {
    std::unique_ptr<Program> withFile, without;
};
std::vector<Pair> g_pairs;
std::vector<Pair>& programs() {
    auto& all = g_pairs;
    if (all.empty())
        for (const SpinCase& c : g_cases) {
            const vq::Wheel wheel(c.wheel == 0 ? vq::WheelKind::SingleZero
                                               : vq::WheelKind::DoubleZero);
            Pair pair{std::make_unique<Program>(wheel), std::make_unique<Program>(wheel)};
            for (Program* p : {pair.withFile.get(), pair.without.get()})
                p->grow(std::size_t(c.history));
            const QString path =
                g_dir->filePath(QStringLiteral("spins-%1-%2.velquard").arg(c.history).arg(c.wheel));
            pair.withFile->form2->program().saveGameAsFile(path);
            pair.withFile->form2->program().gameWriter()->flush();
            all.push_back(std::move(pair));
        }
    return all;
}

struct Campaign {
    std::vector<std::vector<double>> withFile, without; // ms, per history
    std::vector<double> inFile;

    void run(std::size_t perHistory) {
        std::vector<vq::bench::Program*> all;
        for (Pair& pair : programs()) {
            all.push_back(pair.withFile.get());
            all.push_back(pair.without.get());
        }
        const auto samples = vq::bench::timeInRounds(
            all, perHistory, [](vq::bench::Program& p) { p.showAll(); },
            [](vq::bench::Program& p) { p.spin(); });
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            withFile.push_back(samples[i]);
            without.push_back(samples[i + 1]);
        }
        for (Pair& pair : programs()) {
            vq::GameWriter* w = pair.withFile->form2->program().gameWriter();
            if (!w)
                qFatal("the game file was dropped");
            w->flush();
            vq::Game g;
            vq::GameHeader h;
            if (vq::GameFile::read(w->path(), g, h))
                qFatal("cannot read %s", qPrintable(w->path()));
            if (g.spinCount() != pair.withFile->game.spinCount())
                qFatal("the file holds %zu spins of %zu", g.spinCount(),
                       pair.withFile->game.spinCount());
            inFile.push_back(double(g.spinCount()));
        }
    }
};

Campaign g_campaign;

void wholeSpin(benchmark::State& state, bool file) {
    if (g_campaign.withFile.empty())
        g_campaign.run(std::size_t(state.max_iterations));
    const SpinCase here{state.range(0), state.range(1)};
    const auto at = std::size_t(std::find(g_cases.begin(), g_cases.end(), here) - g_cases.begin());
    vq::bench::report(state, file ? g_campaign.withFile[at] : g_campaign.without[at]);
    if (file)
        state.counters["in_file"] = g_campaign.inFile[at];
}

void BM_WholeSpinFile(benchmark::State& state) { wholeSpin(state, true); }
void BM_WholeSpinNoFile(benchmark::State& state) { wholeSpin(state, false); }

} // namespace

int main(int argc, char** argv) {
    g_smoke = vq::bench::takeSmoke(argc, argv);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    g_dir = &dir;

    const std::int64_t big = g_smoke ? 2000 : 1'000'000;
    const int timings = g_smoke ? 1 : 5;
    benchmark::RegisterBenchmark("BM_OpenGame", BM_OpenGame)
        ->Arg(big)
        ->Iterations(timings)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Import", BM_Import)
        ->Arg(big)
        ->Iterations(timings)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_UndoImport", BM_UndoImport)
        ->Arg(g_smoke ? 20'000 : 10'000'000)
        ->Iterations(g_smoke ? 1 : 3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ImportToFile", BM_ImportToFile)
        ->Arg(g_smoke ? 20'000 : 10'000'000)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ImportToCopy", BM_ImportToCopy)
        ->Arg(g_smoke ? 20'000 : 3'000'000)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (std::int64_t h : g_smoke ? std::vector<std::int64_t>{100, 1000}
                                  : std::vector<std::int64_t>{1000, 100000, 1000000})
        for (std::int64_t wheel : {0, 1})
            g_cases.push_back({h, wheel});
    const int spins = g_smoke ? 5 : 300;
    for (auto [name, fn] : {std::pair{"BM_WholeSpinFile", &BM_WholeSpinFile},
                            std::pair{"BM_WholeSpinNoFile", &BM_WholeSpinNoFile}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn);
        for (const SpinCase& c : g_cases)
            b->Args({c.history, c.wheel});
        b->UseManualTime()->Iterations(spins)->Unit(benchmark::kMillisecond);
    }

    const bool ran = vq::bench::runRegistered(argc, argv);
    g_pairs.clear(); // the programs' windows go before the application does
    return ran ? 0 : 1;
}
