// The whole battery on pools of simulated wheels: a pocket at 1 in 30, a hot
// arc and a wheel with a memory are each found, by the test made for them; fair
// wheels pass at the rate the correction promises over many seeds, and each
// test alone rejects at its stated rate; a test short of spins is left out of
// the correction and says what it needs; a seed gives the same dossier twice;
// progress runs from 0 to 1 and a stop is obeyed; the sentences state the
// past and never advise. On a double-zero wheel every test takes the 38
// pockets: its degrees of freedom, its arcs on that wheel's order, 00 named
// as such, and fair double-zero wheels pass at the rate promised.

#include "dossier/battery.h"
#include "dossier/batterypower.h"
#include "dossier/dossierrun.h"
#include "dossier/holm.h"
#include "dossier/pool.h"
#include "dossier/power.h"
#include "dossier/wheelsampler.h"
#include "dossiertestsupport.h"
#include "text/figuretext.h"

#include <QTest>

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;
using vq::Battery;
using vq::BatteryOptions;
using vq::DossierTest;
using vq::Pool;
using vq::Wheel;
using vq::WheelKind;

Q_DECLARE_METATYPE(vq::WheelKind)

namespace {

Pool poolOfGames(const std::vector<std::vector<std::uint8_t>>& games, Wheel wheel = Wheel()) {
    Pool p(wheel);
    for (const auto& g : games)
        p.addGame(g);
    return p;
}

// `games` games of `spins` each, from the given chances.
Pool biasedPool(std::uint64_t seed, int games, std::int64_t spins, const vq::test::Chances& chances,
                Wheel wheel = Wheel()) {
    vq::WheelSampler s(seed, wheel);
    std::vector<std::vector<std::uint8_t>> g;
    for (int i = 0; i < games; ++i)
        g.push_back(vq::test::biasedGame(s, spins, chances));
    return poolOfGames(g, wheel);
}

Pool fairPool(std::uint64_t seed, int games, std::int64_t spins, Wheel wheel = Wheel()) {
    vq::WheelSampler s(seed, wheel);
    std::vector<std::vector<std::uint8_t>> g;
    for (int i = 0; i < games; ++i)
        g.push_back(vq::test::fairGame(s, spins));
    return poolOfGames(g, wheel);
}

BatteryOptions cLocale() {
    BatteryOptions o;
    o.locale = QLocale::c();
    o.locale.setNumberOptions(
        QLocale::DefaultNumberOptions); // group separators, as a reader sees them
    return o;
}

QString everySentence(const Battery& b) {
    QStringList s;
    for (const auto& t : b.tests)
        s << t.sentence;
    s << b.verdict << b.powerSentence;
    return s.join(u'\n');
}

} // namespace

class TestBattery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pocketAtOneInThirtyIsFound_data();
    void pocketAtOneInThirtyIsFound();
    void hotArcIsFound_data();
    void hotArcIsFound();
    void wheelWithAMemoryIsFoundByTheOrder();
    void fairWheelsPassAtTheStatedRate_data();
    void fairWheelsPassAtTheStatedRate();
    void testsTakeTheWheelsPockets_data();
    void testsTakeTheWheelsPockets();
    void poolIsOfOneKindOfWheel();
    void testsShortOfSpinsAreLeftOut_data();
    void testsShortOfSpinsAreLeftOut();
    void runsNeedSpinsOfBothSides();
    void sameSeedSameDossier();
    void progressAndStop();
    void sentencesFollowTheLocale();
    void verdictFindsAPocketAtTheTablesSize_data();
    void verdictFindsAPocketAtTheTablesSize();
};

void TestBattery::pocketAtOneInThirtyIsFound_data() {
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1ULL, 2ULL, 3ULL, 4ULL, 5ULL})
        QTest::addRow("seed %llu", seed) << seed;
}

