// The dossier's statistics one by one, each against figures known from
// elsewhere: the pool against the wheel window's own figures for the same
// spins; the chi-square and binomial tails against published tables; the
// largest count's bound where it is exact by hand and against a seeded
// simulation where it is not; the best arc round the wheel's seam; runs and
// pairs worked by hand, never across two games; Holm's correction on the
// textbook example; the chi-square test's power against the figures the
// dossier quotes and against a simulation; the posterior edge in closed form.

#include "dossier/arctest.h"
#include "dossier/holm.h"
#include "dossier/largestcount.h"
#include "dossier/pool.h"
#include "dossier/power.h"
#include "dossier/runstest.h"
#include "dossier/serialtest.h"
#include "dossier/wheelgroups.h"
#include "dossier/wheelsampler.h"
#include "dossiertestsupport.h"
#include "support/questions.h"
#include "tracking/game.h"
#include "wheel/fairness.h"
#include "wheel/wheelstats.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <functional>
#include <numeric>

using namespace Qt::StringLiterals;
using vq::Pool;

using Games = QList<QList<int>>;
Q_DECLARE_METATYPE(Games)
Q_DECLARE_METATYPE(vq::Family)

namespace {

Pool poolOf(const Games& games) {
    Pool p;
    for (const auto& g : games) {
        const std::vector<int> v(g.begin(), g.end());
        p.addGame(v);
    }
    return p;
}

// Spins in number order with the given counts (order does not matter to counts).
Pool poolWithCounts(std::span<const std::int64_t> counts) {
    std::vector<std::uint8_t> spins;
    for (int n = 0; n < vq::Wheel().pocketCount(); ++n)
        spins.insert(spins.end(), std::size_t(counts[std::size_t(n)]), std::uint8_t(n));
    Pool p;
    p.addGame(spins);
    return p;
}

// Letters for the runs cases: R red, B black, O odd, E even, L low, H high,
// 0 zero; a space ends a game.
Games lettersToGames(const QString& text) {
    Games games{{}};
    for (QChar c : text) {
        static const QHash<QChar, int> number{{u'R', 1}, {u'B', 2},  {u'O', 3}, {u'E', 4},
                                              {u'L', 5}, {u'H', 20}, {u'0', 0}};
        if (c == u' ')
            games.append(QList<int>{});
        else
            games.last().append(number.value(c));
    }
    return games;
}

// A de Bruijn sequence of order 2 on the 37 numbers, made linear: 1,370
// spins holding each of the 37 × 37 ordered pairs exactly once.
QList<int> everyPairOnce() {
    QList<int> out, a(3, 0);
    std::function<void(int, int)> db = [&](int t, int p) {
        if (t > 2) {
            if (2 % p == 0)
                for (int i = 1; i <= p; ++i)
                    out << a[i];
            return;
        }
        a[t] = a[t - p];
        db(t + 1, p);
        for (int j = a[t - p] + 1; j < 37; ++j) {
            a[t] = j;
            db(t + 1, t);
        }
    };
    db(1, 1);
    out << out.first();
    return out;
}

} // namespace

class TestDossierStatistics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void poolShowsWhatTheWheelWindowShows_data();
    void poolShowsWhatTheWheelWindowShows();
    void poolRefusesNumbersOffTheWheel();
    void chiSquareOfKnownCounts_data();
    void chiSquareOfKnownCounts();
    void binomialTailMatchesPublishedTables_data();
    void binomialTailMatchesPublishedTables();
    void largestCountWhereTheBoundIsExact_data();
    void largestCountWhereTheBoundIsExact();
    void largestCountBoundsHoldAgainstSimulation_data();
    void largestCountBoundsHoldAgainstSimulation();
    void bestArc_data();
    void bestArc();
    void arcTestOfAnArcNoFairWheelReaches();
    void runsByHand_data();
    void runsByHand();
    void serialByHand_data();
    void serialByHand();
    void holm_data();
    void holm();
    void powerAsQuoted_data();
    void powerAsQuoted();
    void powerAgreesWithSimulatedWheels();
    void doubleZeroPool();
    void wheelsOfEachKindPooledApart();
};

