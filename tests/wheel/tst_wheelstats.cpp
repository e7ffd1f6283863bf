// The wheel's figures on the plain core: after known spins, every figure is
// what the spins give, worked out by hand or from scratch here; the p-values
// are those of the published chi-square tables for 36 degrees of freedom;
// below 185 spins there is no verdict; and spins, undos, redos, imports and
// replaced games leave every figure as a fresh count of the remaining
// history gives.

#include "support/coregame.h"
#include "tracking/game.h"
#include "wheel/wheelstats.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <random>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;
using vq::Game;
using vq::Sector;
using vq::WheelStats;

namespace {

using vq::test::play;
using vq::test::spin;

QList<int> allBut(std::initializer_list<int> left) {
    QList<int> out;
    for (int n = 0; n < 37; ++n)
        if (std::find(left.begin(), left.end(), n) == left.end())
            out << n;
    return out;
}

QList<int> toList(const std::vector<int>& v) {
    return QList<int>(v.begin(), v.end());
}

// The figures worked out from the whole history, the plain way.
struct Fresh {
    std::int64_t spins = 0;
    std::array<std::int64_t, 37> hits{};
    std::array<std::int64_t, 37> since{};
    std::array<int, 37> recent{};
    std::array<std::int64_t, 4> sectorHits{};
    std::array<std::int64_t, 4> sectorSince{};
    QList<int> sleepers, hottest, coldest;
    double chiSquare = 0;

    explicit Fresh(const Game& g) {
        spins = std::int64_t(g.spinCount());
        const std::array<QList<int>, 4> sectors{
            QList<int>{22, 18, 29, 7, 28, 12, 35, 3, 26, 0, 32, 15, 19, 4, 21, 2, 25},
            QList<int>{27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33},
            QList<int>{17, 34, 6, 1, 20, 14, 31, 9}, QList<int>{12, 35, 3, 26, 0, 32, 15}};
        std::array<std::int64_t, 37> last;
        last.fill(-1);
        std::array<std::int64_t, 4> sectorLast{-1, -1, -1, -1};
        for (std::int64_t i = 0; i < spins; ++i) {
            const int n = g.numberAt(std::size_t(i));
            ++hits[std::size_t(n)];
            last[std::size_t(n)] = i;
            if (i >= spins - 37)
                ++recent[std::size_t(n)];
            for (std::size_t s = 0; s < 4; ++s)
                if (sectors[s].contains(n)) {
                    ++sectorHits[s];
                    sectorLast[s] = i;
                }
        }
        // Absent numbers (and sectors) have been away for every spin.
        for (std::size_t n = 0; n < 37; ++n)
            since[n] = spins - 1 - last[n];
        for (std::size_t s = 0; s < 4; ++s)
            sectorSince[s] = spins - 1 - sectorLast[s];
        if (spins == 0)
            return;
        const std::int64_t longest = *std::max_element(since.begin(), since.end());
        for (int n = 0; n < 37; ++n)
            if (since[std::size_t(n)] == longest)
                sleepers << n;
        // Hottest: most recent hits, then the latest to come; only numbers that came.
        QList<int> order = allBut({});
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return std::pair(recent[std::size_t(a)], last[std::size_t(a)]) >
                   std::pair(recent[std::size_t(b)], last[std::size_t(b)]);
        });
        for (int n : order)
            if (recent[std::size_t(n)] > 0 && hottest.size() < 5)
                hottest << n;
        // Coldest: fewest recent hits, then away longest, then the lower number.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return std::tuple(recent[std::size_t(a)], last[std::size_t(a)], a) <
                   std::tuple(recent[std::size_t(b)], last[std::size_t(b)], b);
        });
        coldest = order.first(5);
        const double expected = double(spins) / 37.0;
        for (std::int64_t h : hits)
            chiSquare += (double(h) - expected) * (double(h) - expected) / expected;
    }
};