void TestBattery::pocketAtOneInThirtyIsFound() {
    QFETCH(quint64, seed);
    // 60,000 spins in six games, pocket 17 at 1 in 30: the largest count
    // expects 2,000 where a fair wheel gives 1,622, about nine standard
    // deviations; the chi-square test finds it with a chance above 99.99 %.
    const Pool pool = biasedPool(seed, 6, 10000, vq::test::onePocket(17, 1.0 / 30));
    const Battery b = vq::runBattery(pool, cLocale());
    QVERIFY(!b.cancelled);
    QCOMPARE(b.spins, 60000);
    QCOMPARE(b.testsRun, 7);
    QVERIFY(b.flagged);
    QVERIFY(b.result(DossierTest::LargestCount).flagged);
    QVERIFY(b.result(DossierTest::ChiSquare).flagged);
    QCOMPARE(b.largest.numbers, std::vector<int>{17});
    // The verdict says in plain words which test found what.
    QVERIFY2(b.verdict.startsWith(
                 u"Unlikely on a fair wheel, after correcting for 7 tests at the 1 % level. "_s),
             qPrintable(b.verdict));
    QVERIFY2(b.verdict.contains(u"the largest count: 17 came %1 times in 60,000 spins; a fair "
                                "wheel gives about 1,622 (adjusted p < 0.001)"_s.arg(
                                    cLocale().locale.toString(b.largest.count))),
             qPrintable(b.verdict));
    QVERIFY(b.verdict.contains(u"the chi-square test: the counts of the 37 numbers are uneven"_s));
    // The power figure, the verdict's by the simulated table: the pool has
    // the spins, and more than the table's last size.
    QVERIFY(b.batteryPowered);
    QCOMPARE(b.spinsNeeded, vq::BatteryPowerSpins);
    QCOMPARE(b.moreSpins, 0);
    QCOMPARE(b.chiSquareSpinsNeeded, 23199);
    QVERIFY2(
        b.powerSentence.contains(u"and the pool has them: with its 60,000 spins, above %1."_s.arg(
            vq::percentText(vq::BatteryPowerTable.back().flagged, 0, cLocale().locale))),
        qPrintable(b.powerSentence));
    QVERIFY2(b.powerSentence.endsWith(u"For comparison, the chi-square test alone, at the 1 % "
                                      "level, needs about %1 spins."_s.arg(
                                          cLocale().locale.toString(vq::ChiSquarePowerSpins))),
             qPrintable(b.powerSentence));
}

void TestBattery::hotArcIsFound_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::addColumn<QList<int>>("arc"); // in the wheel's order
    QTest::addColumn<QString>("said");
    QTest::newRow("single zero, around 0") << WheelKind::SingleZero << QList<int>{3, 26, 0, 32, 15}
                                           << u"around 0 (3, 26, 0, 32, 15)"_s;
    // Neighbours on the American wheel's order only: 1, 00, 27 are far
    // apart on the European one.
    QTest::newRow("double zero, around 00")
        << WheelKind::DoubleZero << QList<int>{13, 1, 37, 27, 10}
        << u"around 00 (13, 1, 00, 27, 10)"_s;
}

void TestBattery::hotArcIsFound() {
    QFETCH(WheelKind, kind);
    QFETCH(QList<int>, arc);
    QFETCH(QString, said);
    // Five neighbouring pockets 15 % hotter: about eleven standard deviations
    // over 40,000 spins for the arc of 5, no more than 3 % on any one pocket.
    const Wheel wheel(kind);
    const int k = wheel.pocketCount();
    vq::test::Chances chances{};
    const double hot = 1.15 / k;
    std::fill(chances.begin(), chances.begin() + k, (1 - 5 * hot) / (k - 5));
    for (int n : arc)
        chances[std::size_t(n)] = hot;
    const Pool pool = biasedPool(9, 4, 10000, chances, wheel);
    const Battery b = vq::runBattery(pool, cLocale());
    QVERIFY(b.result(DossierTest::BestArc).flagged);
    const vq::Arc& five = b.arcs.widths[1].arc;
    QCOMPARE(five.width, 5);
    QCOMPARE(five.centre(), arc[2]);
    const std::vector<int> pockets = five.pockets();
    QCOMPARE(QList<int>(pockets.begin(), pockets.end()), arc);
    QCOMPARE(b.arcs.pValue, 1.0 / (BatteryOptions().simulations + 1));
    QVERIFY2(b.result(DossierTest::BestArc).sentence.contains(said),
             qPrintable(b.result(DossierTest::BestArc).sentence));
}