void TestDossierStatistics::poolShowsWhatTheWheelWindowShows_data() {
    QTest::addColumn<Games>("games");
    QTest::newRow("one game") << Games{{17, 0, 32, 17, 5}};
    QTest::newRow("three games, one empty, played one after another")
        << Games{{1, 2, 3}, {}, {3, 36, 0, 0}};
    // The sleeper runs across games: 12 came in the first game only.
    QTest::newRow("a sleeper from the first game") << Games{{12, 1}, {2, 3, 4}, {5}};
    Games random;
    vq::WheelSampler s(3);
    for (int g = 0; g < 6; ++g) {
        const auto spins = vq::test::fairGame(s, 150 + 40 * g);
        random << QList<int>(spins.begin(), spins.end());
    }
    QTest::newRow("six games of a few hundred spins") << random;
}

void TestDossierStatistics::poolShowsWhatTheWheelWindowShows() {
    QFETCH(Games, games);
    const Pool pool = poolOf(games);
    // The wheel window's figures for the same spins played as one game.
    vq::Game g;
    vq::WheelStats w(g);
    vq::test::FakeQuestions q;
    for (const auto& game : games)
        for (int n : game) {
            vq::SpinInput in;
            in.number = n;
            g.spin(in, q);
        }
    QCOMPARE(pool.gameCount(), games.size());
    QCOMPARE(pool.spins(), w.spins());
    for (int i = 0; i < games.size(); ++i) {
        const auto kept = pool.game(i);
        QCOMPARE(QList<int>(kept.begin(), kept.end()), games[i]);
    }
    for (int n = 0; n < 37; ++n) {
        QCOMPARE(pool.hits(n), w.hits(n));
        QCOMPARE(pool.spinsSince(n), w.spinsSince(n));
    }
    for (vq::Sector s : vq::Sectors)
        QCOMPARE(pool.sectorHits(s), w.sectorHits(s));
    QCOMPARE(pool.sleepers(), w.sleepers());
    QCOMPARE(pool.longestAway(), w.longestAway());
    QVERIFY(std::abs(pool.chiSquare() - w.chiSquare()) <= 1e-9 * std::max(1.0, w.chiSquare()));
}

void TestDossierStatistics::poolRefusesNumbersOffTheWheel() {
    Pool p = poolOf({{1, 2, 3}});
    const std::vector<int> bad{4, 37, 5}, negative{-1};
    QVERIFY(!p.addGame(bad));
    QVERIFY(!p.addGame(negative));
    QCOMPARE(p.gameCount(), 1);
    QCOMPARE(p.spins(), 3);
    QCOMPARE(p.hits(4), 0);
    QCOMPARE(p.spinsSince(3), 0);
}

void TestDossierStatistics::chiSquareOfKnownCounts_data() {
    // Counts of `each` per number but for a few pairs pushed up and down by
    // d: X² = Σd²/each, chosen to land on the published critical values for
    // 36 degrees of freedom.
    QTest::addColumn<int>("each");
    QTest::addColumn<QList<int>>("pushes");
    QTest::addColumn<double>("statistic");
    QTest::addColumn<double>("tail");
    QTest::newRow("median, 35.336") << 1000 << QList<int>{132, 15, 3, 3, 1} << 35.336 << 0.50;
    QTest::newRow("5 %, 50.998") << 1000 << QList<int>{159, 13, 7} << 50.998 << 0.05;
    QTest::newRow("1 %, 58.619") << 2000 << QList<int>{242, 7, 2, 1, 1} << 58.619 << 0.01;
    QTest::newRow("0.1 %, 67.985") << 2000 << QList<int>{260, 19, 4, 2, 2} << 67.985 << 0.001;
}

