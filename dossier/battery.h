#pragma once
// The wheel dossier's battery: every test of a pool of one wheel's games, each
// with its statistic, its p-value and one plain sentence; the whole corrected
// for testing several things at once (Holm) with one verdict line; how many
// spins that verdict needs to find a pocket at 1 in 30 (by a simulation done
// beforehand, batterypower.h), and the chi-square test alone. Every figure
// describes the spins of the pool: nothing here says what to bet or what
// comes next, and no figure is about a number picked because it stood out
// unless its chance allows for the pick (the largest count's does).
//
// The tests, in their order:
//   chi-square over the numbers        wheel/fairness.h, from 5 per pocket
//   largest count                      largestcount.h, p "at most", from 1 spin
//   best arc of 3, 5, 7 or 9 pockets   arctest.h, simulated, from 1 spin
//   runs of red/black, even/odd, low/high   runstest.h, from 20 spins of each side
//   serial test on consecutive pairs   serialtest.h, from 7,000 pairs (8,000 on double zero)
// A test short of what it needs is reported with what it lacks and left out
// of the correction, so that it neither counts as a test nor dilutes the
// others. The level is 1 %, the chi-square test's in the wheel window.
//
// runBattery() takes long on a big pool (the simulation, the passes over the
// spins) and is meant for a worker thread: it touches nothing but the pool,
// which must not change while it runs, and reports through `progress` on the
// thread it runs on.

#include "dossier/arctest.h"
#include "dossier/largestcount.h"
#include "dossier/runstest.h"
#include "dossier/serialtest.h"
#include "jobs/progress.h"
#include "wheel/fairness.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vq {

class Pool;

enum class DossierTest : std::uint8_t {
    ChiSquare,
    LargestCount,
    BestArc,
    RunsColour,
    RunsParity,
    RunsHalves,
    Serial
};
inline constexpr int DossierTestCount = 7;

struct TestResult {
    DossierTest test = DossierTest::ChiSquare;
    QString name;         // "Largest count"
    bool ran = false;     // false: too little to go on, left out of the correction
    double statistic = 0; // X², the largest count, the best arc's hits, z, X²
    int degrees = 0;      // of the chi-square tests; 0 for the others
    double pValue = 1;
    bool pIsBound = false; // the p-value is an upper bound ("at most")
    double adjusted = 1;   // Holm's, over the tests that ran
    bool flagged = false;  // adjusted < level
    QString sentence;
    // What it found, in plain words, for the verdict: "the largest count:
    // 17 came 266 times in 2,100 spins; a fair wheel gives about 57".
    QString finding;
};

struct BatteryOptions {
    // Fair wheels simulated for the best arc. 20,000 keeps the 95 % interval
    // of a p-value near 1 % within about ±0.15 percentage points, and costs a
    // few hundredths of a second at any pool size.
    int simulations = 20000;
    // Fixed, so that the same pool gives the same dossier every time.
    std::uint64_t seed = 37;
    double level = FairnessLevel;
    // The bias the power figure is about, and the chance of finding it asked for.
    double pocketChance = 1.0 / 30;
    double power = 0.8;
    QLocale locale;
};

struct Battery {
    bool cancelled = false; // stopped by `progress`: nothing below is set
    int games = 0;
    std::int64_t spins = 0;

    // The wheel window's figures for the pool, on the pool's wheel.
    Wheel wheel;
    PerPocket<std::int64_t> hits{};
    std::array<std::int64_t, SectorCount> sectorHits{};
    PerPocket<std::int64_t> spinsSince{};
    std::vector<int> sleepers;

    // Each test's own figures, then all of them as rows in DossierTest order.
    Fairness chiSquare;
    LargestCount largest;
    ArcTest arcs;
    std::array<RunsTest, 3> runs{}; // colour, parity, halves
    SerialTest serial;
    std::array<TestResult, DossierTestCount> tests{};
    int testsRun = 0;
    bool flagged = false; // any test flagged after the correction
    QString verdict;

    // The verdict's chance of finding one pocket at options.pocketChance, from
    // the simulated table (batterypower.h) where it applies, else the
    // chi-square test's alone (batteryPowered false).
    bool batteryPowered = false;
    double powerNow = 0;          // with the pool's spins, "about" from the table
    std::int64_t spinsNeeded = 0; // for options.power
    std::int64_t moreSpins = 0;   // spinsNeeded − spins, 0 when the pool has them
    // The chi-square test alone, exactly (power.h).
    double chiSquarePowerNow = 0;
    std::int64_t chiSquareSpinsNeeded = 0;
    QString powerSentence;

    const TestResult& result(DossierTest t) const { return tests[std::size_t(t)]; }
};

// A pocket as the dossier names it: a number in the locale's digits, a zero
// past the numbers by its name ("00").
QString pocketText(Wheel wheel, int pocket, const QLocale& locale);

// `progress` is told the share of the work done now and then; once it is
// stopped, the run ends with a battery that says it was cancelled.
Battery runBattery(const Pool& pool, const BatteryOptions& options = {},
                   const Progress& progress = Progress());

} // namespace vq