// Everything but the statistic, as one text, so that a difference shows whole.
QString described(const WheelStats& w) {
    QString s = u"spins %1\n"_s.arg(w.spins());
    for (int n = 0; n < 37; ++n)
        s += u"%1: hits %2 since %3 recent %4\n"_s.arg(n)
                 .arg(w.hits(n))
                 .arg(w.spinsSince(n))
                 .arg(w.recentHits(n));
    for (Sector sector : vq::Sectors)
        s += u"sector %1: hits %2 since %3\n"_s.arg(int(sector))
                 .arg(w.sectorHits(sector))
                 .arg(w.sectorSpinsSince(sector));
    auto list = [](const QList<int>& l) {
        QStringList t;
        for (int n : l)
            t << QString::number(n);
        return t.join(u',');
    };
    s += u"sleepers "_s + list(toList(w.sleepers())) + u"\nhottest "_s + list(toList(w.hottest())) +
         u"\ncoldest "_s + list(toList(w.coldest())) + u'\n';
    return s;
}

QString described(const Fresh& f) {
    QString s = u"spins %1\n"_s.arg(f.spins);
    for (std::size_t n = 0; n < 37; ++n)
        s += u"%1: hits %2 since %3 recent %4\n"_s.arg(n)
                 .arg(f.hits[n])
                 .arg(f.since[n])
                 .arg(f.recent[n]);
    for (std::size_t sector = 0; sector < 4; ++sector)
        s += u"sector %1: hits %2 since %3\n"_s.arg(sector)
                 .arg(f.sectorHits[sector])
                 .arg(f.sectorSince[sector]);
    auto list = [](const QList<int>& l) {
        QStringList t;
        for (int n : l)
            t << QString::number(n);
        return t.join(u',');
    };
    s += u"sleepers "_s + list(f.sleepers) + u"\nhottest "_s + list(f.hottest) + u"\ncoldest "_s +
         list(f.coldest) + u'\n';
    return s;
}

bool sameStatistic(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max(1.0, b);
}

} // namespace

class TestWheelStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void afterKnownSpins_data();
    void afterKnownSpins();
    void publishedCriticalValues_data();
    void publishedCriticalValues();
    void verdict_data();
    void verdict();
    void followsUndoRedoAndReplacedGames_data();
    void followsUndoRedoAndReplacedGames();
    void doubleZeroGame();
};

void TestWheelStats::afterKnownSpins_data() {
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<QList<qint64>>("sectorHits");  // Voisins, Tiers, Orphelins, Jeu zéro
    QTest::addColumn<QList<qint64>>("sectorSince"); // likewise
    QTest::addColumn<QList<int>>("sleepers");
    QTest::addColumn<QList<int>>("hottest");
    QTest::addColumn<QList<int>>("coldest");
    QTest::addColumn<double>("chiSquare");

    QTest::newRow("no spins") << QList<int>{} << QList<qint64>{0, 0, 0, 0}
                              << QList<qint64>{0, 0, 0, 0} << QList<int>{} << QList<int>{}
                              << QList<int>{} << 0.0;
    // One spin: X² = 37 (1 − 1/37)² + 36 · 37 (1/37)² = 36.
    QTest::newRow("one spin") << QList<int>{17} << QList<qint64>{0, 0, 1, 0}
                              << QList<qint64>{1, 1, 0, 1} << allBut({17}) << QList<int>{17}
                              << QList<int>{0, 1, 2, 3, 4} << 36.0;
    // Σ hits² = 6 over 4 spins: X² = 37 · 6 / 4 − 4.
    QTest::newRow("zero and its neighbours")
        << QList<int>{0, 32, 26, 0} << QList<qint64>{4, 0, 0, 4} << QList<qint64>{0, 4, 4, 0}
        << allBut({0, 32, 26}) << QList<int>{0, 26, 32} << QList<int>{1, 2, 3, 4, 5} << 51.5;
    // 0 to 36, then 5: 0 has left the last 37 spins and is the one sleeper.
    // Σ hits² = 40 over 38 spins: X² = 37 · 40 / 38 − 38 = 36 / 38.
    QList<int> round = allBut({});
    QTest::newRow("every number, then 5")
        << (round + QList<int>{5}) << QList<qint64>{17, 13, 8, 7} << QList<qint64>{2, 0, 3, 2}
        << QList<int>{0} << QList<int>{5, 36, 35, 34, 33} << QList<int>{0, 1, 2, 3, 4}
        << 36.0 / 38.0;
    // 38 more spins of 26: the first round has left the recent spins but for 26.
    QTest::newRow("a run of 26") << (round + QList<int>(38, 26))
                                 << QList<qint64>{17 + 38, 12, 8, 7 + 38}
                                 << QList<qint64>{0, 38, 40, 0} << QList<int>{0} << QList<int>{26}
                                 << QList<int>{0, 1, 2, 3, 4} // Σ hits² = 36 + 39² over 75 spins.
                                 << 37.0 * (36 + 39 * 39) / 75.0 - 75.0;
}