void TestDossierStatistics::chiSquareOfKnownCounts() {
    QFETCH(int, each);
    QFETCH(QList<int>, pushes);
    QFETCH(double, statistic);
    QFETCH(double, tail);
    std::array<std::int64_t, 37> counts;
    counts.fill(each);
    for (int i = 0; i < pushes.size(); ++i) {
        counts[std::size_t(2 * i)] += pushes[i];
        counts[std::size_t(2 * i + 1)] -= pushes[i];
    }
    const Pool pool = poolWithCounts(counts);
    QCOMPARE(pool.spins(), 37 * each);
    QVERIFY(std::abs(pool.chiSquare() - statistic) < 1e-9);
    const vq::Fairness f = vq::fairnessOf(vq::Wheel(), pool.spins(), pool.chiSquare());
    // The tables give the critical values to three decimals.
    QVERIFY2(std::abs(f.pValue - tail) < 1e-4 * std::max(tail, 0.01) + 1e-5,
             qPrintable(QString::number(f.pValue)));
}

void TestDossierStatistics::binomialTailMatchesPublishedTables_data() {
    // P(X ≥ m) = 1 − P(X ≤ m − 1), the cumulative tables to four decimals.
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("p");
    QTest::addColumn<int>("m");
    QTest::addColumn<double>("tail");
    QTest::newRow("n 10, p 0.5, 8 or more: 1 − 0.9453") << 10 << 0.5 << 8 << 0.0547;
    QTest::newRow("n 20, p 0.1, 5 or more: 1 − 0.9568") << 20 << 0.1 << 5 << 0.0432;
    QTest::newRow("n 20, p 0.05, 3 or more: 1 − 0.9245") << 20 << 0.05 << 3 << 0.0755;
    QTest::newRow("n 15, p 0.3, 8 or more: 1 − 0.9500") << 15 << 0.3 << 8 << 0.0500;
    QTest::newRow("n 25, p 0.2, 10 or more: 1 − 0.9827") << 25 << 0.2 << 10 << 0.0173;
    QTest::newRow("none or more") << 25 << 0.2 << 0 << 1.0;
    QTest::newRow("more than n") << 25 << 0.2 << 26 << 0.0;
}

void TestDossierStatistics::binomialTailMatchesPublishedTables() {
    QFETCH(int, n);
    QFETCH(double, p);
    QFETCH(int, m);
    QFETCH(double, tail);
    QVERIFY(std::abs(vq::binomialUpperTail(n, p, m) - tail) < 0.00006);
}

void TestDossierStatistics::largestCountWhereTheBoundIsExact_data() {
    // When no two numbers can both reach the largest count, the events
    // summed by the bound are disjoint and the bound is the exact chance.
    QTest::addColumn<Games>("games");
    QTest::addColumn<qint64>("largest");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<double>("exact");
    // Two spins: the second repeats the first, whatever it was: 1/37.
    QTest::newRow("2 spins, one number twice")
        << Games{{7, 7}} << qint64(2) << QList<int>{7} << 1.0 / 37;
    // Three spins, some number at least twice: 1 − (36 · 35)/37² = 109/1369.
    QTest::newRow("3 spins, a pair")
        << Games{{7}, {9, 7}} << qint64(2) << QList<int>{7} << 109.0 / 1369;
    QTest::newRow("3 spins, all different")
        << Games{{7, 9, 0}} << qint64(1) << QList<int>{0, 7, 9} << 1.0;
}

void TestDossierStatistics::largestCountWhereTheBoundIsExact() {
    QFETCH(Games, games);
    QFETCH(qint64, largest);
    QFETCH(QList<int>, numbers);
    QFETCH(double, exact);
    const auto c = vq::largestCount(vq::Wheel(), poolOf(games).counts());
    QCOMPARE(c.count, largest);
    QCOMPARE(QList<int>(c.numbers.begin(), c.numbers.end()), numbers);
    QVERIFY(std::abs(c.pValue - exact) < 1e-12);
    QVERIFY(c.lowerBound <= c.pValue + 1e-15);
}

void TestDossierStatistics::largestCountBoundsHoldAgainstSimulation_data() {
    QTest::addColumn<int>("largest");
    // At 1,000 spins a fair wheel expects 27.0 per number.
    QTest::newRow("45 of 1,000, near 3 %") << 45;
    QTest::newRow("47 of 1,000, near 0.8 %") << 47;
    QTest::newRow("40 of 1,000, near a third: the bounds differ by a fifth") << 40;
}

