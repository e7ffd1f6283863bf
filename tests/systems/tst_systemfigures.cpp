// The exact solver against figures worked out another way, row by row:
// closed forms (the cycle argument for the Martingale, gambler's ruin and
// the binomial law for flat bets, the first win on a straight number), and
// for the other progressions every path of win and loss followed one by one
// with exact fractions (tests/systems/paths.py, which prints those rows).
// Then what holds for every system: the chances add up to one, the
// distribution gives the mean, E[result] = −E[staked] / 37; a chain too large
// or a cancelled solve says so and gives no figures.

#include "systems/exactsolver.h"
#include "systems/progression.h"

#include <QTest>

#include <atomic>
#include <cmath>

using vq::AtMaximum;
using vq::BetKind;
using vq::Ending;
using vq::ExactSolver;
using vq::Figures;
using vq::ProgressionKind;
using vq::System;

namespace {

struct Expected {
    double goal = 0, ruin = 0, maximum = 0, spent = 0;
    double result = 0, sd = 0, staked = 0, spins = 0;
};

System make(ProgressionKind k, BetKind bet, std::int64_t bankroll, std::int64_t goal,
            std::int64_t spins) {
    System s;
    s.progression = k;
    s.bet = bet;
    s.bankroll = bankroll;
    s.goal = goal;
    s.spins = spins;
    s.tableMaximum = System::MaxAmount;
    return s;
}

// The reference row: Martingale on red from one unit, table maximum 128, so
// at most 8 losses in a row (1 + 2 + ... + 128 = 255 units, the bankroll);
// goal +100; the session stops at the first lost cycle (the ninth stake,
// 256, passes the maximum). A cycle ends at its first win (+1 unit) or after
// 8 losses (−255), independently of the cycles before, so with
// L = (19/37)^8 and W = 1 − L:
//   P(goal) = W^100 (100 cycles won in a row),
//   a session that loses cycle j + 1 ends at j − 255,
//   E[cycles] = Σ_{j<100} W^j = (1 − W^100) / L,
//   E[staked] = E[cycles] · Σ_{k<8} (2 · 19/37)^k (Wald's identity),
//   E[spins]  = E[cycles] · Σ_{k<8} (19/37)^k.
Expected martingaleCycles() {
    const double q = 19.0 / 37, lost = std::pow(q, 8), won = 1 - lost;
    Expected e;
    double r2 = 0;
    for (int j = 0; j < 100; ++j) {
        const double c = std::pow(won, j) * lost;
        e.result += c * (j - 255);
        r2 += c * (j - 255.0) * (j - 255.0);
    }
    e.goal = std::pow(won, 100);
    e.maximum = 1 - e.goal;
    e.result += e.goal * 100;
    r2 += e.goal * 100 * 100;
    e.sd = std::sqrt(r2 - e.result * e.result);
    double perCycleStaked = 0, perCycleSpins = 0;
    for (int k = 0; k < 8; ++k) {
        perCycleStaked += std::pow(2 * q, k);
        perCycleSpins += std::pow(q, k);
    }
    const double cycles = (1 - e.goal) / lost;
    e.staked = cycles * perCycleStaked;
    e.spins = cycles * perCycleSpins;
    return e;
}

// Flat unit bets on red from 10 units to the goal +10 or to nothing: the
// gambler's ruin from i = 10 between 0 and N = 20, with s = q/p = 19/18:
//   P(goal) = (1 − s^i) / (1 − s^N),
//   E[duration] = i / (q − p) − N / (q − p) · P(goal),
// and the result is ±10. 10,000 spins leave a chance below e^-130 unended.
Expected gamblersRuin() {
    const double p = 18.0 / 37, q = 19.0 / 37, s = q / p;
    Expected e;
    e.goal = (1 - std::pow(s, 10)) / (1 - std::pow(s, 20));
    e.ruin = 1 - e.goal;
    e.result = 10 * e.goal - 10 * e.ruin;
    e.sd = 20 * std::sqrt(e.goal * e.ruin);
    e.staked = e.spins = 10 / (q - p) - 20 / (q - p) * e.goal;
    return e;
}

// 100 flat unit bets on a dozen, nothing to stop them: the result is
// 3W − 100 with W binomial (100, 12/37).
Expected binomialDozen() {
    const double p = 12.0 / 37;
    Expected e;
    e.spent = 1;
    e.result = 3 * 100 * p - 100;
    e.sd = 3 * std::sqrt(100 * p * (1 - p));
    e.staked = e.spins = 100;
    return e;
}

// One unit on a number from 35 units, goal +1: the first win, on spin j ≤ 35,
// leaves the session 36 − j ahead; 35 losses in a row ruin it. With
// q = 36/37: P(goal) = 1 − q^35, E[spins] = E[staked] = Σ_{j<35} q^j.
Expected straightFirstWin() {
    const double q = 36.0 / 37;
    Expected e;
    double r2 = 0;
    for (int j = 1; j <= 35; ++j) {
        const double c = std::pow(q, j - 1) * (1 - q);
        e.result += c * (36 - j);
        r2 += c * (36.0 - j) * (36.0 - j);
        e.staked += std::pow(q, j - 1);
    }
    e.ruin = std::pow(q, 35);
    e.goal = 1 - e.ruin;
    e.result -= e.ruin * 35;
    r2 += e.ruin * 35 * 35;
    e.sd = std::sqrt(r2 - e.result * e.result);
    e.spins = e.staked;
    return e;
}

bool near(double actual, double expected, double tolerance = 1e-9) {
    return std::abs(actual - expected) <= tolerance * std::max(1.0, std::abs(expected));
}

QByteArray shown(const Figures& f) {
    return QByteArray("goal %1 ruin %2 maximum %3 spent %4 result %5 sd %6 staked %7 spins %8")
        .replace("%1", QByteArray::number(f.chance[0], 'g', 12))
        .replace("%2", QByteArray::number(f.chance[1], 'g', 12))
        .replace("%3", QByteArray::number(f.chance[2], 'g', 12))
        .replace("%4", QByteArray::number(f.chance[3], 'g', 12))
        .replace("%5", QByteArray::number(f.meanResult, 'g', 12))
        .replace("%6", QByteArray::number(f.sdResult, 'g', 12))
        .replace("%7", QByteArray::number(f.meanStaked, 'g', 12))
        .replace("%8", QByteArray::number(f.meanSpins, 'g', 12));
}

Figures solved(const System& s) {
    const ExactSolver::Outcome o = ExactSolver::solve(s);
    if (o.status != ExactSolver::Status::Solved)
        qFatal("not solved");
    return o.figures;
}

} // namespace

Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(System)

class TestSystemFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figures_data();
    void figures();
    void referenceRowAsGiven();
    void referenceDistribution();
    void houseEdgeIdentity_data();
    void houseEdgeIdentity();
    void tooLargeSaysSo();
    void cancelled();
};

void TestSystemFigures::figures_data() {
    QTest::addColumn<System>("system");
    QTest::addColumn<Expected>("expected");
    using K = ProgressionKind;
    const auto even = BetKind::EvenChance;

    System reference = make(K::Martingale, even, 255, 100, 10'000);
    reference.tableMaximum = 128;
    QTest::newRow("reference: Martingale, 8 losses at most, goal +100")
        << reference << martingaleCycles();
    QTest::newRow("flat on red, 10 units to +10 or ruin")
        << make(K::Flat, even, 10, 10, 10'000) << gamblersRuin();
    QTest::newRow("flat on a dozen, 100 spins")
        << make(K::Flat, BetKind::DozenOrColumn, 1000, 0, 100) << binomialDozen();
    QTest::newRow("flat on a number until its first win")
        << make(K::Flat, BetKind::Straight, 35, 1, 1000) << straightFirstWin();

    // The rest: every path followed by tests/systems/paths.py, exact
    // fractions printed to 12 digits.
    QTest::newRow("flat on red, goal +1, one spin")
        << make(K::Flat, even, 10, 1, 1)
        << Expected{0.486486486486, 0, 0, 0.513513513514, -0.027027027027, 0.999634703184, 1, 1};
    System stopLoss = make(K::Flat, even, 100, 0, 3);
    stopLoss.stopLoss = 2; // ruined exactly when the first two spins lose: (19/37)²
    QTest::newRow("flat on red, stop-loss 2 of 100, three spins") << stopLoss
                                                                  << Expected{0,
                                                                              0.263696128561,
                                                                              0,
                                                                              0.736303871439,
                                                                              -0.0739541586875,
                                                                              1.64520811006,
                                                                              2.73630387144,
                                                                              2.73630387144};
    System stops = make(K::Martingale, even, 100, 0, 3);
    stops.tableMaximum = 2; // LL, or WLL, asks for 4: (19/37)² (1 + 18/37)
    QTest::newRow("Martingale, maximum 2, stops there, three spins") << stops
                                                                     << Expected{0,
                                                                                 0,
                                                                                 0.391980731645,
                                                                                 0.608019268355,
                                                                                 -0.0945847235109,
                                                                                 2.23773975548,
                                                                                 3.49963476991,
                                                                                 2.73630387144};
    System restarts = stops;
    restarts.atMaximum = AtMaximum::Restart;
    QTest::newRow("Martingale, maximum 2, restarts, three spins")
        << restarts << Expected{0, 0, 0, 1, -0.101711645904, 2.3048943332, 3.76333089847, 3};
    QTest::newRow("D'Alembert on red, bankroll 10, goal +5, 12 spins")
        << make(K::DAlembert, even, 10, 5, 12)
        << Expected{0.529828387646, 0.394708241361, 0,           0.0754633709926, -0.437696995267,
                    6.36250692324,  16.1947888249,  8.1524292343};
    QTest::newRow("Fibonacci on a dozen, bankroll 20, goal +6, 12 spins")
        << make(K::Fibonacci, BetKind::DozenOrColumn, 20, 6, 12)
        << Expected{0.684346968912,  0.298599749004,  0,
                    0.0170532820838, -0.460140859724, 11.3261796199,
                    17.0252118098,   7.87650279844};
    System cycles = make(K::Martingale, even, 20, 0, 10);
    cycles.tableMaximum = 4;
    cycles.atMaximum = AtMaximum::Restart;
    QTest::newRow("Martingale on red, maximum 4, restarts, bankroll 20, 10 spins")
        << cycles
        << Expected{0,
                    0.00845896220861,
                    0,
                    0.991541037791,
                    -0.447765806897,
                    6.14944091205,
                    16.5673348552,
                    9.99032958725};
    System labouchere = make(K::Labouchere, even, 30, 6, 12);
    labouchere.line = {1, 2, 3};
    QTest::newRow("Labouchère 1-2-3, bankroll 30, goal +6, 12 spins")
        << labouchere
        << Expected{0.777204996114, 0.217107555952, 0,           0.00568744793467, -0.666249078022,
                    12.6228789325,  24.6512158868,  4.6645883682};
    QTest::newRow("Oscar's Grind on red, bankroll 8, goal +3, 14 spins")
        << make(K::OscarsGrind, even, 8, 3, 14)
        << Expected{0.543694558854, 0.245675052737,  0,
                    0.210630388408, -0.324189460837, 4.30896658373,
                    11.995010051,   9.37228667041};
    System raised = make(K::DAlembert, even, 50, 6, 12);
    raised.tableMinimum = 2;
    raised.stopLoss = 9;
    QTest::newRow("D'Alembert on red, minimum 2, stop-loss 9, goal +6, 12 spins")
        << raised << Expected{0.402496401792, 0.439381339647,  0,
                              0.158122258561, -0.442890809136, 6.2963923128,
                              16.386959938,   7.15617719793};
}

void TestSystemFigures::figures() {
    QFETCH(System, system);
    QFETCH(Expected, expected);
    QVERIFY(vq::systemProblem(system).isEmpty());
    const Figures f = solved(system);
    QCOMPARE(f.method, Figures::Method::Exact);
    const QByteArray got = shown(f);
    QVERIFY2(near(f.chanceOf(Ending::Goal), expected.goal), got);
    QVERIFY2(near(f.chanceOf(Ending::Ruin), expected.ruin), got);
    QVERIFY2(near(f.chanceOf(Ending::TableMaximum), expected.maximum), got);
    QVERIFY2(near(f.chanceOf(Ending::SpinsSpent), expected.spent), got);
    QVERIFY2(near(f.meanResult, expected.result), got);
    QVERIFY2(near(f.sdResult, expected.sd), got);
    QVERIFY2(near(f.meanStaked, expected.staked), got);
    QVERIFY2(near(f.meanSpins, expected.spins), got);

    // The distribution holds the same figures.
    std::array<double, vq::EndingCount> chance{};
    double mean = 0;
    for (const vq::ResultChance& rc : f.distribution) {
        for (std::size_t e = 0; e < chance.size(); ++e)
            chance[e] += rc.chance[e];
        mean += double(rc.result) * rc.total();
    }
    for (std::size_t e = 0; e < chance.size(); ++e)
        QVERIFY(near(chance[e], f.chance[e], 1e-12));
    QVERIFY(near(mean, f.meanResult, 1e-12));
}

// The figures of the reference row as they were given, to their digits.
void TestSystemFigures::referenceRowAsGiven() {
    System s = make(ProgressionKind::Martingale, BetKind::EvenChance, 255, 100, 10'000);
    s.tableMaximum = 128;
    const Figures f = solved(s);
    QCOMPARE(std::round(f.chanceOf(Ending::Goal) * 1e4) / 1e4, 0.6159);
    QCOMPARE(std::round(f.meanResult * 100) / 100, -18.89);
    QCOMPARE(std::round(f.meanStaked * 10) / 10, 699.0);
    // (19/37)^8 and 0.995164^100, as noted beside it.
    QVERIFY(std::abs(std::pow(1 - std::pow(19.0 / 37, 8), 100) - 0.6159) < 5e-5);
}

// A lost cycle after j cycles won ends at j − 255, with chance W^j L.
void TestSystemFigures::referenceDistribution() {
    System s = make(ProgressionKind::Martingale, BetKind::EvenChance, 255, 100, 10'000);
    s.tableMaximum = 128;
    const Figures f = solved(s);
    const double lost = std::pow(19.0 / 37, 8), won = 1 - lost;
    QCOMPARE(f.distribution.size(), std::size_t(101));
    for (int j = 0; j < 100; ++j) {
        const vq::ResultChance& rc = f.distribution[std::size_t(j)];
        QCOMPARE(rc.result, std::int64_t(j - 255));
        QVERIFY(
            near(rc.chance[vq::endingIndex(Ending::TableMaximum)], std::pow(won, j) * lost, 1e-12));
        QCOMPARE(rc.total(), rc.chance[vq::endingIndex(Ending::TableMaximum)]);
    }
    QCOMPARE(f.distribution.back().result, std::int64_t(100));
    QVERIFY(near(f.distribution.back().chance[vq::endingIndex(Ending::Goal)], std::pow(won, 100),
                 1e-12));
}

// Whatever the progression, the bet and the limits, the solver's own
// bookkeeping of results and stakes meets E[result] = −E[staked] / 37: a
// stake, a payout or a chance wrong anywhere would break it.
void TestSystemFigures::houseEdgeIdentity_data() {
    QTest::addColumn<System>("system");
    const char* bets[] = {"even", "dozen", "number"};
    const char* names[] = {"flat", "Martingale", "D'Alembert", "Fibonacci", "Labouchère", "Oscar"};
    for (int k = 0; k < vq::ProgressionCount; ++k)
        for (int b = 0; b < 3; ++b) {
            System s = make(ProgressionKind(k), BetKind(b), 40, b == 2 ? 70 : 15, 300);
            s.tableMaximum = 30;
            s.atMaximum = k % 2 ? AtMaximum::Restart : AtMaximum::Stop;
            s.stopLoss = b == 1 ? 25 : 0;
            s.line = {1, 1, 2};
            QTest::addRow("%s on %s", names[k], bets[b]) << s;
        }
}

void TestSystemFigures::houseEdgeIdentity() {
    QFETCH(System, system);
    QVERIFY(vq::systemProblem(system).isEmpty());
    const Figures f = solved(system);
    QVERIFY(f.meanStaked > 1);
    QVERIFY2(near(f.meanResult, f.houseEdgeResult(), 1e-10), shown(f));
    const double total = f.chance[0] + f.chance[1] + f.chance[2] + f.chance[3];
    QVERIFY2(near(total, 1.0, 1e-12), shown(f));
}

// Labouchère with a bankroll of 1,000 meets close to a million lines in its
// first 30 spins: the solver stops early and says what it would have needed.
void TestSystemFigures::tooLargeSaysSo() {
    System s = make(ProgressionKind::Labouchere, BetKind::EvenChance, 1000, 100, 10'000);
    s.tableMaximum = 1000;
    const ExactSolver::Outcome o = ExactSolver::solve(s);
    QCOMPARE(o.status, ExactSolver::Status::TooLarge);
    QVERIFY(o.projected > vq::ExactLimits().work || o.states > vq::ExactLimits().states ||
            o.peakCells > vq::ExactLimits().cells);
    QVERIFY(o.spinsSolved < 100);
    QVERIFY(o.figures.distribution.empty());

    // Doubling on a number from a billion units: wins far apart spread the
    // results over a range too wide to hold; the solver stops, holding none.
    System wide = make(ProgressionKind::Martingale, BetKind::Straight, System::MaxAmount, 0, 200);
    const ExactSolver::Outcome w = ExactSolver::solve(wide);
    QCOMPARE(w.status, ExactSolver::Status::TooLarge);
    QVERIFY(w.spinsSolved < 200);

    // Any chain passes small enough limits before its first spin's work.
    vq::ExactLimits tight;
    tight.work = 1000;
    System flat = make(ProgressionKind::Flat, BetKind::EvenChance, 1000, 0, 10'000);
    const ExactSolver::Outcome small = ExactSolver::solve(flat, tight);
    QCOMPARE(small.status, ExactSolver::Status::TooLarge);
    QVERIFY(small.projected > 1000);
}

void TestSystemFigures::cancelled() {
    const vq::Progress progress = vq::Progress::watched();
    progress.stop();
    System s = make(ProgressionKind::DAlembert, BetKind::EvenChance, 500, 0, 10'000);
    const ExactSolver::Outcome o = ExactSolver::solve(s, vq::ExactLimits(), progress);
    QCOMPARE(o.status, ExactSolver::Status::Cancelled);
    QVERIFY(o.figures.distribution.empty());
}

QTEST_APPLESS_MAIN(TestSystemFigures)
#include "tst_systemfigures.moc"