void TestWheelStats::afterKnownSpins() {
    QFETCH(QList<int>, spins);
    QFETCH(QList<qint64>, sectorHits);
    QFETCH(QList<qint64>, sectorSince);
    QFETCH(QList<int>, sleepers);
    QFETCH(QList<int>, hottest);
    QFETCH(QList<int>, coldest);
    QFETCH(double, chiSquare);
    Game g;
    WheelStats w(g);
    play(g, spins);
    QList<qint64> hits, since;
    for (Sector s : vq::Sectors) {
        hits << w.sectorHits(s);
        since << w.sectorSpinsSince(s);
    }
    QCOMPARE(hits, sectorHits);
    QCOMPARE(since, sectorSince);
    QCOMPARE(toList(w.sleepers()), sleepers);
    QCOMPARE(toList(w.hottest()), hottest);
    QCOMPARE(toList(w.coldest()), coldest);
    QVERIFY2(
        sameStatistic(w.chiSquare(), chiSquare),
        qPrintable(u"%1 against %2"_s.arg(w.chiSquare(), 0, 'g', 17).arg(chiSquare, 0, 'g', 17)));
    // The same figures, worked out here from the history.
    const Fresh fresh(g);
    QCOMPARE(described(w), described(fresh));
    QVERIFY(sameStatistic(w.chiSquare(), fresh.chiSquare));
    // A window made after the spins reads them all.
    QCOMPARE(described(WheelStats(g)), described(fresh));
}

// Critical values of the chi-square distribution with 36 degrees of freedom
// as the tables print them, to three decimals: the value of the table lies
// within half a unit of the third decimal of the true one.
void TestWheelStats::publishedCriticalValues_data() {
    QTest::addColumn<double>("critical");
    QTest::addColumn<double>("tail");
    QTest::newRow("0.10") << 47.212 << 0.10;
    QTest::newRow("0.05") << 50.998 << 0.05;
    QTest::newRow("0.01") << 58.619 << 0.01;
    QTest::newRow("0.001") << 67.985 << 0.001;
    QTest::newRow("median") << 35.336 << 0.5;
}

void TestWheelStats::publishedCriticalValues() {
    QFETCH(double, critical);
    QFETCH(double, tail);
    QCOMPARE_GE(vq::chiSquareUpperTail(critical - 0.0005), tail);
    QCOMPARE_LE(vq::chiSquareUpperTail(critical + 0.0005), tail);
    QCOMPARE(vq::fairnessDegrees(vq::Wheel()), 36);
}

void TestWheelStats::verdict_data() {
    QTest::addColumn<int>("spins");
    QTest::addColumn<bool>("onlySeventeen"); // else round after round of 0..36
    QTest::addColumn<vq::Verdict>("verdict");
    QTest::newRow("no spins") << 0 << false << vq::Verdict::TooFewSpins;
    QTest::newRow("184, even") << 184 << false << vq::Verdict::TooFewSpins;
    QTest::newRow("184, all 17") << 184 << true << vq::Verdict::TooFewSpins;
    QTest::newRow("185, even") << 185 << false << vq::Verdict::NoSignOfBias;
    QTest::newRow("185, all 17") << 185 << true << vq::Verdict::Unlikely;
    QTest::newRow("1000, even") << 1000 << false << vq::Verdict::NoSignOfBias;
}

