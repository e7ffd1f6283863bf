// The seeded simulation beside the exact figures: for every progression a
// million games fall within their intervals around the exact chances and
// means; the same seed gives the same figures to the last bit whatever the
// number of threads; where the chain is too large the figures come from the
// simulation, marked as such; a cancelled simulation says so.

#include "systems/analysis.h"

#include <QTest>

#include <atomic>

using vq::AtMaximum;
using vq::BetKind;
using vq::Ending;
using vq::ExactSolver;
using vq::Figures;
using vq::ProgressionKind;
using vq::Simulator;
using vq::System;

namespace {

// Each row below compares seven figures, some fifty in all. At 95 % two or
// three of them would fall outside by chance alone, so the check takes the
// simulation's 99.9 % intervals (z = 3.29): with all right, a false alarm
// somewhere in the table has a chance of about 5 %, and the seed is fixed.
constexpr double Z = 3.2905267314919255;

System make(ProgressionKind k, BetKind bet, std::int64_t bankroll, std::int64_t goal,
            std::int64_t spins) {
    System s;
    s.progression = k;
    s.bet = bet;
    s.bankroll = bankroll;
    s.goal = goal;
    s.spins = spins;
    s.tableMaximum = 1000;
    return s;
}

QString within(const char* what, double exact, vq::Interval i) {
    return i.contains(exact) ? QString()
                             : QStringLiteral("%1: exact %2 outside [%3, %4]")
                                   .arg(QLatin1StringView(what))
                                   .arg(exact, 0, 'g', 10)
                                   .arg(i.low, 0, 'g', 10)
                                   .arg(i.high, 0, 'g', 10);
}

// What of the simulation misses the exact figures at confidence z.
QStringList misses(const Figures& exact, const Figures& sim, double z) {
    QStringList out;
    const char* names[] = {"goal", "ruin", "table maximum", "spins spent"};
    for (int e = 0; e < vq::EndingCount; ++e)
        out << within(names[e], exact.chance[std::size_t(e)], sim.chanceInterval(Ending(e), z));
    out << within("mean result", exact.meanResult, sim.meanResultInterval(z));
    out << within("mean staked", exact.meanStaked, sim.meanStakedInterval(z));
    out << within("mean spins", exact.meanSpins, sim.meanSpinsInterval(z));
    out.removeAll(QString());
    return out;
}

Figures exactly(const System& s) {
    const ExactSolver::Outcome o = ExactSolver::solve(s);
    if (o.status != ExactSolver::Status::Solved)
        qFatal("not solved");
    return o.figures;
}

} // namespace

Q_DECLARE_METATYPE(System)

class TestSimulation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agreesWithExact_data();
    void agreesWithExact();
    void sameSeedSameFigures();
    void tooLargeIsSimulated();
    void cancelled();
};

