// The wheel's figures on the plain core: after known spins, every figure is
// what the spins give, worked out by hand or from scratch here; the p-values
// are those of the published chi-square tables for 36 degrees of freedom;
// below 185 spins there is no verdict; spins, undos, redos, imports and
// replaced games leave every figure as a fresh count of the remaining
// history gives; and all of it on the double-zero wheel too, with its four
// arcs in place of the sectors and a test of 37 degrees of freedom that fair
// wheels fail as seldom as it says.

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
using vq::WheelKind;
using vq::WheelStats;

namespace {

using vq::test::play;
using vq::test::spin;

QList<int> allBut(std::initializer_list<int> left, int pockets = 37) {
    QList<int> out;
    for (int n = 0; n < pockets; ++n)
        if (std::find(left.begin(), left.end(), n) == left.end())
            out << n;
    return out;
}

QList<int> toList(const std::vector<int>& v) {
    return QList<int>(v.begin(), v.end());
}

// The regions as written out here: the single-zero wheel's sectors, and the
// double-zero wheel's order (0, 28, 9, ..., 00 = 37 opposite 0, ..., 2) cut
// into quarters of 9, 10, 9 and 10 pockets.
std::array<QList<int>, 4> regionsOf(WheelKind kind) {
    if (kind == WheelKind::DoubleZero)
        return {QList<int>{0, 28, 9, 26, 30, 11, 7, 20, 32},
                QList<int>{17, 5, 22, 34, 15, 3, 24, 36, 13, 1},
                QList<int>{37, 27, 10, 25, 29, 12, 8, 19, 31},
                QList<int>{18, 6, 21, 33, 16, 4, 23, 35, 14, 2}};
    return {QList<int>{22, 18, 29, 7, 28, 12, 35, 3, 26, 0, 32, 15, 19, 4, 21, 2, 25},
            QList<int>{27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33},
            QList<int>{17, 34, 6, 1, 20, 14, 31, 9}, QList<int>{12, 35, 3, 26, 0, 32, 15}};
}

// The figures worked out from the whole history, the plain way.
struct Fresh {
    int pockets = 37;
    std::int64_t spins = 0;
    std::array<std::int64_t, 38> hits{};
    std::array<std::int64_t, 38> since{};
    std::array<int, 38> recent{};
    std::array<std::int64_t, 4> sectorHits{};
    std::array<std::int64_t, 4> sectorSince{};
    QList<int> sleepers, hottest, coldest;
    double chiSquare = 0;