void TestDossierStatistics::largestCountBoundsHoldAgainstSimulation() {
    QFETCH(int, largest);
    constexpr std::int64_t spins = 1000;
    constexpr int wheels = 200000;
    // The simulated chance that a fair wheel's most frequent number comes at least `largest` times.
    static const std::vector<std::int64_t> maxima = [] {
        vq::WheelSampler s(4242);
        std::vector<std::int64_t> m(wheels);
        for (auto& x : m) {
            const auto c = s.fairCounts(spins);
            x = *std::max_element(c.begin(), c.end());
        }
        return m;
    }();
    const auto k =
        std::count_if(maxima.begin(), maxima.end(), [&](std::int64_t x) { return x >= largest; });
    const auto [low, high] = vq::clopperPearson(k, wheels);
    std::array<std::int64_t, 37> counts;
    // The other 36 numbers share the rest as evenly as it goes.
    counts.fill((spins - largest) / 36);
    counts[5] = largest;
    for (std::size_t n = 6; std::accumulate(counts.begin(), counts.end(), std::int64_t{0}) < spins;
         ++n)
        ++counts[n % 37];
    const auto c = vq::largestCount(vq::Wheel(), counts);
    QCOMPARE(c.spins, spins);
    QCOMPARE(c.count, largest);
    const QString figures = u"simulated %1 (%2 to %3), bounds %4 to %5"_s.arg(double(k) / wheels)
                                .arg(low)
                                .arg(high)
                                .arg(c.lowerBound)
                                .arg(c.pValue);
    // The chance lies between the two bounds ...
    QVERIFY2(high >= c.lowerBound && low <= c.pValue, qPrintable(figures));
    // ... and where it is small, the bound reported is close to it.
    if (c.pValue < 0.05)
        QVERIFY2(c.pValue <= 1.05 * high, qPrintable(figures));
}

void TestDossierStatistics::bestArc_data() {
    QTest::addColumn<QList<int>>("hot"); // one hit each, on top of `base` per pocket
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("pockets");
    QTest::addColumn<int>("centre");
    QTest::newRow("17 and its neighbours, width 5")
        << QList<int>{2, 25, 17, 34, 6} << 3 << 5 << QList<int>{2, 25, 17, 34, 6} << 17;
    // The arc across the seam of the wheel's order (26 is last, 0 first).
    QTest::newRow("across 26 and 0, width 3")
        << QList<int>{3, 26, 0} << 1 << 3 << QList<int>{3, 26, 0} << 26;
    QTest::newRow("across 26 and 0, width 9")
        << QList<int>{35, 3, 26, 0, 32, 15, 19, 4, 12} << 2 << 9
        << QList<int>{12, 35, 3, 26, 0, 32, 15, 19, 4} << 0;
    // Equal arcs everywhere: the first clockwise from 0.
    QTest::newRow("every arc equal, width 7")
        << QList<int>{} << 4 << 7 << QList<int>{0, 32, 15, 19, 4, 21, 2} << 19;
}

void TestDossierStatistics::bestArc() {
    QFETCH(QList<int>, hot);
    QFETCH(int, base);
    QFETCH(int, width);
    QFETCH(QList<int>, pockets);
    QFETCH(int, centre);
    std::array<std::int64_t, 37> counts;
    counts.fill(base);
    for (int n : hot)
        ++counts[std::size_t(n)];
    const vq::Arc a = vq::bestArc(vq::Wheel(), counts, width);
    const auto got = a.pockets();
    QCOMPARE(QList<int>(got.begin(), got.end()), pockets);
    QCOMPARE(a.centre(), centre);
    QCOMPARE(a.hits, std::int64_t(base) * width + std::min<std::int64_t>(hot.size(), width));
}

