#pragma once
// The work of one dossier, for a worker thread: the games of one wheel read
// from their files (the numbers alone, several files at once), the game on
// screen added from a copy of its numbers taken on the window's thread,
// pooled in the order they were played, and the whole battery of tests run
// on the pool. The game on screen is never touched from here, so a spin at
// the table never waits for the dossier.
//
// A file that cannot be read now (damaged or gone since it was listed), or
// that is no longer the game it was listed as (another wheel, another kind
// of wheel, another beginning, fewer spins), is left out with its reason; the
// rest are pooled on the wheel of their kind. The progress
// runs over both parts, shared by what each is expected to cost, with the
// phase saying which; a stop is obeyed within one piece of a file or one
// step of the battery.

#include "dossier/battery.h"
#include "jobs/progress.h"
#include "storage/fileproblem.h"

#include <QDateTime>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace vq {

// One game of the pool: a file to read, or numbers already copied.
struct PoolSource {
    QString name; // as the window lists it
    QString path; // empty for a game given by its numbers
    std::vector<std::uint8_t> numbers;
    qint64 spins = 0; // as listed: the file must hold at least these
    // As listed, for a file: the wheel's name and when the game began. A
    // file that no longer says so is another game, left out.
    QString wheel;
    QDateTime began;
    // The kind of wheel as listed: the pool's, for every game of it.
    WheelKind kind = WheelKind::SingleZero;
};

struct PoolOutcome {
    bool cancelled = false;
    std::vector<QString> pooled; // names, in the order pooled
    std::vector<std::pair<QString, FileProblem>> leftOut;
    Battery battery;
};

// The phase the progress says once the games are read.
QString testingPhase();

// `games` in the order they were played, all of one kind of wheel (the
// first's: a game of another kind is left out); files are read on up to
// `threads` threads (0: as many as the machine has cores, at most four).
PoolOutcome poolAndTest(std::vector<PoolSource> games, const BatteryOptions& options,
                        const Progress& progress, int threads = 0);

} // namespace vq