    explicit Fresh(const Game& g) {
        pockets = g.wheel().pocketCount();
        spins = std::int64_t(g.spinCount());
        const std::array<QList<int>, 4> sectors = regionsOf(g.wheel().kind());
        std::array<std::int64_t, 38> last;
        last.fill(-1);
        std::array<std::int64_t, 4> sectorLast{-1, -1, -1, -1};
        for (std::int64_t i = 0; i < spins; ++i) {
            const int n = g.numberAt(std::size_t(i));
            ++hits[std::size_t(n)];
            last[std::size_t(n)] = i;
            if (i >= spins - pockets)
                ++recent[std::size_t(n)];
            for (std::size_t s = 0; s < 4; ++s)
                if (sectors[s].contains(n)) {
                    ++sectorHits[s];
                    sectorLast[s] = i;
                }
        }
        // Absent numbers (and sectors) have been away for every spin.
        for (std::size_t n = 0; n < std::size_t(pockets); ++n)
            since[n] = spins - 1 - last[n];
        for (std::size_t s = 0; s < 4; ++s)
            sectorSince[s] = spins - 1 - sectorLast[s];
        if (spins == 0)
            return;
        const std::int64_t longest = *std::max_element(since.begin(), since.begin() + pockets);
        for (int n = 0; n < pockets; ++n)
            if (since[std::size_t(n)] == longest)
                sleepers << n;
        // Hottest: most recent hits, then the latest to come; only numbers that came.
        QList<int> order = allBut({}, pockets);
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
        const double expected = double(spins) / pockets;
        for (int n = 0; n < pockets; ++n) {
            const double h = double(hits[std::size_t(n)]);
            chiSquare += (h - expected) * (h - expected) / expected;
        }
    }
};

// Everything but the statistic, as one text, so that a difference shows whole.
QString described(const WheelStats& w) {
    QString s = u"spins %1\n"_s.arg(w.spins());
    for (int n = 0; n < w.wheel().pocketCount(); ++n)
        s += u"%1: hits %2 since %3 recent %4\n"_s.arg(n)
                 .arg(w.hits(n))
                 .arg(w.spinsSince(n))
                 .arg(w.recentHits(n));
    for (int i = 0; i < w.regions().count; ++i)
        s += u"sector %1: hits %2 since %3\n"_s.arg(i)
                 .arg(w.regionHits(i))
                 .arg(w.regionSpinsSince(i));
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
    for (std::size_t n = 0; n < std::size_t(f.pockets); ++n)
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
    void fairWheelsPassAsOftenAsSaid_data();
    void fairWheelsPassAsOftenAsSaid();
    void followsUndoRedoAndReplacedGames_data();
    void followsUndoRedoAndReplacedGames();
    void doubleZeroGame();
};

void TestWheelStats::afterKnownSpins_data() {
    QTest::addColumn<WheelKind>("wheel");
    QTest::addColumn<QList<int>>("spins");
    // Voisins, Tiers, Orphelins, Jeu zéro; on double zero the arcs from 0, 17, 00 and 18.
    QTest::addColumn<QList<qint64>>("sectorHits");
    QTest::addColumn<QList<qint64>>("sectorSince"); // likewise
    QTest::addColumn<QList<int>>("sleepers");
    QTest::addColumn<QList<int>>("hottest");
    QTest::addColumn<QList<int>>("coldest");
    QTest::addColumn<double>("chiSquare");

    const WheelKind single = WheelKind::SingleZero, twoZeros = WheelKind::DoubleZero;
    QTest::newRow("no spins") << single << QList<int>{} << QList<qint64>{0, 0, 0, 0}
                              << QList<qint64>{0, 0, 0, 0} << QList<int>{} << QList<int>{}
                              << QList<int>{} << 0.0;
    // One spin: X² = 37 (1 − 1/37)² + 36 · 37 (1/37)² = 36.
    QTest::newRow("one spin") << single << QList<int>{17} << QList<qint64>{0, 0, 1, 0}
                              << QList<qint64>{1, 1, 0, 1} << allBut({17}) << QList<int>{17}
                              << QList<int>{0, 1, 2, 3, 4} << 36.0;
    // Σ hits² = 6 over 4 spins: X² = 37 · 6 / 4 − 4.
    QTest::newRow("zero and its neighbours")
        << single << QList<int>{0, 32, 26, 0} << QList<qint64>{4, 0, 0, 4}
        << QList<qint64>{0, 4, 4, 0} << allBut({0, 32, 26}) << QList<int>{0, 26, 32}
        << QList<int>{1, 2, 3, 4, 5} << 51.5;
    // 0 to 36, then 5: 0 has left the last 37 spins and is the one sleeper.
    // Σ hits² = 40 over 38 spins: X² = 37 · 40 / 38 − 38 = 36 / 38.
    QList<int> round = allBut({});
    QTest::newRow("every number, then 5")
        << single << (round + QList<int>{5}) << QList<qint64>{17, 13, 8, 7}
        << QList<qint64>{2, 0, 3, 2} << QList<int>{0} << QList<int>{5, 36, 35, 34, 33}
        << QList<int>{0, 1, 2, 3, 4} << 36.0 / 38.0;
    // 38 more spins of 26: the first round has left the recent spins but for 26.
    QTest::newRow("a run of 26") << single << (round + QList<int>(38, 26))
                                 << QList<qint64>{17 + 38, 12, 8, 7 + 38}
                                 << QList<qint64>{0, 38, 40, 0} << QList<int>{0} << QList<int>{26}
                                 << QList<int>{0, 1, 2, 3, 4} // Σ hits² = 36 + 39² over 75 spins.
                                 << 37.0 * (36 + 39 * 39) / 75.0 - 75.0;

    // Double zero, 38 pockets. One spin: X² = 38 · 1 − 1 = 37.
    QTest::newRow("double zero, 00 once")
        << twoZeros << QList<int>{37} << QList<qint64>{0, 0, 1, 0} << QList<qint64>{1, 1, 0, 1}
        << allBut({37}, 38) << QList<int>{37} << QList<int>{0, 1, 2, 3, 4} << 37.0;
    // Both zeros, 2 and 28: 0 and 28 in the first arc. Σ hits² = 4: X² = 38 − 4.
    QTest::newRow("double zero, both zeros")
        << twoZeros << QList<int>{0, 37, 2, 28} << QList<qint64>{2, 0, 1, 1}
        << QList<qint64>{0, 4, 2, 1} << allBut({0, 37, 2, 28}, 38) << QList<int>{28, 2, 37, 0}
        << QList<int>{1, 3, 4, 5, 6} << 34.0;
    // 0 to 00 in number order, then 00: the arcs last came with 32, 36, 00 and 35.
    QTest::newRow("double zero, every pocket, then 00")
        << twoZeros << (allBut({}, 38) + QList<int>{37}) << QList<qint64>{9, 10, 10, 10}
        << QList<qint64>{6, 2, 0, 3} << QList<int>{0} << QList<int>{37, 36, 35, 34, 33}
        << QList<int>{0, 1, 2, 3, 4} << 38.0 * 41 / 39 - 39;
}

void TestWheelStats::afterKnownSpins() {
    QFETCH(WheelKind, wheel);
    QFETCH(QList<int>, spins);
    QFETCH(QList<qint64>, sectorHits);
    QFETCH(QList<qint64>, sectorSince);
    QFETCH(QList<int>, sleepers);
    QFETCH(QList<int>, hottest);
    QFETCH(QList<int>, coldest);
    QFETCH(double, chiSquare);
    Game g{vq::Wheel(wheel)};
    WheelStats w(g);
    play(g, spins);
    QList<qint64> hits, since;
    QCOMPARE(w.regions().count, 4);
    QCOMPARE(w.regions().arcs, wheel == WheelKind::DoubleZero);
    for (int i = 0; i < w.regions().count; ++i) {
        hits << w.regionHits(i);
        since << w.regionSpinsSince(i);
        // A named sector is its region; a wheel without it has it never come.
        const Sector s = vq::Sectors[std::size_t(i)];
        QCOMPARE(w.sectorHits(s), w.regions().arcs ? 0 : w.regionHits(i));
        QCOMPARE(w.sectorSpinsSince(s), w.regions().arcs ? w.spins() : w.regionSpinsSince(i));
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
    QTest::addColumn<WheelKind>("wheel");
    QTest::addColumn<int>("spins");
    QTest::addColumn<bool>("onlySeventeen"); // else round after round of every pocket
    QTest::addColumn<vq::Verdict>("verdict");
    const WheelKind single = WheelKind::SingleZero, twoZeros = WheelKind::DoubleZero;
    QTest::newRow("no spins") << single << 0 << false << vq::Verdict::TooFewSpins;
    QTest::newRow("184, even") << single << 184 << false << vq::Verdict::TooFewSpins;
    QTest::newRow("184, all 17") << single << 184 << true << vq::Verdict::TooFewSpins;
    QTest::newRow("185, even") << single << 185 << false << vq::Verdict::NoSignOfBias;
    QTest::newRow("185, all 17") << single << 185 << true << vq::Verdict::Unlikely;
    QTest::newRow("1000, even") << single << 1000 << false << vq::Verdict::NoSignOfBias;
    // Five expected per pocket is 190 spins on 38 pockets.
    QTest::newRow("double zero, 189, all 17")
        << twoZeros << 189 << true << vq::Verdict::TooFewSpins;
    QTest::newRow("double zero, 190, even")
        << twoZeros << 190 << false << vq::Verdict::NoSignOfBias;
    QTest::newRow("double zero, 190, all 17") << twoZeros << 190 << true << vq::Verdict::Unlikely;
}

void TestWheelStats::verdict() {
    QFETCH(WheelKind, wheel);
    QFETCH(int, spins);
    QFETCH(bool, onlySeventeen);
    QFETCH(vq::Verdict, verdict);
    Game g{vq::Wheel(wheel)};
    WheelStats w(g);
    const int pockets = g.wheel().pocketCount();
    for (int i = 0; i < spins; ++i)
        spin(g, onlySeventeen ? 17 : i % pockets);
    const vq::Fairness f = w.fairness();
    QCOMPARE(f.spins, qint64(spins));
    QCOMPARE(f.verdict, verdict);
    QCOMPARE(f.degrees, pockets - 1);
    QVERIFY(sameStatistic(f.statistic, Fresh(g).chiSquare));
    QCOMPARE(f.pValue, vq::chiSquareUpperTail(f.statistic, pockets - 1));
    // The verdict turns at p = 0.01, which 36 degrees of freedom put at
    // 58.619 and 37 (the double-zero wheel's) at 59.893.
    QCOMPARE(vq::fairnessOf(vq::Wheel(), 185, 58.618).verdict, vq::Verdict::NoSignOfBias);
    QCOMPARE(vq::fairnessOf(vq::Wheel(), 185, 58.620).verdict, vq::Verdict::Unlikely);
    const vq::Wheel doubleZero(WheelKind::DoubleZero);
    QCOMPARE(vq::fairnessOf(doubleZero, 190, 59.892).verdict, vq::Verdict::NoSignOfBias);
    QCOMPARE(vq::fairnessOf(doubleZero, 190, 59.894).verdict, vq::Verdict::Unlikely);
}

void TestWheelStats::fairWheelsPassAsOftenAsSaid_data() {
    QTest::addColumn<WheelKind>("wheel");
    QTest::addColumn<int>("spins");
    QTest::newRow("single zero, 185 spins") << WheelKind::SingleZero << 185;
    QTest::newRow("double zero, 190 spins") << WheelKind::DoubleZero << 190;
    QTest::newRow("double zero, 1,000 spins") << WheelKind::DoubleZero << 1000;
}

// Seeded fair games: the test calls "unlikely" at most about 1 % of them
// (three standard errors of the count), and not far fewer (a test that
// never speaks would pass the first). The degrees of freedom themselves are
// pinned by the turning points in verdict().
void TestWheelStats::fairWheelsPassAsOftenAsSaid() {
    QFETCH(WheelKind, wheel);
    QFETCH(int, spins);
    constexpr int Games = 6000;
    std::mt19937_64 rng(4100 + std::uint64_t(spins));
    const vq::Wheel w(wheel);
    std::uniform_int_distribution<int> pocket(0, w.pocketCount() - 1);
    int unlikely = 0;
    for (int game = 0; game < Games; ++game) {
        std::array<std::int64_t, 38> counts{};
        for (int i = 0; i < spins; ++i)
            ++counts[std::size_t(pocket(rng))];
        std::int64_t squares = 0;
        for (std::int64_t c : counts)
            squares += c * c;
        const double x2 = double(w.pocketCount() * squares - std::int64_t(spins) * spins) / spins;
        unlikely += vq::fairnessOf(w, spins, x2).verdict == vq::Verdict::Unlikely;
    }
    const double share = double(unlikely) / Games;
    qInfo("%d fair games of %d spins: %.2f %% called unlikely", Games, spins, 100 * share);
    const double error = std::sqrt(vq::FairnessLevel * (1 - vq::FairnessLevel) / Games);
    QCOMPARE_LE(share, vq::FairnessLevel + 3 * error);
    QCOMPARE_GE(share, vq::FairnessLevel / 2);
}

void TestWheelStats::followsUndoRedoAndReplacedGames_data() {
    QTest::addColumn<WheelKind>("wheel");
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1ULL, 2ULL, 3ULL, 20260328ULL})
        QTest::addRow("seed %llu", seed) << WheelKind::SingleZero << seed;
    for (quint64 seed : {4ULL, 5ULL})
        QTest::addRow("double zero, seed %llu", seed) << WheelKind::DoubleZero << seed;
}