void TestDossierStatistics::arcTestOfAnArcNoFairWheelReaches() {
    // Every spin in 3 neighbouring pockets: no simulated fair wheel comes
    // close, so k = 0 and the figure is the smallest the simulation can give.
    std::array<std::int64_t, 37> counts{};
    counts[17] = counts[25] = counts[34] = 400;
    const int n = 10000;
    const auto a = vq::arcTest(vq::Wheel(), counts, n, 1);
    QCOMPARE(a.pValue, 1.0 / (n + 1));
    QCOMPARE(a.low, 0.0);
    // Clopper–Pearson for 0 of n: 1 − 0.025^(1/n).
    QVERIFY(std::abs(a.high - (1 - std::pow(0.025, 1.0 / n))) < 1e-9);
    QCOMPARE(a.widths[0].arc.centre(), 17); // 25, 17, 34 on the wheel
    QCOMPARE(a.widths[0].arc.hits, 1200);
    QCOMPARE(a.widths[0].expected, 1200.0 * 3 / 37);
    // All four widths are as extreme as any wheel gets; of those, the arc
    // furthest above its average is named: 3 pockets hold every spin, and
    // (1200 − 97.3)/√(1200·3/37·34/37) = 116.6 standard deviations beats
    // what any wider arc, diluted by empty pockets, reaches.
    QCOMPARE(a.smallest, 0);
    // Stopped at once, the run says so.
    vq::Progress stop = vq::Progress::watched();
    stop.stop();
    const auto stopped = vq::arcTest(vq::Wheel(), counts, n, 1, stop);
    QVERIFY(stopped.cancelled);
}

void TestDossierStatistics::runsByHand_data() {
    QTest::addColumn<QString>("letters");
    QTest::addColumn<vq::Family>("family");
    QTest::addColumn<qint64>("runs");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("variance");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("p");
    QTest::addColumn<qint64>("zeros");
    // 20 red and 20 black in 14 runs (red 3,3,3,3,3,3,2; black 2,4,2,4,2,4,2),
    // with zeros inside a run and between runs, which change nothing:
    // E = 1 + 2·20·20/40 = 21; Var = 2·400·(800 − 40)/(40²·39) = 9.743590;
    // z = −7/√9.743590 = −2.24253; p = 2Φ(−2.24253) = 0.024927.
    QTest::newRow("20 and 20 in 14 runs")
        << u"RR0RBB0RRRBBBBRRRBBRRRB0BBBRRRBBRRRBBBBRRBB"_s << vq::Family::Colour << qint64(14)
        << 21.0 << 9.743590 << -2.242531 << 0.024927 << qint64(3);
    // A zero between two reds closes up: one run, not two. n₁ = 1, n₂ = 2:
    // E = 1 + 4/3, Var = 2·2·(4 − 3)/(9·2) = 2/9, z = −(1/3)/√(2/9) = −1/√2,
    // p = erfc(1/2) = 0.479500.
    QTest::newRow("a zero inside a run") << u"R0RB"_s << vq::Family::Colour << qint64(2) << 7.0 / 3
                                         << 2.0 / 9 << -1 / std::sqrt(2.0) << 0.479500 << qint64(1);
    // Two games, RRRB and BRR: 2 + 2 runs, where one game RRRBBRR has 3.
    // E = (1 + 6/4) + (1 + 4/3) = 4.833333; Var = 12/48 + 4/18 = 0.472222;
    // z = −0.833333/√0.472222 = −1.212678; p = 0.225253.
    QTest::newRow("runs end with their game")
        << u"RRRB BRR"_s << vq::Family::Colour << qint64(4) << 4.833333 << 0.472222 << -1.212678
        << 0.225253 << qint64(0);
    QTest::newRow("one side only")
        << u"OOO0O"_s << vq::Family::Parity << qint64(1) << 1.0 << 0.0 << 0.0 << 1.0 << qint64(1);
    // Perfect alternation, n₁ = n₂ = 4: E = 5, Var = 2·16·(32 − 8)/(64·7) = 1.714286,
    // z = 3/1.309307 = 2.291288, p = 0.021947.
    QTest::newRow("low and high alternating")
        << u"LHLHLHLH"_s << vq::Family::Halves << qint64(8) << 5.0 << 1.714286 << 2.291288
        << 0.021947 << qint64(0);
}