void TestBattery::wheelWithAMemoryIsFoundByTheOrder() {
    // One spin in 20 lands clockwise of the last: every pocket still comes 1
    // in 37, so the counts look fair, but the pair table shows it, and so do
    // red and black, which alternate round the wheel (too many runs).
    vq::WheelSampler s(11);
    std::vector<std::vector<std::uint8_t>> games;
    for (int i = 0; i < 4; ++i)
        games.push_back(vq::test::pulledGame(s, 5000, 0.05));
    const Battery b = vq::runBattery(poolOfGames(games), cLocale());
    QVERIFY(b.result(DossierTest::Serial).flagged);
    QVERIFY(!b.result(DossierTest::ChiSquare).flagged);
    QVERIFY(!b.result(DossierTest::LargestCount).flagged);
    QVERIFY(b.result(DossierTest::RunsColour).flagged);
    QVERIFY(b.runs[0].z > 0);
    QVERIFY2(b.verdict.contains(u"the serial test: which number followed which, over 19,996 "
                                "pairs of consecutive spins, is uneven"_s),
             qPrintable(b.verdict));
}

void TestBattery::fairWheelsPassAtTheStatedRate_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::addColumn<qint64>("spins"); // in each of the two games
    // Fair wheels of the best arc's test, for each pool: 2,000 still let its
    // smallest p-value, 1/2,001, pass Holm's 1 % among seven tests.
    QTest::addColumn<int>("simulations");
    QTest::newRow("single zero: 7,998 pairs") << WheelKind::SingleZero << qint64(4000) << 10000;
    QTest::newRow("double zero: 8,198 pairs") << WheelKind::DoubleZero << qint64(4100) << 2000;
}

void TestBattery::fairWheelsPassAtTheStatedRate() {
    QFETCH(WheelKind, kind);
    QFETCH(qint64, spins);
    QFETCH(int, simulations);
    // 200 fair pools of two games of about 4,000 spins (enough pairs that all
    // seven tests run). Holm keeps the chance of any alarm at most 1 %; each
    // test alone must reject about 5 % at the 5 % level, no more (and, but
    // for the largest count, whose p-value is a bound, no fewer) than a
    // binomial count allows.
    constexpr int pools = 200;
    BatteryOptions o = cLocale();
    o.simulations = simulations;
    int alarms = 0;
    std::array<int, vq::DossierTestCount> atFive{};
    for (int i = 0; i < pools; ++i) {
        o.seed = 1000 + std::uint64_t(i);
        const Battery b = vq::runBattery(fairPool(std::uint64_t(i) + 1, 2, spins, Wheel(kind)), o);
        QCOMPARE(b.wheel, Wheel(kind));
        QCOMPARE(b.testsRun, 7);
        alarms += b.flagged;
        if (!b.flagged)
            QCOMPARE(b.verdict, u"No sign of bias: none of the 7 tests found what a fair wheel "
                                "shows less than 1 % of the time, after correcting for running "
                                "7 tests."_s);
        for (std::size_t t = 0; t < atFive.size(); ++t)
            atFive[t] += b.tests[t].pValue < 0.05;
    }
    qInfo("%d alarms in %d fair pools", alarms, pools);
    QVERIFY2(alarms <= vq::test::binomialRange(pools, 0.01).second,
             qPrintable(u"%1 alarms in %2 fair pools"_s.arg(alarms).arg(pools)));
    const auto [low, high] = vq::test::binomialRange(pools, 0.05);
    for (std::size_t t = 0; t < atFive.size(); ++t) {
        const QString what = u"test %1: %2 of %3 below 0.05"_s.arg(t).arg(atFive[t]).arg(pools);
        QVERIFY2(atFive[t] <= high, qPrintable(what));
        if (DossierTest(t) != DossierTest::LargestCount)
            QVERIFY2(atFive[t] >= low, qPrintable(what));
    }
}

