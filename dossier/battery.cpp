/*
 * Builds a pool's dossier in a fixed order of steps. runBattery first copies the pool's figures.
 * It then runs the chi-square and largest-count tests from the counts. Next comes one pass per
 * game, which feeds the three runs tests and the pair table for the serial test, and after that
 * the simulated best-arc test. Progress is shared between the scan and the simulation by their
 * measured costs, and a stop at any check replaces everything with an empty, cancelled battery.
 * Only then do the row builders turn each test's figures into a row in DossierTest order; they
 * read nothing but the battery, so they must run after every test. Last, correct() applies Holm's
 * correction over the rows that ran and writes the verdict, and powerFigures() says how many spins
 * that verdict needs.
 */
#include "dossier/battery.h"
#include "dossier/batterypower.h"
#include "dossier/holm.h"
#include "dossier/pool.h"
#include "dossier/power.h"
#include "text/figuretext.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// This order must match b.runs and RunsColour, RunsParity, RunsHalves, because runsRow turns index
// i into the test RunsColour + i; reordering would put a family's figures under another family's
// row.
constexpr std::array<Family, 3> RunsFamilies{Family::Colour, Family::Parity, Family::Halves};

// An even-money pair as a player names it, and how many spins of each side.
struct Sides {
    QString first, second;
    std::int64_t firstSpins = 0, secondSpins = 0;
};

// Returns the sides in the order a player names them, with each side's spin count. Side 1 is red,
// so for colour "red" takes r.second and "black" takes r.first. For parity and halves the named
// order already matches, so the counts go as they are. The default branch serves halves.
Sides sidesOf(const RunsTest& r) {
    // categoryOf() numbers red, odd and high as side 1.
    switch (r.family) {
    case Family::Colour:
        return {u"red"_s, u"black"_s, r.second, r.first};
    case Family::Parity:
        return {u"even"_s, u"odd"_s, r.first, r.second};
    default:
        // The low and high labels carry their ranges from the first and last of Wheel::lows() and
        // Wheel::highs().
        return {u"low (%1 to %2)"_s.arg(Wheel::lows().first()).arg(Wheel::lows().last()),
                u"high (%1 to %2)"_s.arg(Wheel::highs().first()).arg(Wheel::highs().last()),
                r.first, r.second};
    }
}

// Joins the pockets in the order given, each named as pocketText names it; an empty list gives an
// empty string.
QString numberList(Wheel wheel, const std::vector<int>& numbers, const QLocale& l) {
    QStringList parts;
    for (int n : numbers)
        parts << pocketText(wheel, n, l);
    return parts.join(u", "_s);
}

// Progress over the stages of the run: each stage fills its slice of the whole.
class Stages {
public:
    // Splits progress by weight: the scan gets 0 to s/(s + m) and the simulation gets the rest.
    // For example, 10,000 spins give a scan weight of 40,000 and 20,000 simulations a weight of
    // 60,000,000, so the scan fills only about 0.07 % of the bar.
    Stages(const Progress& progress, double scanWeight, double simulationWeight)
        : m_scan(progress.part(0, scanWeight / (scanWeight + simulationWeight))),
          m_simulation(progress.part(scanWeight / (scanWeight + simulationWeight), 1)) {}
    // Each reports a share within its own slice and returns false once progress is stopped, so a
    // single call both reports and checks for a stop.
    bool scanned(double share) const { return tell(m_scan, share); }
    bool simulated(double share) const { return tell(m_simulation, share); }
    const Progress& simulation() const { return m_simulation; }

private:
    // Reports first and checks afterwards, so the last share is shown even on the call that finds
    // the stop.
    static bool tell(const Progress& p, double share) {
        p.report(share);
        return !p.stopped();
    }
    Progress m_scan;
    Progress m_simulation;
};