void TestDossierStatistics::runsByHand() {
    QFETCH(QString, letters);
    QFETCH(vq::Family, family);
    QFETCH(qint64, runs);
    QFETCH(double, expected);
    QFETCH(double, variance);
    QFETCH(double, z);
    QFETCH(double, p);
    QFETCH(qint64, zeros);
    const auto r = vq::runsTest(poolOf(lettersToGames(letters)), family);
    QCOMPARE(r.runs, runs);
    QCOMPARE(r.zeros, zeros);
    QCOMPARE(r.first + r.second + r.zeros, letters.size() - letters.count(u' '));
    QVERIFY2(std::abs(r.expected - expected) < 1e-5, qPrintable(QString::number(r.expected)));
    QVERIFY2(std::abs(r.variance - variance) < 1e-5, qPrintable(QString::number(r.variance)));
    QVERIFY2(std::abs(r.z - z) < 1e-5, qPrintable(QString::number(r.z)));
    QVERIFY2(std::abs(r.pValue - p) < 1e-5, qPrintable(QString::number(r.pValue)));
}

void TestDossierStatistics::serialByHand_data() {
    QTest::addColumn<Games>("games");
    QTest::addColumn<qint64>("pairs");
    QTest::addColumn<double>("statistic");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<double>("p");
    QTest::addColumn<bool>("enough");
    // Only 1 and 2: pairs 11, 11, 12, 22, 22, 21; every margin 3, every
    // cell expects 1.5: X² = 4·0.5²/1.5 = 2/3 on 1 degree of freedom,
    // p = 2Φ(−√(2/3)) = 0.414216.
    QTest::newRow("two numbers by hand")
        << Games{{1, 1, 1, 2, 2, 2, 1}} << qint64(6) << 2.0 / 3 << 1 << 0.414216 << false;
    // The same spins in two games: the pair 2 → 2 across the seam is not
    // counted. Pairs 11, 11, 12 and 22, 21; rows 3, 2; columns 3, 2:
    // X² = 5·(2²/9 + 1/6 + 1/6 + 1/4 − 1) = 5/36, p = 0.709388.
    QTest::newRow("no pair across games")
        << Games{{1, 1, 1, 2}, {2, 2, 1}} << qint64(5) << 5.0 / 36 << 1 << 0.709388 << false;
    // Every ordered pair exactly once in each of six games: the table is
    // flat, X² = 0. Were pairs taken across games, the six seams would show.
    const QList<int> once = everyPairOnce();
    QTest::newRow("every pair six times, in six games")
        << Games(6, once) << qint64(6 * 1369) << 0.0 << 1296 << 1.0 << true;
    // Round the numbers in order, 200 times: each row has all of its 200
    // pairs in one cell, X² = n·(37 − 1) = 7,400 · 36.
    QList<int> cycle;
    for (int i = 0; i < 7401; ++i)
        cycle << i % 37;
    QTest::newRow("0 to 36 over and over")
        << Games{cycle} << qint64(7400) << 7400.0 * 36 << 1296 << 0.0 << true;
}

void TestDossierStatistics::serialByHand() {
    QFETCH(Games, games);
    QFETCH(qint64, pairs);
    QFETCH(double, statistic);
    QFETCH(int, degrees);
    QFETCH(double, p);
    QFETCH(bool, enough);
    const Pool pool = poolOf(games);
    const auto table = vq::pairTable(pool);
    QCOMPARE(std::accumulate(table.begin(), table.end(), std::int64_t{0}), pairs);
    const auto s = vq::serialTest(table);
    QCOMPARE(s.pairs, pairs);
    QCOMPARE(s.degrees, degrees);
    QCOMPARE(s.enough(), enough);
    QVERIFY2(std::abs(s.statistic - statistic) < 1e-6 * std::max(1.0, statistic),
             qPrintable(QString::number(s.statistic)));
    if (p >= 0)
        QVERIFY2(std::abs(s.pValue - p) < 1e-6, qPrintable(QString::number(s.pValue)));
}