void TestBattery::testsTakeTheWheelsPockets_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::addColumn<qint64>("spins");
    QTest::addColumn<int>("games");
    QTest::addColumn<int>("chiSquareDegrees"); // 0: not run
    QTest::addColumn<int>("serialDegrees");    // 0: not run
    QTest::addColumn<QString>("largest");      // what the largest count's sentence says
    const auto single = WheelKind::SingleZero, dbl = WheelKind::DoubleZero;
    QTest::newRow("single zero, 184 spins")
        << single << qint64(184) << 1 << 0 << 0 << u"34, 35 each came most often, 5 times"_s;
    QTest::newRow("single zero, 185 spins")
        << single << qint64(185) << 1 << 36 << 0 << u"35, 36 each came most often, 5 times"_s;
    QTest::newRow("single zero, 7,002 spins in two games: 7,000 pairs")
        << single << qint64(7002) << 2 << 36 << 36 * 36
        << u"7, 8 each came most often, 190 times"_s;
    QTest::newRow("double zero, 189 spins: 00 once fewer")
        << dbl << qint64(189) << 1 << 0 << 0 << u"35, 36 each came most often, 5 times"_s;
    QTest::newRow("double zero, 190 spins")
        << dbl << qint64(190) << 1 << 37 << 0 << u"35, 36, 00 each came most often, 5 times"_s;
    QTest::newRow("double zero, 8,001 spins in two games: 7,999 pairs")
        << dbl << qint64(8001) << 2 << 37 << 0 << u"19, 20 each came most often, 211 times"_s;
    QTest::newRow("double zero, 8,002 spins in two games: 8,000 pairs")
        << dbl << qint64(8002) << 2 << 37 << 37 * 37 << u"20, 21 each came most often, 211 times"_s;
}

void TestBattery::testsTakeTheWheelsPockets() {
    QFETCH(WheelKind, kind);
    QFETCH(qint64, spins);
    QFETCH(int, games);
    QFETCH(int, chiSquareDegrees);
    QFETCH(int, serialDegrees);
    QFETCH(QString, largest);
    // Round after round of the wheel's pockets (00 last), split into games.
    const Wheel wheel(kind);
    const int k = wheel.pocketCount();
    std::vector<std::vector<std::uint8_t>> g(static_cast<std::size_t>(games));
    std::int64_t zeros = 0;
    for (qint64 i = 0; i < spins; ++i) {
        const int n = int(i % k);
        g[std::size_t(i * games / spins)].push_back(std::uint8_t(n));
        zeros += n == 0 || n == 37;
    }
    const Battery b = vq::runBattery(poolOfGames(g, wheel), cLocale());
    const auto& chi = b.result(DossierTest::ChiSquare);
    QCOMPARE(chi.name, u"Chi-square over the %1 numbers"_s.arg(k));
    QCOMPARE(chi.ran, chiSquareDegrees > 0);
    if (chi.ran)
        QCOMPARE(chi.degrees, chiSquareDegrees);
    else
        QVERIFY2(
            chi.sentence.startsWith(u"The chi-square test needs at least %1 spins"_s.arg(5 * k)),
            qPrintable(chi.sentence));
    const auto& serial = b.result(DossierTest::Serial);
    QCOMPARE(serial.ran, serialDegrees > 0);
    if (serial.ran)
        QCOMPARE(serial.degrees, serialDegrees);
    else
        QVERIFY2(serial.sentence.startsWith(
                     u"The serial test needs %1 pairs of consecutive spins within games (five "
                     "expected in each of the %2 × %2 cells)"_s
                         .arg(kind == WheelKind::SingleZero ? u"7,000"_s : u"8,000"_s)
                         .arg(k)),
                 qPrintable(serial.sentence));
    QVERIFY2(b.result(DossierTest::LargestCount).sentence.contains(largest),
             qPrintable(b.result(DossierTest::LargestCount).sentence));
    // Every zero pocket is a zero to the runs tests.
    for (const vq::RunsTest& r : b.runs)
        QCOMPARE(r.zeros, zeros);
    // The verdict's power from the simulated table of the wheel's kind.
    QVERIFY(b.batteryPowered);
    QVERIFY2(b.powerSentence.contains(u"instead of 1 in %1"_s.arg(k)), qPrintable(b.powerSentence));
    QCOMPARE(b.spinsNeeded,
             kind == WheelKind::SingleZero ? vq::BatteryPowerSpins : vq::DoubleZeroPowerSpins);
    QCOMPARE(b.chiSquareSpinsNeeded, vq::spinsForPower(0.8, 1.0 / 30, 0.01, wheel));
}