void TestWheelStats::verdict() {
    QFETCH(int, spins);
    QFETCH(bool, onlySeventeen);
    QFETCH(vq::Verdict, verdict);
    Game g;
    WheelStats w(g);
    for (int i = 0; i < spins; ++i)
        spin(g, onlySeventeen ? 17 : i % 37);
    const vq::Fairness f = w.fairness();
    QCOMPARE(f.spins, qint64(spins));
    QCOMPARE(f.verdict, verdict);
    QVERIFY(sameStatistic(f.statistic, Fresh(g).chiSquare));
    QCOMPARE(f.pValue, vq::chiSquareUpperTail(f.statistic));
    // The verdict turns at p = 0.01, which 36 degrees of freedom put at 58.619.
    QCOMPARE(vq::fairnessOf(vq::Wheel(), 185, 58.618).verdict, vq::Verdict::NoSignOfBias);
    QCOMPARE(vq::fairnessOf(vq::Wheel(), 185, 58.620).verdict, vq::Verdict::Unlikely);
}

void TestWheelStats::followsUndoRedoAndReplacedGames_data() {
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1ULL, 2ULL, 3ULL, 20260328ULL})
        QTest::addRow("seed %llu", seed) << seed;
}

// A random game: spins (often of a few favourite numbers, so that sleepers
// and sectors take long to come back), undos, redos, imported spins and
// games opened, the figures compared after every event with a fresh count.
void TestWheelStats::followsUndoRedoAndReplacedGames() {
    QFETCH(quint64, seed);
    std::mt19937_64 rng(seed);
    auto number = [&rng] { return rng() % 3 == 0 ? int(rng() % 4) : int(rng() % 37); };
    auto recorded = [&](int count) {
        std::vector<vq::RecordedSpin> spins(std::size_t(count), vq::RecordedSpin{});
        for (vq::RecordedSpin& s : spins)
            s.number = number();
        return spins;
    };
    Game g;
    for (int i = 0; i < 50; ++i)
        spin(g, number());
    WheelStats w(g); // made in the middle of a game
    for (int event = 0; event < 600; ++event) {
        const auto r = rng() % 100;
        QString what;
        if (r < 55) {
            what = u"spin"_s;
            spin(g, number());
        } else if (r < 80) {
            what = u"undo"_s;
            g.undo();
        } else if (r < 93) {
            what = u"redo"_s;
            g.redo();
        } else if (r < 97) {
            what = u"import"_s;
            g.importSpins(recorded(1 + int(rng() % 60)));
        } else {
            what = u"open"_s;
            Game other;
            for (const vq::RecordedSpin& s : recorded(int(rng() % 120)))
                other.appendRecorded(s);
            g.replaceWith(std::move(other));
        }
        const Fresh fresh(g);
        const QString where = u"event %1 (%2), %3 spins\n"_s.arg(event).arg(what).arg(fresh.spins);
        QCOMPARE(where + described(w), where + described(fresh));
        QVERIFY2(sameStatistic(w.chiSquare(), fresh.chiSquare), qPrintable(where));
    }
}

// A game on the double-zero wheel: 38 pockets, no named sectors, the test
// against a fair wheel of 38 pockets.
void TestWheelStats::doubleZeroGame() {
    Game g{vq::Wheel(vq::WheelKind::DoubleZero)};
    WheelStats s(g);
    QList<int> each;
    for (int n = 0; n < 38; ++n)
        each << n;
    play(g, each);
    QCOMPARE(s.chiSquare(), 0.0);
    QCOMPARE(s.fairness().degrees, 37);
    QCOMPARE(s.fairness().minSpins, 190);
    QCOMPARE(s.fairness().verdict, vq::Verdict::TooFewSpins);
    QCOMPARE(s.recentWindow(), 38);
    QCOMPARE(s.recentSpins(), 38);
    QCOMPARE(s.hits(37), 1);
    QCOMPARE(toList(s.sleepers()), QList<int>{0});
    for (Sector sector : vq::Sectors)
        QCOMPARE(s.sectorHits(sector), 0);
    spin(g, 37); // 00 again: the recent window lets the first spin (0) go
    QCOMPARE(s.recentHits(37), 2);
    QCOMPARE(s.recentHits(0), 0);
    QCOMPARE(s.chiSquare(), (38.0 * (37 + 4) - 39.0 * 39) / 39);
    g.undo();
    QCOMPARE(s.recentHits(0), 1);
    QCOMPARE(s.recentHits(37), 1);
}

QTEST_APPLESS_MAIN(TestWheelStats)
#include "tst_wheelstats.moc"