void TestDossierStatistics::holm_data() {
    QTest::addColumn<QList<double>>("p");
    QTest::addColumn<QList<double>>("adjusted");
    // Sorted 0.005, 0.01, 0.03, 0.04: ×4 = 0.02, ×3 = 0.03, ×2 = 0.06,
    // ×1 = 0.04 raised to the 0.06 before it.
    QTest::newRow("four tests") << QList<double>{0.01, 0.04, 0.03, 0.005}
                                << QList<double>{0.03, 0.06, 0.06, 0.02};
    QTest::newRow("capped at one") << QList<double>{0.6, 0.5} << QList<double>{1.0, 1.0};
    QTest::newRow("equal p-values")
        << QList<double>{0.02, 0.02, 0.001} << QList<double>{0.04, 0.04, 0.003};
    QTest::newRow("one test") << QList<double>{0.2} << QList<double>{0.2};
    QTest::newRow("none") << QList<double>{} << QList<double>{};
}

void TestDossierStatistics::holm() {
    QFETCH(QList<double>, p);
    QFETCH(QList<double>, adjusted);
    const std::vector<double> in(p.begin(), p.end());
    const auto out = vq::holmAdjusted(in);
    QCOMPARE(out.size(), std::size_t(adjusted.size()));
    for (std::size_t i = 0; i < out.size(); ++i)
        QVERIFY2(std::abs(out[i] - adjusted[qsizetype(i)]) < 1e-12,
                 qPrintable(QString::number(out[i])));
}

void TestDossierStatistics::powerAsQuoted_data() {
    // One pocket at 1 in 30, the chi-square test at 1 %: the chances the
    // dossier and the wheel window's notes quote, in games of 100.
    QTest::addColumn<qint64>("spins");
    QTest::addColumn<int>("inHundred");
    QTest::newRow("1,000 spins: 2 in 100") << qint64(1000) << 2;
    QTest::newRow("15,000 spins: 48 in 100") << qint64(15000) << 48;
    QTest::newRow("40,000 spins: 99 in 100") << qint64(40000) << 99;
    QTest::newRow("no spins: the level") << qint64(0) << 1;
}

void TestDossierStatistics::powerAsQuoted() {
    QFETCH(qint64, spins);
    QFETCH(int, inHundred);
    QCOMPARE(qRound(100 * vq::chiSquarePower(spins)), inHundred);
    // 80 % takes 23,199 spins: the first count to reach it.
    const auto needed = vq::spinsForPower(0.8);
    QCOMPARE(needed, 23199);
    QVERIFY(vq::chiSquarePower(needed) >= 0.8);
    QVERIFY(vq::chiSquarePower(needed - 1) < 0.8);
}

void TestDossierStatistics::powerAgreesWithSimulatedWheels() {
    // The noncentral chi-square is an approximation of X²'s spread on a
    // biased wheel; at 15,000 spins, simulated wheels must agree with it.
    constexpr std::int64_t spins = 15000;
    constexpr int wheels = 4000;
    const auto chances = vq::test::onePocket(23, 1.0 / 30);
    vq::WheelSampler s(15000);
    int found = 0;
    for (int w = 0; w < wheels; ++w) {
        const auto c = s.counts(spins, chances);
        // X² from the counts, as the pool works it out.
        found += vq::fairnessOf(vq::Wheel(), spins, poolWithCounts(c).chiSquare()).verdict ==
                 vq::Verdict::Unlikely;
    }
    const auto [low, high] = vq::test::binomialRange(wheels, vq::chiSquarePower(spins));
    QVERIFY2(found >= low && found <= high,
             qPrintable(
                 u"%1 of %2 found; %3 to %4 expected"_s.arg(found).arg(wheels).arg(low).arg(high)));
}

// A pool is of one wheel: the double zero is a pocket of the American wheel
// only, and the figures are over that wheel's pockets and order.
void TestDossierStatistics::doubleZeroPool() {
    Pool single;
    QVERIFY(!single.addGame(std::vector<int>{1, 37}));
    QCOMPARE(single.gameCount(), 0);
    Pool us{vq::Wheel(vq::WheelKind::DoubleZero)};
    std::vector<int> each(38);
    std::iota(each.begin(), each.end(), 0);
    QVERIFY(us.addGame(each));
    QCOMPARE(us.chiSquare(), 0.0);
    QCOMPARE(us.counts()[37], std::int64_t{1});
    const auto c = vq::largestCount(us.wheel(), us.counts());
    QCOMPARE(c.numbers.size(), std::size_t(38));
    QCOMPARE(c.expected, 1.0);
    // Every arc equal: the first clockwise from 0, which is 0, 28, 9.
    QCOMPARE(vq::bestArc(us.wheel(), us.counts(), 3).centre(), 28);
    us.clear();
    QCOMPARE(us.wheel(), vq::Wheel(vq::WheelKind::DoubleZero));
}