// Games given by their numbers: the pool is of the first one's kind of
// wheel; a game of the other kind, or with a number its wheel lacks, is left
// out with its reason and counts for nothing.
void TestBattery::poolIsOfOneKindOfWheel() {
    const auto source = [](const QString& name, WheelKind kind, std::vector<std::uint8_t> n) {
        vq::PoolSource s;
        s.name = name;
        s.spins = qint64(n.size());
        s.numbers = std::move(n);
        s.kind = kind;
        return s;
    };
    std::vector<std::uint8_t> round(37), roundWith00(38);
    std::iota(round.begin(), round.end(), 0);
    std::iota(roundWith00.begin(), roundWith00.end(), 0);
    const auto single = WheelKind::SingleZero, dbl = WheelKind::DoubleZero;
    const QString otherKind = u"it is a game of another kind of wheel (%1)"_s;
    const QString offTheWheel = u"it holds a number that is no pocket of its wheel"_s;
    struct Case {
        std::vector<vq::PoolSource> games;
        Wheel wheel;
        std::vector<QString> pooled;
        std::vector<QString> reasons; // of the games left out, in order
        std::int64_t spins;
    };
    const std::vector<Case> cases{
        {{source(u"a"_s, single, round), source(u"b"_s, dbl, roundWith00),
          source(u"c"_s, single, roundWith00), source(u"d"_s, single, round)},
         Wheel(),
         {u"a"_s, u"d"_s},
         {otherKind.arg(u"Double zero (0 and 00)"_s), offTheWheel},
         74},
        {{source(u"b"_s, dbl, roundWith00), source(u"a"_s, single, round),
          source(u"e"_s, dbl, round)},
         Wheel(WheelKind::DoubleZero),
         {u"b"_s, u"e"_s},
         {otherKind.arg(u"Single zero"_s)},
         75},
    };
    for (const Case& c : cases) {
        const vq::PoolOutcome out = vq::poolAndTest(c.games, cLocale(), vq::Progress());
        QCOMPARE(out.battery.wheel, c.wheel);
        QCOMPARE(out.pooled, c.pooled);
        QCOMPARE(out.leftOut.size(), c.reasons.size());
        for (std::size_t i = 0; i < c.reasons.size(); ++i)
            QCOMPARE(out.leftOut[i].second.reason, c.reasons[i]);
        QCOMPARE(out.battery.spins, c.spins);
        QCOMPARE(out.battery.games, int(c.pooled.size()));
    }
}

void TestBattery::testsShortOfSpinsAreLeftOut_data() {
    QTest::addColumn<qint64>("spins");
    QTest::addColumn<int>("games");
    QTest::addColumn<QList<int>>("ran"); // DossierTest values that ran
    QTest::newRow("no spins") << qint64(0) << 0 << QList<int>{};
    QTest::newRow("184 spins: no chi-square, no serial")
        << qint64(184) << 1 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("185 spins: the chi-square joins")
        << qint64(185) << 1 << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("7,001 spins in two games: 6,999 pairs")
        << qint64(7001) << 2 << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("7,002 spins in two games: 7,000 pairs, the serial test joins")
        << qint64(7002) << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6};
}