// When fairness says there are too few spins, ran is false: the row stays out of Holm's
// correction, and its sentence gives the minimum spins and the pool's count instead of a p-value.
void chiSquareRow(Battery& b, const QLocale& l) {
    TestResult& t = b.tests[std::size_t(DossierTest::ChiSquare)];
    t.name = u"Chi-square over the %1 numbers"_s.arg(b.wheel.pocketCount());
    t.statistic = b.chiSquare.statistic;
    t.degrees = b.chiSquare.degrees;
    t.pValue = b.chiSquare.pValue;
    t.ran = b.chiSquare.verdict != Verdict::TooFewSpins;
    if (!t.ran) {
        t.sentence =
            u"The chi-square test needs at least %1 spins (five expected per number); "
            "the pool has %2."_s.arg(countText(b.chiSquare.minSpins, l), countText(b.spins, l));
        return;
    }
    t.sentence = u"A fair wheel spun %1 times gives counts at least this uneven with a chance "
                 "of %2 (X² = %3, %4 degrees of freedom)."_s.arg(
                     countText(b.spins, l), pValueText(t.pValue, l), decimalText(t.statistic, 2, l),
                     countText(t.degrees, l));
    // A fair wheel's X² averages its degrees of freedom.
    t.finding = u"the chi-square test: the counts of the %1 numbers are uneven, X² = %2 in %3 "
                "where a fair wheel gives about %4"_s.arg(
                    countText(b.wheel.pocketCount(), l), decimalText(t.statistic, 1, l),
                    spinCountText(b.spins, l), countText(t.degrees, l));
}

// Runs from a single spin. pIsBound marks the p-value as "at most", so correct() also prints the
// adjusted figure as a bound.
void largestRow(Battery& b, const QLocale& l) {
    TestResult& t = b.tests[std::size_t(DossierTest::LargestCount)];
    const LargestCount& c = b.largest;
    t.name = u"Largest count"_s;
    t.ran = c.spins > 0;
    t.statistic = double(c.count);
    t.pValue = c.pValue;
    t.pIsBound = true;
    if (!t.ran) {
        t.sentence = u"No spins yet."_s;
        return;
    }
    // On a tie for the largest count, every tied number is listed, and the verb reads "each came".
    const QString who = c.numbers.size() == 1
                            ? pocketText(b.wheel, c.numbers.front(), l) + u" came"_s
                            : numberList(b.wheel, c.numbers, l) + u" each came"_s;
    t.sentence = u"%1 most often, %2 where a fair wheel gives %3 on average; a fair wheel's "
                 "most frequent number comes that often with a chance of %4."_s.arg(
                     who, quantityText(c.count, u"time"_s, u"times"_s, l),
                     decimalText(c.expected, 1, l), pBoundText(c.pValue, l));
    t.finding = u"the largest count: %1 %2 in %3; a fair wheel gives about %4"_s.arg(
        who, quantityText(c.count, u"time"_s, u"times"_s, l), spinCountText(c.spins, l),
        decimalText(c.expected, 0, l));
}

// Reports the width whose share is smallest (a.smallest), but the p-value is the combined one over
// all four widths. The row needs only one spin, which matches runBattery calling arcTest only when
// spins > 0; the early return keeps a default ArcTest from being read.
void arcRow(Battery& b, const BatteryOptions& o) {
    const QLocale& l = o.locale;
    TestResult& t = b.tests[std::size_t(DossierTest::BestArc)];
    const ArcTest& a = b.arcs;
    t.name = u"Best arc of 3, 5, 7 or 9 pockets"_s;
    t.ran = b.spins > 0;
    if (!t.ran) {
        t.sentence = u"No spins yet."_s;
        return;
    }
    const ArcWidth& w = a.widths[std::size_t(a.smallest)];
    t.statistic = double(w.arc.hits);
    t.pValue = a.pValue;
    t.sentence =
        u"The %1 pockets around %2 (%3) came %4 where a fair wheel gives %5 on average "
        "to any %1; a fair wheel's best arc of 3, 5, 7 or 9 pockets stands out this far "
        "with a chance of %6 (%7, by %8 simulated fair wheels)."_s.arg(
            countText(w.arc.width, l), pocketText(b.wheel, w.arc.centre(), l),
            numberList(b.wheel, w.arc.pockets(), l),
            quantityText(w.arc.hits, u"time"_s, u"times"_s, l), decimalText(w.expected, 1, l),
            pValueText(a.pValue, l), pRangeText(a.low, a.high, l), countText(a.simulations, l));
    t.finding = u"the best arc: the %1 pockets around %2 (%3) came %4 in %5; a fair wheel "
                "gives about %6 to any %1"_s.arg(
                    countText(w.arc.width, l), pocketText(b.wheel, w.arc.centre(), l),
                    numberList(b.wheel, w.arc.pockets(), l),
                    quantityText(w.arc.hits, u"time"_s, u"times"_s, l), spinCountText(b.spins, l),
                    decimalText(w.expected, 0, l));
}