// Games of a folder (and the one on screen) as a list in memory: a name that
// games of both kinds use makes two groups, the double-zero one listed with
// its kind; the zero rule splits nothing; the single-zero groups read as before.
void TestDossierStatistics::wheelsOfEachKindPooledApart() {
    using vq::WheelKind;
    const QDateTime day(QDate(2026, 3, 1), QTime(20, 0), QTimeZone::utc());
    const auto game = [&](const QString& wheel, vq::Wheel w, int began, qint64 spins) {
        vq::LibraryGame g;
        g.name = u"g%1"_s.arg(began);
        g.details.wheel = wheel;
        g.wheel = w;
        g.began = day.addDays(began);
        g.spins = spins;
        return g;
    };
    const vq::Wheel single, dbl(WheelKind::DoubleZero);
    std::vector<vq::LibraryGame> games{
        game(u"Wheel 7"_s, single, 1, 100),
        game(u" wheel  7"_s, dbl, 2, 200),
        game(u"Wheel 7"_s, vq::Wheel(WheelKind::SingleZero, vq::ZeroRule::LaPartage), 3, 300),
        game(u"Wheel 2"_s, dbl, 4, 50),
        game(QString(), single, 5, 10),
        game(u"Wheel 7"_s, dbl, 6, 70),
        game(QString(), dbl, 7, 20),
        game(u"Wheel 7"_s, dbl, 8, 999)};
    games.back().problem = {vq::FileProblem::Kind::Damaged, u"damaged"_s};
    games[5].inMemory = true; // the game on screen joins its kind like any other

    struct Want {
        QString name;
        WheelKind kind;
        std::vector<std::size_t> games;
        qint64 spins;
    };
    const std::vector<Want> want{
        {u"Wheel 2 — Double zero (0 and 00)"_s, WheelKind::DoubleZero, {3}, 50},
        {u"Wheel 7"_s, WheelKind::SingleZero, {0, 2}, 400},
        {u"wheel 7 — Double zero (0 and 00)"_s, WheelKind::DoubleZero, {1, 5}, 270},
        {u"Wheel not named"_s, WheelKind::SingleZero, {4}, 10},
        {u"Wheel not named — Double zero (0 and 00)"_s, WheelKind::DoubleZero, {6}, 20}};
    const auto groups = vq::dossierWheels(games);
    QCOMPARE(groups.size(), want.size());
    QSet<QString> keys;
    for (std::size_t i = 0; i < want.size(); ++i) {
        QCOMPARE(groups[i].name, want[i].name);
        QCOMPARE(groups[i].kind, want[i].kind);
        QCOMPARE(groups[i].wheel(), vq::Wheel(want[i].kind));
        QCOMPARE(groups[i].games, want[i].games);
        QCOMPARE(groups[i].spins, want[i].spins);
        keys.insert(groups[i].key);
        for (std::size_t g : groups[i].games)
            QCOMPARE(vq::dossierWheelKey(games[g].details.wheel, games[g].wheel.kind()),
                     groups[i].key);
    }
    QCOMPARE(keys.size(), qsizetype(want.size()));
    // Of one kind alone, the groups are GameLibrary's, word for word.
    games.erase(std::remove_if(games.begin(), games.end(),
                               [](const vq::LibraryGame& g) {
                                   return g.wheel.kind() != WheelKind::SingleZero;
                               }),
                games.end());
    const auto plain = vq::GameLibrary::groups(games);
    const auto ours = vq::dossierWheels(games);
    QCOMPARE(ours.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        QCOMPARE(ours[i].name, plain[i].name);
        QCOMPARE(ours[i].key, plain[i].key);
        QCOMPARE(ours[i].games, plain[i].games);
    }
}

QTEST_APPLESS_MAIN(TestDossierStatistics)
#include "tst_dossierstatistics.moc"