// A random game: spins (often of a few favourite numbers, so that sleepers
// and sectors take long to come back), undos, redos, imported spins and
// games opened, the figures compared after every event with a fresh count.
// A game begun on double zero opens games of either wheel in turn.
void TestWheelStats::followsUndoRedoAndReplacedGames() {
    QFETCH(WheelKind, wheel);
    QFETCH(quint64, seed);
    std::mt19937_64 rng(seed);
    Game g{vq::Wheel(wheel)};
    // A pocket of a wheel of `pockets` pockets.
    auto pocket = [&rng](int pockets) {
        return rng() % 3 == 0 ? int(rng() % 4) : int(rng() % std::uint64_t(pockets));
    };
    auto number = [&] { return pocket(g.wheel().pocketCount()); };
    auto recorded = [&](int count, int pockets) {
        std::vector<vq::RecordedSpin> spins(std::size_t(count), vq::RecordedSpin{});
        for (vq::RecordedSpin& s : spins)
            s.number = pocket(pockets);
        return spins;
    };
    for (int i = 0; i < 50; ++i)
        spin(g, number());
    WheelStats w(g); // made in the middle of a game
    bool otherWheel = false;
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
            g.importSpins(recorded(1 + int(rng() % 60), g.wheel().pocketCount()));
        } else {
            what = u"open"_s;
            if (wheel == WheelKind::DoubleZero)
                otherWheel = !otherWheel;
            Game other{otherWheel ? vq::Wheel() : vq::Wheel(wheel)};
            for (const vq::RecordedSpin& s :
                 recorded(int(rng() % 120), other.wheel().pocketCount()))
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
