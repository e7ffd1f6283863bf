#pragma once
// The work of one dossier, for a worker thread: the games of one wheel read
// from their files (the numbers alone, several files at once), the game on
// screen added from a copy of its numbers taken on the window's thread,
// pooled in the order they were played, and the whole battery of tests run
// on the pool. The game on screen is never touched from here, so a spin at
// the table never waits for the dossier.
//
// A file that cannot be read now (changed, damaged or gone since it was
// listed) is left out with its reason; the rest are pooled. The progress
// runs over both parts, shared by what each is expected to cost; a stop is
// obeyed within one piece of a file or one step of the battery.

#include "dossier/battery.h"
#include "storage/fileproblem.h"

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
    qint64 spins = 0; // expected, for the progress
};

struct PoolOutcome {
    bool cancelled = false;
    std::vector<QString> pooled; // names, in the order pooled
    std::vector<std::pair<QString, FileProblem>> leftOut;
    Battery battery;
};

// What the run is doing, for the window to say.
enum class PoolPhase : int { Reading, Testing };

// Shared by the window and the worker: the stop asked for, the share of the
// work done (in thousandths) and the phase.
struct WorkControl {
    std::atomic<bool> stop{false};
    std::atomic<int> permille{0};
    std::atomic<int> phase{int(PoolPhase::Reading)};
};

// `games` in the order they were played; files are read on up to `threads`
// threads (0: as many as the machine has cores, at most four).
PoolOutcome poolAndTest(std::vector<PoolSource> games, const BatteryOptions& options,
                        WorkControl& control, int threads = 0);

} // namespace vq
