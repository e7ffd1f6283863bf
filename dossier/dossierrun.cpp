#include "dossier/dossierrun.h"

#include "dossier/pool.h"
#include "storage/gamefile.h"
#include "storage/gameheader.h"
#include "storage/gamelibrary.h"

#include <QThread>

#include <algorithm>
#include <thread>

namespace vq {

namespace {

// What a spin costs, in nanoseconds, as measured (bench/dossier_bench.cpp):
// read from a file through Qt SQL, and in the battery's pass; a simulated
// wheel of the best arc's test.
constexpr double ReadNs = 200, ScanNs = 4, WheelNs = 3000;

// Why the file read is no longer the game listed; empty when it is.
QString changedSince(const PoolSource& listed, const GameHeader& read) {
    if (GameLibrary::wheelKey(read.details.wheel) != GameLibrary::wheelKey(listed.wheel))
        return read.details.wheel.isEmpty()
                   ? QStringLiteral("it changed since it was listed: its wheel is not named now")
                   : QStringLiteral("it changed since it was listed: it is a game of “%1” now")
                         .arg(read.details.wheel);
    if (read.wheel.kind() != listed.kind)
        return QStringLiteral("it changed since it was listed: it is a game of another kind of "
                              "wheel now (%1)")
            .arg(Wheel::kindName(read.wheel.kind()));
    if (read.began != listed.began)
        return QStringLiteral("it changed since it was listed: it is a game begun at another time");
    if (qint64(listed.numbers.size()) < listed.spins)
        return QStringLiteral("it changed since it was listed: it holds fewer spins than listed");
    return {};
}

} // namespace

QString testingPhase() {
    return QStringLiteral("Running the tests…");
}

PoolOutcome poolAndTest(std::vector<PoolSource> games, const BatteryOptions& options,
                        const Progress& progress, int threads) {
    PoolOutcome out;
    qint64 toRead = 0, total = 0;
    for (const PoolSource& g : games) {
        total += g.path.isEmpty() ? qint64(g.numbers.size()) : g.spins;
        if (!g.path.isEmpty())
            toRead += g.spins;
    }
    if (threads <= 0)
        threads = std::clamp(QThread::idealThreadCount(), 1, 4);
    // The reading's share of the whole, from what each part is expected to
    // cost on the threads it has.
    const double reading = ReadNs * double(toRead) / threads;
    const double testing = ScanNs * double(total) + WheelNs * options.simulations;
    const double readShare = reading / std::max(1.0, reading + testing);
    const Progress reportRead = progress.part(0, readShare);

    // The files, each on whichever thread takes it next.
    std::vector<FileProblem> problems(games.size());
    std::atomic<std::size_t> next{0};
    std::atomic<qint64> read{0};
    auto readFiles = [&] {
        for (std::size_t i; (i = next++) < games.size() && !progress.stopped();) {
            PoolSource& g = games[i];
            if (g.path.isEmpty())
                continue;
            qint64 told = 0;
            GameHeader header;
            // The file's own progress, told as a share of it, counts
            // towards the spins of all the files.
            const Progress file = Progress::watched([&](int permille) {
                const qint64 done = g.spins * permille / 1000;
                read += done - told;
                told = done;
                reportRead.report(read, std::max<qint64>(1, toRead));
                if (progress.stopped())
                    file.stop();
            });
            problems[i] = GameFile::readNumbers(g.path, g.numbers, header, file);
            read += qint64(g.numbers.size()) - told;
            if (!problems[i]) {
                const QString changed = changedSince(g, header);
                if (!changed.isEmpty())
                    problems[i] = {FileProblem::Kind::Changed, changed};
            }
        }
    };
    const std::size_t files = std::size_t(std::count_if(
        games.begin(), games.end(), [](const PoolSource& g) { return !g.path.isEmpty(); }));
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < std::min<std::size_t>(std::size_t(threads), files); ++t)
        helpers.emplace_back(readFiles);
    readFiles();
    for (std::thread& t : helpers)
        t.join();
    if (progress.stopped()) {
        out.cancelled = true;
        return out;
    }

    Pool pool(Wheel(games.empty() ? WheelKind::SingleZero : games.front().kind));
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (progress.stopped()) {
            out.cancelled = true;
            return out;
        }
        if (!problems[i] && games[i].kind != pool.wheel().kind())
            problems[i] = {FileProblem::Kind::Changed,
                           QStringLiteral("it is a game of another kind of wheel (%1)")
                               .arg(Wheel::kindName(games[i].kind))};
        // A number no pocket of the wheel: the game is refused whole.
        if (!problems[i] && !pool.addGame(std::span<const std::uint8_t>(games[i].numbers)))
            problems[i] = {FileProblem::Kind::Damaged,
                           QStringLiteral("it holds a number that is no pocket of its wheel")};
        if (problems[i]) {
            out.leftOut.emplace_back(games[i].name, problems[i]);
            continue;
        }
        out.pooled.push_back(games[i].name);
        std::vector<std::uint8_t>().swap(games[i].numbers); // the pool has its own copy
    }

    progress.setPhase(testingPhase());
    out.battery = runBattery(pool, options, progress.part(readShare, 1));
    out.cancelled = out.battery.cancelled;
    return out;
}

} // namespace vq