void TestBattery::testsShortOfSpinsAreLeftOut() {
    QFETCH(qint64, spins);
    QFETCH(int, games);
    QFETCH(QList<int>, ran);
    // Round after round of 0..36, split into games: every test short of its
    // spins has a sentence saying so, and the correction counts only the rest.
    std::vector<std::vector<std::uint8_t>> g(static_cast<std::size_t>(games));
    for (qint64 i = 0; i < spins; ++i)
        g[std::size_t(i * games / spins)].push_back(std::uint8_t(i % 37));
    const Battery b = vq::runBattery(poolOfGames(g), cLocale());
    QCOMPARE(b.testsRun, ran.size());
    std::vector<double> p;
    for (int t = 0; t < vq::DossierTestCount; ++t) {
        const auto& r = b.tests[std::size_t(t)];
        QCOMPARE(r.ran, ran.contains(t));
        QVERIFY(!r.sentence.isEmpty());
        if (r.ran)
            p.push_back(r.pValue);
        else
            QVERIFY(!r.flagged);
    }
    const auto adjusted = vq::holmAdjusted(p);
    std::size_t k = 0;
    for (const auto& r : b.tests)
        if (r.ran)
            QCOMPARE(r.adjusted, adjusted[k++]);
    if (!ran.contains(int(DossierTest::Serial)))
        QVERIFY(b.result(DossierTest::Serial)
                    .sentence.startsWith(u"The serial test needs 7,000 pairs of consecutive spins "
                                         "within games"_s));
    if (!ran.contains(int(DossierTest::ChiSquare)))
        QVERIFY(b.result(DossierTest::ChiSquare)
                    .sentence.startsWith(u"The chi-square test needs at least 185 spins"_s));
    if (spins == 0) {
        QCOMPARE(b.verdict, u"Too few spins for any test."_s);
        QCOMPARE(b.moreSpins, vq::BatteryPowerSpins);
    } else {
        QCOMPARE(b.moreSpins, vq::BatteryPowerSpins - spins);
        QVERIFY(b.powerSentence.contains(u"more than the pool's"_s));
    }
}

void TestBattery::runsNeedSpinsOfBothSides() {
    // 19 reds and 30 blacks (and zeros): red/black is left out and says
    // which side is short; even/odd and low/high have enough of both.
    std::vector<std::uint8_t> game;
    for (int i = 0; i < 19; ++i)
        game.insert(game.end(), {1, 0}); // red, odd, low; a zero
    for (int i = 0; i < 30; ++i)
        game.push_back(i % 2 ? 2 : 20); // black and even, low or high
    for (int i = 0; i < 21; ++i)
        game.push_back(33); // black, odd, high
    const Battery b = vq::runBattery(poolOfGames({game}), cLocale());
    const auto& colour = b.result(DossierTest::RunsColour);
    QVERIFY(!colour.ran);
    QCOMPARE(colour.sentence, u"The runs test of red and black needs 20 spins of each (zeros left "
                              "out); the pool has 19 red and 51 black."_s);
    QVERIFY(b.result(DossierTest::RunsParity).ran); // 30 even, 40 odd
    QVERIFY(b.result(DossierTest::RunsHalves).ran); // 34 low, 36 high
    QCOMPARE(b.runs[0].zeros, 19);
}

void TestBattery::sameSeedSameDossier() {
    const Pool pool = fairPool(77, 3, 3000);
    BatteryOptions o = cLocale();
    const Battery a = vq::runBattery(pool, o);
    const Battery b = vq::runBattery(pool, o);
    QCOMPARE(everySentence(a), everySentence(b));
    for (std::size_t t = 0; t < a.tests.size(); ++t)
        QCOMPARE(a.tests[t].pValue, b.tests[t].pValue);
    // Another seed moves only the simulated figure, within the intervals.
    o.seed = 38;
    const Battery c = vq::runBattery(pool, o);
    QVERIFY(a.arcs.pValue != c.arcs.pValue);
    QVERIFY(a.arcs.low <= c.arcs.high && c.arcs.low <= a.arcs.high);
    for (std::size_t t = 0; t < a.tests.size(); ++t)
        if (DossierTest(t) != DossierTest::BestArc)
            QCOMPARE(a.tests[t].pValue, c.tests[t].pValue);
}