// The index i serves both as b.runs[i] and as the offset from RunsColour; whether the test ran
// comes from r.enough().
void runsRow(Battery& b, std::size_t i, const QLocale& l) {
    const RunsTest& r = b.runs[i];
    const auto test = DossierTest(int(DossierTest::RunsColour) + int(i));
    TestResult& t = b.tests[std::size_t(test)];
    const Sides sides = sidesOf(r);
    t.name = u"Runs of %1 and %2"_s.arg(sides.first, sides.second);
    t.ran = r.enough();
    t.statistic = r.z;
    t.pValue = r.pValue;
    if (!t.ran) {
        t.sentence = u"The runs test of %1 and %2 needs %3 spins of each (zeros left out); the "
                     "pool has %4 %1 and %5 %2."_s.arg(
                         sides.first, sides.second, countText(RunsMinPerSide, l),
                         countText(sides.firstSpins, l), countText(sides.secondSpins, l));
        return;
    }
    // The first side opens the sentence, so only its first letter is capitalised.
    t.sentence = u"%1 and %2 came in %3 where a fair wheel gives %4 on average (%5 left out, "
                 "runs counted within games); a count this far off, either way, comes with a "
                 "chance of %6."_s.arg(
                     sides.first.left(1).toUpper() + sides.first.mid(1), sides.second,
                     quantityText(r.runs, u"run"_s, u"runs"_s, l), decimalText(r.expected, 1, l),
                     quantityText(r.zeros, u"zero"_s, u"zeros"_s, l), pValueText(r.pValue, l));
    t.finding = u"the runs test: %1 and %2 came in %3 where a fair wheel gives about %4"_s.arg(
        sides.first, sides.second, quantityText(r.runs, u"run"_s, u"runs"_s, l),
        decimalText(r.expected, 0, l));
}

void serialRow(Battery& b, const QLocale& l) {
    TestResult& t = b.tests[std::size_t(DossierTest::Serial)];
    const SerialTest& s = b.serial;
    t.name = u"Serial test on consecutive pairs"_s;
    t.ran = s.enough();
    t.statistic = s.statistic;
    t.degrees = s.degrees;
    t.pValue = s.pValue;
    if (!t.ran) {
        // Because the pocket count fills %3 at both places, the sentence names the k × k table of
        // pairs.
        t.sentence = u"The serial test needs %1 pairs of consecutive spins within games (five "
                     "expected in each of the %3 × %3 cells); the pool has %2, so the test is "
                     "left out."_s.arg(countText(s.minPairs, l), countText(s.pairs, l),
                                       l.toString(b.wheel.pocketCount()));
        return;
    }
    t.sentence =
        u"Which number followed which, over %1 pairs of consecutive spins within games, "
        "is as uneven as a fair wheel makes it with a chance of %2 (X² = %3, %4 "
        "degrees of freedom)."_s.arg(countText(s.pairs, l), pValueText(s.pValue, l),
                                     decimalText(s.statistic, 1, l), countText(s.degrees, l));
    t.finding = u"the serial test: which number followed which, over %1 pairs of consecutive "
                "spins, is uneven, X² = %2 where a fair wheel gives about %3"_s.arg(
                    countText(s.pairs, l), decimalText(s.statistic, 1, l), countText(s.degrees, l));
}