void TestSimulation::agreesWithExact_data() {
    QTest::addColumn<System>("system");
    using K = ProgressionKind;
    QTest::newRow("flat on red") << make(K::Flat, BetKind::EvenChance, 20, 10, 1000);
    QTest::newRow("flat on a number") << make(K::Flat, BetKind::Straight, 50, 36, 400);
    System reference = make(K::Martingale, BetKind::EvenChance, 255, 100, 10'000);
    reference.tableMaximum = 128;
    QTest::newRow("Martingale, the reference row") << reference;
    System restarts = make(K::Martingale, BetKind::DozenOrColumn, 60, 30, 400);
    restarts.tableMaximum = 16;
    restarts.atMaximum = AtMaximum::Restart;
    QTest::newRow("Martingale on a dozen, restarts") << restarts;
    QTest::newRow("D'Alembert on red") << make(K::DAlembert, BetKind::EvenChance, 30, 10, 500);
    System fibonacci = make(K::Fibonacci, BetKind::DozenOrColumn, 40, 15, 500);
    fibonacci.stopLoss = 30;
    QTest::newRow("Fibonacci on a dozen, stop-loss") << fibonacci;
    System labouchere = make(K::Labouchere, BetKind::EvenChance, 40, 12, 300);
    labouchere.line = {1, 2, 3};
    QTest::newRow("Labouchère 1-2-3") << labouchere;
    QTest::newRow("Oscar's Grind") << make(K::OscarsGrind, BetKind::EvenChance, 20, 5, 500);
    // The zero rules and the double-zero wheel: half units, held stakes, 38 pockets.
    using vq::Wheel;
    using vq::ZeroRule;
    System partage = reference;
    partage.wheel = Wheel(vq::WheelKind::SingleZero, ZeroRule::LaPartage);
    QTest::newRow("Martingale, la partage") << partage;
    System prison = make(K::Labouchere, BetKind::EvenChance, 40, 12, 300);
    prison.line = {1, 2, 3};
    prison.wheel = Wheel(vq::WheelKind::SingleZero, ZeroRule::EnPrison);
    QTest::newRow("Labouchère 1-2-3, en prison") << prison;
    System twoZeros = make(K::DAlembert, BetKind::EvenChance, 30, 10, 500);
    twoZeros.wheel = Wheel(vq::WheelKind::DoubleZero);
    QTest::newRow("D'Alembert on red, double zero") << twoZeros;
}

void TestSimulation::agreesWithExact() {
    QFETCH(System, system);
    const Figures exact = exactly(system);
    const Simulator::Outcome sim = Simulator::simulate(system, 1'000'000, 20260328, 2);
    QVERIFY(!sim.cancelled);
    QCOMPARE(sim.figures.method, Figures::Method::Simulated);
    QCOMPARE(sim.figures.games, 1'000'000);
    const QStringList wrong = misses(exact, sim.figures, Z);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
    // For the record: what falls outside the 95 % intervals (some should).
    const QStringList outside95 = misses(exact, sim.figures, vq::Z95);
    if (!outside95.isEmpty())
        qInfo("outside 95 %%: %s", qPrintable(outside95.join(u"; ")));
}

void TestSimulation::sameSeedSameFigures() {
    System s = make(ProgressionKind::Labouchere, BetKind::EvenChance, 60, 20, 200);
    const auto run = [&s](int threads, std::uint64_t seed) {
        return Simulator::simulate(s, 3 * Simulator::ChunkGames + 123, seed, threads).figures;
    };
    const Figures one = run(1, 5);
    for (int threads : {2, 3}) {
        const Figures f = run(threads, 5);
        QCOMPARE(f.endings, one.endings);
        QCOMPARE(f.meanResult, one.meanResult);
        QCOMPARE(f.sdResult, one.sdResult);
        QCOMPARE(f.meanStaked, one.meanStaked);
        QCOMPARE(f.sdStaked, one.sdStaked);
        QCOMPARE(f.meanSpins, one.meanSpins);
        QCOMPARE(f.distribution.size(), one.distribution.size());
        for (std::size_t i = 0; i < f.distribution.size(); ++i) {
            QCOMPARE(f.distribution[i].result, one.distribution[i].result);
            QCOMPARE(f.distribution[i].chance, one.distribution[i].chance);
        }
    }
    QVERIFY(run(2, 6).meanResult != one.meanResult);
}

// Labouchère from a bankroll of 1,000 is beyond the solver: the figures are
// simulated, say so, and the solver's reason stays with them.
void TestSimulation::tooLargeIsSimulated() {
    System s = make(ProgressionKind::Labouchere, BetKind::EvenChance, 1000, 100, 10'000);
    vq::AnalysisOptions options;
    options.games = 20'000;
    int told = 0;
    options.simulating = [&told] { ++told; };
    const vq::Analysis a = vq::analyse(s, options);
    QCOMPARE(a.exact.status, ExactSolver::Status::TooLarge);
    QCOMPARE(a.figures.method, Figures::Method::Simulated);
    QCOMPARE(a.figures.games, 20'000);
    QCOMPARE(told, 1);
    QVERIFY(!a.cancelled);

    // A system the solver could do, pushed past tight limits: simulated,
    // within its intervals of the exact figures.
    const System d = make(ProgressionKind::DAlembert, BetKind::EvenChance, 30, 10, 500);
    options.limits.work = 10'000;
    options.games = 200'000;
    const vq::Analysis b = vq::analyse(d, options);
    QCOMPARE(b.figures.method, Figures::Method::Simulated);
    const QStringList wrong = misses(exactly(d), b.figures, Z);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));

    // Within the limits, exact.
    const vq::Analysis c = vq::analyse(d, vq::AnalysisOptions());
    QCOMPARE(c.figures.method, Figures::Method::Exact);
    QCOMPARE(c.figures.meanStaked, exactly(d).meanStaked);
}

void TestSimulation::cancelled() {
    vq::Progress progress;
    int reports = 0;
    progress = vq::Progress::watched([&](int) {
        if (++reports == 2)
            progress.stop();
    });
    const System s = make(ProgressionKind::Flat, BetKind::EvenChance, 1000, 0, 1000);
    const Simulator::Outcome o =
        Simulator::simulate(s, 100 * Simulator::ChunkGames, 1, 1, progress);
    QVERIFY(o.cancelled);
    QVERIFY(o.figures.games < 100 * Simulator::ChunkGames);
}

QTEST_APPLESS_MAIN(TestSimulation)
#include "tst_simulation.moc"