void TestBattery::progressAndStop() {
    const Pool pool = fairPool(5, 20, 2000);
    // Told in thousandths of the whole.
    std::vector<int> seen;
    const Battery done =
        vq::runBattery(pool, {}, vq::Progress::watched([&](int d) { seen.push_back(d); }));
    QVERIFY(!done.cancelled);
    QVERIFY(seen.size() > 20); // a report per game and per thousand simulated wheels
    QCOMPARE(seen.front(), 0);
    QCOMPARE(seen.back(), 1000);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));

    // Stopped while pooling the games, and again halfway through the simulation.
    for (int at : {10, 500}) {
        int calls = 0;
        vq::Progress progress;
        progress = vq::Progress::watched([&](int d) {
            ++calls;
            if (d >= at)
                progress.stop();
        });
        const Battery stopped = vq::runBattery(pool, {}, progress);
        QVERIFY(stopped.cancelled);
        QVERIFY(stopped.verdict.isEmpty());
        QCOMPARE(stopped.testsRun, 0);
        QVERIFY(calls < int(seen.size()));
    }
}

void TestBattery::sentencesFollowTheLocale() {
    const Pool pool = biasedPool(1, 6, 10000, vq::test::onePocket(17, 1.0 / 30));
    BatteryOptions o;
    o.locale = QLocale(QLocale::German, QLocale::Germany);
    const Battery b = vq::runBattery(pool, o);
    QVERIFY2(
        b.result(DossierTest::ChiSquare).sentence.startsWith(u"A fair wheel spun 60.000 times"_s),
        qPrintable(b.result(DossierTest::ChiSquare).sentence));
    QVERIFY2(
        b.powerSentence.contains(o.locale.toString(qlonglong(vq::BatteryPowerSpins)) + u" spins"_s),
        qPrintable(b.powerSentence));
    // The verdict names what the pool showed, never a number to play: no
    // edge, no "played", no advice.
    QVERIFY2(b.verdict.contains(u"the largest count: 17 came "_s), qPrintable(b.verdict));
    const QString all = everySentence(b);
    for (const auto& word : {u"due"_s, u"should"_s, u"next spin"_s, u"will come"_s, u"advise"_s,
                             u"edge"_s, u"played"_s, u"straight up"_s})
        QVERIFY2(!all.contains(word, Qt::CaseInsensitive), qPrintable(word));
    QVERIFY(b.result(DossierTest::RunsColour).sentence.startsWith(u"Red and black came in "_s));
    QVERIFY(b.result(DossierTest::RunsColour).sentence.contains(u"zeros left out"_s));
    QVERIFY(b.result(DossierTest::RunsParity).sentence.startsWith(u"Even and odd came in "_s));
    QVERIFY(b.result(DossierTest::RunsHalves).sentence.startsWith(u"Low (1 to 18) and high "_s));
}

// The table of the verdict's power, simulated beforehand, checked here on
// fewer pools: at the size it gives for 80 %, the verdict flags about 80 %
// of seeded pools with one pocket at 1 in 30 (a binomial count of 100 falls
// outside this range with a chance below 0.1 %).
void TestBattery::verdictFindsAPocketAtTheTablesSize_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::newRow("single zero") << WheelKind::SingleZero;
    QTest::newRow("double zero") << WheelKind::DoubleZero;
}

void TestBattery::verdictFindsAPocketAtTheTablesSize() {
    QFETCH(WheelKind, kind);
    const Wheel wheel(kind);
    const std::int64_t spins = vq::batteryPowerSpins(wheel);
    constexpr int pools = 100;
    BatteryOptions o = cLocale();
    o.simulations = 2000;
    int flagged = 0;
    for (int i = 0; i < pools; ++i) {
        o.seed = 500 + std::uint64_t(i);
        const Pool pool = biasedPool(9000 + std::uint64_t(i), int(spins / 500), 500,
                                     vq::test::onePocket(17, 1.0 / 30, wheel), wheel);
        flagged += vq::runBattery(pool, o).flagged;
    }
    qInfo("the verdict flagged %d of %d pools of %lld spins", flagged, pools,
          static_cast<long long>(spins));
    const auto [low, high] = vq::test::binomialRange(pools, 0.8);
    QVERIFY2(flagged >= low && flagged <= high, qPrintable(QString::number(flagged)));
    QCOMPARE(vq::batteryPower(spins, wheel) >= 0.8, true);
}

QTEST_APPLESS_MAIN(TestBattery)
#include "tst_battery.moc"