// Holm over the tests that ran, and the one line that sums them up.
void correct(Battery& b, const BatteryOptions& o) {
    const QLocale& l = o.locale;
    // Collects the p-values of the rows that ran; `which` keeps each one's row index so that
    // adjusted[k] returns to its own row. Rows that did not run keep adjusted 1 and flagged false.
    std::vector<double> p;
    std::vector<std::size_t> which;
    for (std::size_t i = 0; i < b.tests.size(); ++i)
        if (b.tests[i].ran) {
            p.push_back(b.tests[i].pValue);
            which.push_back(i);
        }
    b.testsRun = int(p.size());
    const auto adjusted = holmAdjusted(p);
    QStringList found;
    for (std::size_t k = 0; k < which.size(); ++k) {
        TestResult& t = b.tests[which[k]];
        t.adjusted = adjusted[k];
        // The comparison is strict, so an adjusted p exactly at the level (0.01) is not flagged.
        t.flagged = t.adjusted < o.level;
        if (t.flagged)
            found << u"%1 (adjusted p %2)"_s.arg(t.finding, t.pIsBound ? pBoundText(t.adjusted, l)
                                                                       : pValueText(t.adjusted, l));
    }
    b.flagged = !found.isEmpty();
    const QString tests = quantityText(b.testsRun, u"test"_s, u"tests"_s, l);
    const QString level = percentText(o.level, 0, l);
    // There are three outcomes. With no test run there is no verdict on bias. With one test, the
    // line reads "correcting for running one". With flags, each finding is joined with "; by ",
    // together with its adjusted p.
    if (b.testsRun == 0)
        b.verdict = u"Too few spins for any test."_s;
    else if (!b.flagged)
        b.verdict = u"No sign of bias: none of the %1 found what a fair wheel shows less than "
                    "%2 of the time, after correcting for running %3."_s.arg(
                        tests, level, b.testsRun == 1 ? u"one"_s : tests);
    else
        b.verdict = u"Unlikely on a fair wheel, after correcting for %1 at the %2 level. Found by "
                    "%3."_s.arg(tests, level, found.join(u"; by "_s));
}

// Takes the simulated battery table only when batteryPowerApplies, which is so under the default
// options: 1 in 30, 1 %, 80 %. Otherwise it takes the chi-square test's exact power. For example,
// a single-zero pool of 10,000 spins needs 16,650, so moreSpins is 6,650 and powerNow is 0.4113;
// moreSpins never goes below 0.
void powerFigures(Battery& b, const BatteryOptions& o) {
    const QLocale& l = o.locale;
    b.chiSquarePowerNow = chiSquarePower(b.spins, o.pocketChance, o.level, b.wheel);
    b.chiSquareSpinsNeeded = spinsForPower(o.power, o.pocketChance, o.level, b.wheel);
    b.batteryPowered = batteryPowerApplies(b.wheel, o.pocketChance, o.level, o.power);
    b.powerNow = b.batteryPowered ? batteryPower(b.spins, b.wheel) : b.chiSquarePowerNow;
    b.spinsNeeded = b.batteryPowered ? batteryPowerSpins(b.wheel) : b.chiSquareSpinsNeeded;
    b.moreSpins = std::max<std::int64_t>(0, b.spinsNeeded - b.spins);
    // With 0 decimals, 1/(1/30) prints as "30".
    const QString bias = u"one pocket coming 1 in %1 instead of 1 in %2"_s.arg(
        decimalText(1 / o.pocketChance, 0, l), countText(b.wheel.pocketCount(), l));
    const QString chance = percentText(o.power, 0, l);
    const QString chiSquare = u"the chi-square test alone, at the %1 level, needs %2"_s.arg(
        percentText(o.level, 0, l),
        b.batteryPowered ? u"about "_s + spinCountText(chiSquarePowerSpins(b.wheel), l)
                         : spinCountText(b.chiSquareSpinsNeeded, l));
    if (!b.batteryPowered) {
        const QString head = u"To find %1 with a chance of %2, %3"_s.arg(bias, chance, chiSquare);
        b.powerSentence =
            b.moreSpins > 0
                ? head + u": %1 more than the pool's %2. With the pool as it is, "
                         "its chance would be %3."_s.arg(countText(b.moreSpins, l),
                                                         countText(b.spins, l),
                                                         chanceText(b.powerNow, l))
                : head + u", and the pool has them: with its %1 the chance is "
                         "%2."_s.arg(spinCountText(b.spins, l), chanceText(b.powerNow, l));
        return;
    }
    // The simulated figures are shares of so many pools: whole per cent, "about".
    const QString head = u"By a simulation of these tests worked out beforehand, the verdict "
                         "finds %1 with a chance of %2 from about %3"_s.arg(
                             bias, chance, spinCountText(b.spinsNeeded, l));
    // Past the table's last size the chance is only known to be higher.
    const bool past = b.spins > batteryPowerTable(b.wheel).back().spins;
    const QString now = (past ? u"above "_s : u"about "_s) + percentText(b.powerNow, 0, l);
    b.powerSentence =
        (b.moreSpins > 0
             ? head + u": %1 more than the pool's %2; with the pool as it is, %3."_s.arg(
                          countText(b.moreSpins, l), countText(b.spins, l), now)
             : head + u", and the pool has them: with its %1, %2."_s.arg(spinCountText(b.spins, l),
                                                                         now)) +
        u" For comparison, %1."_s.arg(chiSquare);
}

} // namespace

QString pocketText(Wheel wheel, int pocket, const QLocale& locale) {
    // Pockets above HighestNumber take the wheel's name for them, such as "00"; the rest use the
    // locale's digits.
    return pocket > Wheel::HighestNumber ? wheel.name(pocket) : locale.toString(pocket);
}

Battery runBattery(const Pool& pool, const BatteryOptions& options,
                   const Progress& progress) {
    // Copies the wheel window's figures so that the battery stands alone once the pool changes.
    Battery b;
    b.wheel = pool.wheel();
    b.games = pool.gameCount();
    b.spins = pool.spins();
    b.hits = pool.counts();
    for (int i = 0; i < b.wheel.sectorCount(); ++i) {
        const Sector s = b.wheel.sectorAt(i);
        b.sectorHits[std::size_t(s)] = pool.sectorHits(s);
    }
    for (int n = 0; n < b.wheel.pocketCount(); ++n)
        b.spinsSince[std::size_t(n)] = pool.spinsSince(n);
    b.sleepers = pool.sleepers();

    // Rough costs as measured (bench/dossier_bench.cpp), to share the
    // progress out: the pass over the spins takes about 4 ns a spin, a
    // simulated wheel about 3 µs.
    const Stages stages(progress, 4.0 * double(b.spins), 3000.0 * options.simulations);
    // Discards every partial figure by replacing the whole battery; the caller then sees only
    // cancelled = true.
    const auto stop = [&b] {
        b = Battery();
        b.cancelled = true;
        return b;
    };

    // Checks before any work, so a progress that is already stopped returns at once.
    if (!stages.scanned(0))
        return stop();
    b.chiSquare = fairnessOf(b.wheel, b.spins, pool.chiSquare());
    b.largest = largestCount(b.wheel, b.hits);
    // One pass over each game for what depends on order, reporting after
    // each game, so that a stop waits for one game at most.
    PairTable pairs{};
    // Each runs test gets its family before the pass, which feeds it each game in turn.
    for (std::size_t i = 0; i < RunsFamilies.size(); ++i)
        b.runs[i].family = RunsFamilies[i];
    std::int64_t scanned = 0;
    for (int g = 0; g < pool.gameCount(); ++g) {
        const auto game = pool.game(g);
        for (RunsTest& r : b.runs)
            addGameRuns(r, game);
        addGamePairs(pairs, game);
        scanned += std::int64_t(game.size());
        // Reports the share of spins scanned so far; with no spins it reports 1 and avoids
        // dividing by zero.
        if (!stages.scanned(b.spins > 0 ? double(scanned) / double(b.spins) : 1.0))
            return stop();
    }
    // The runs totals become z and p only once every game has been added.
    for (RunsTest& r : b.runs)
        finishRuns(r);
    b.serial = serialTest(pairs, b.wheel);

    // With no spins, arcTest is skipped and b.arcs stays at its default; arcRow then reports "No
    // spins yet".
    if (b.spins > 0) {
        b.arcs = arcTest(b.wheel, b.hits, options.simulations, options.seed, stages.simulation());
        if (b.arcs.cancelled)
            return stop();
    }

    const QLocale& l = options.locale;
    chiSquareRow(b, l);
    largestRow(b, l);
    arcRow(b, options);
    for (std::size_t i = 0; i < RunsFamilies.size(); ++i)
        runsRow(b, i, l);
    serialRow(b, l);
    // The rows are built first and only then stamped with their own DossierTest.
    for (int i = 0; i < DossierTestCount; ++i)
        b.tests[std::size_t(i)].test = DossierTest(i);
    // correct() reads every row's ran and pValue, so it must follow all the row builders.
    correct(b, options);
    powerFigures(b, options);
    // Fills the bar to the end, including a zero-spin pool where the simulation slice was never
    // reported; the result is ignored because all the work is done.
    stages.simulated(1);
    return b;
}

} // namespace vq
