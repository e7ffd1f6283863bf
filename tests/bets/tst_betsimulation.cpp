// The chances the bets window gives, against 100,000 games of a fair wheel
// simulated here (a fixed seed): for bets of every size, how often a game of
// 200 spins ends with a current delay, or holds a longest delay or a longest
// run, of at least each length, within five standard errors of the chance;
// and how often some bet of a family shows a figure as rare as its rarest,
// never above the family's "at most". And the window's switch on fair games
// of 100 to 3,000 spins: it keeps some row in at most about 1 % of them. All
// of it on the double-zero wheel too, with its own table of bets and 38
// pockets.

#include "bets/betstats.h"
#include "bets/runchance.h"
#include "tracking/game.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;
using vq::BetFamily;
using vq::BetFigure;
using vq::WheelKind;

namespace {

constexpr int Games = 100'000;
constexpr int Spins = 200;
constexpr std::array<BetFigure, 3> Figures{BetFigure::CurrentDelay, BetFigure::LongestDelay,
                                           BetFigure::LongestRun};

// How many games ended with each value of a figure (a current delay of -1,
// not come, counts as the whole game: it has been away at least that long).
using Histogram = std::array<int, Spins + 2>;

int betNamed(const QString& name, const vq::BetLayout& layout) {
    for (int b = 0; b < layout.count; ++b)
        if (vq::betName(b, layout) == name)
            return b;
    return -1;
}

// The games' share with a value of at least `value`.
double shareAtLeast(const Histogram& h, std::int64_t value) {
    std::int64_t count = 0;
    for (std::size_t v = std::size_t(std::max<std::int64_t>(value, 0)); v < h.size(); ++v)
        count += h[v];
    return double(count) / Games;
}

// Per bet and figure, the chance of at least each value in a game of Spins.
using ChanceTable = std::vector<std::array<std::array<double, Spins + 1>, 3>>;

struct Simulated {
    // Per bet followed and figure.
    std::vector<std::array<Histogram, 3>> bets;
    // Per family and figure, per game: the smallest chance of its bets'
    // figures, the family's rarest.
    std::array<std::array<std::vector<double>, 3>, vq::BetFamilyCount> rarest{};
};

// Every game spin by spin. A spin changes only the bets holding its number:
// the stretch away that it ends, and the run it starts or goes on with.
Simulated simulate(const vq::BetLayout& layout, const ChanceTable& chance) {
    Simulated out;
    out.bets.resize(std::size_t(layout.count));
    std::mt19937_64 rng(20260328);
    std::uniform_int_distribution<int> pocket(0, layout.wheel.pocketCount() - 1);
    std::array<int, vq::MaxBets> last{}, run{}, longestRun{}, longestAway{};
    for (int game = 0; game < Games; ++game) {
        last.fill(-1);
        run.fill(0);
        longestRun.fill(0);
        longestAway.fill(0);
        for (int i = 0; i < Spins; ++i) {
            const int n = pocket(rng);
            for (const int bet : layout.holding(n)) {
                const auto b = std::size_t(bet);
                longestAway[b] = std::max(longestAway[b], i - last[b] - 1);
                run[b] = last[b] == i - 1 ? run[b] + 1 : 1;
                longestRun[b] = std::max(longestRun[b], run[b]);
                last[b] = i;
            }
        }
        std::array<std::array<double, 3>, vq::BetFamilyCount> rarest{};
        for (auto& r : rarest)
            r.fill(1);
        for (std::size_t b = 0; b < std::size_t(layout.count); ++b) {
            const int since = Spins - 1 - last[b]; // the whole game if it never came
            const std::array<int, 3> values{since, std::max(longestAway[b], since), longestRun[b]};
            auto& r = rarest[std::size_t(layout.bets[b].family)];
            for (std::size_t f = 0; f < 3; ++f) {
                ++out.bets[b][f][std::size_t(values[f])];
                r[f] = std::min(r[f], chance[b][f][std::size_t(values[f])]);
            }
        }
        for (std::size_t family = 0; family < vq::BetFamilyCount; ++family)
            for (std::size_t f = 0; f < 3; ++f)
                out.rarest[family][f].push_back(rarest[family][f]);
    }
    return out;
}

// Simulated once per wheel, with the chances of `stats`, a game of Spins on it.
const Simulated& simulated(const vq::BetStats& stats) {
    static std::array<std::unique_ptr<Simulated>, vq::WheelKindCount> made;
    std::unique_ptr<Simulated>& s = made[std::size_t(stats.layout().wheel.kind())];
    if (!s) {
        const vq::BetLayout& layout = stats.layout();
        ChanceTable chance(std::size_t(layout.count));
        for (int b = 0; b < layout.count; ++b)
            for (std::size_t f = 0; f < 3; ++f)
                for (int v = 0; v <= Spins; ++v)
                    chance[std::size_t(b)][f][std::size_t(v)] =
                        stats.chanceOfAtLeast(b, Figures[f], v);
        s = std::make_unique<Simulated>(simulate(layout, chance));
    }
    return *s;
}

// Five standard errors of a share of Games, and a hair for rounding.
double tolerance(double p) {
    return 5 * std::sqrt(p * (1 - p) / Games) + 1e-9;
}

} // namespace

class TestBetSimulation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void chancesOfEachBet_data();
    void chancesOfEachBet();
    void someBetOfAFamily_data();
    void someBetOfAFamily();
    void rareRowsOfFairGames_data();
    void rareRowsOfFairGames();

private:
    const vq::BetStats& stats(WheelKind wheel) const { return *m_stats[std::size_t(wheel)]; }

    // Per wheel, a game of Spins and its figures.
    std::array<vq::Game, vq::WheelKindCount> m_games;
    std::array<std::unique_ptr<vq::BetStats>, vq::WheelKindCount> m_stats;
};

// The figures' chances read from a game of 200 spins, whatever they were.
void TestBetSimulation::initTestCase() {
    for (WheelKind kind : {WheelKind::SingleZero, WheelKind::DoubleZero}) {
        vq::Game& g = m_games[std::size_t(kind)];
        g.replaceWith(vq::Game(vq::Wheel(kind)));
        for (int i = 0; i < Spins; ++i)
            g.appendRecorded(vq::RecordedSpin{i % g.wheel().pocketCount()});
        m_stats[std::size_t(kind)] = std::make_unique<vq::BetStats>(g);
        QCOMPARE(m_stats[std::size_t(kind)]->spins(), qint64(Spins));
    }
}

void TestBetSimulation::chancesOfEachBet_data() {
    QTest::addColumn<WheelKind>("wheel");
    QTest::addColumn<QString>("bet");
    for (const char16_t* name :
         {u"17", u"0", u"17-20", u"0-2-3", u"16-17-18", u"1-2-4-5", u"1-6", u"column 1", u"3st 12",
          u"Red", u"19-36", u"Voisins du zéro", u"Tiers du cylindre", u"Orphelins", u"Jeu zéro"})
        QTest::newRow(QString::fromUtf16(name).toUtf8().constData())
            << WheelKind::SingleZero << QString::fromUtf16(name);
    for (const char16_t* name : {u"00", u"0-00", u"00-2-3", u"0-00-1-2-3", u"1-2-4-5", u"Red"})
        QTest::newRow((u"double zero, "_s + QString::fromUtf16(name)).toUtf8().constData())
            << WheelKind::DoubleZero << QString::fromUtf16(name);
}

// Every length at which the chance lies between 1e-4 and 1 − 1e-4, so each
// comparison says something: a length one off would be far out.
void TestBetSimulation::chancesOfEachBet() {
    QFETCH(WheelKind, wheel);
    QFETCH(QString, bet);
    const vq::BetStats& s = stats(wheel);
    const int b = betNamed(bet, s.layout());
    QVERIFY(b >= 0);
    int compared = 0;
    for (std::size_t f = 0; f < Figures.size(); ++f) {
        const Histogram& h = simulated(s).bets[std::size_t(b)][f];
        for (std::int64_t value = 1; value <= Spins; ++value) {
            const double chance = s.chanceOfAtLeast(b, Figures[f], value);
            if (chance < 1e-4 || chance > 1 - 1e-4)
                continue;
            const double share = shareAtLeast(h, value);
            QVERIFY2(std::abs(share - chance) <= tolerance(chance),
                     qPrintable(u"figure %1, at least %2: %3 of the games, chance %4"_s.arg(f)
                                    .arg(value)
                                    .arg(share)
                                    .arg(chance)));
            ++compared;
        }
    }
    QVERIFY(compared >= 10);
}

void TestBetSimulation::someBetOfAFamily_data() {
    QTest::addColumn<WheelKind>("wheel");
    QTest::addColumn<BetFamily>("family");
    for (BetFamily f : vq::BetFamilies)
        QTest::newRow(vq::familyName(f).toUtf8().constData()) << WheelKind::SingleZero << f;
    // The double-zero table has no sectors.
    for (BetFamily f : vq::BetFamilies)
        if (vq::DoubleZeroBets.betCount(f) > 0)
            QTest::newRow((u"double zero, "_s + vq::familyName(f)).toUtf8().constData())
                << WheelKind::DoubleZero << f;
}

// The family's "at most" for a rarest chance c, min(1, bets × c), bounds
// the share of fair games whose rarest figure is that rare, for c from the
// 1 % to the 50 % level of the bound.
void TestBetSimulation::someBetOfAFamily() {
    QFETCH(WheelKind, wheel);
    QFETCH(BetFamily, family);
    const vq::BetStats& s = stats(wheel);
    const int count = s.layout().betCount(family);
    for (std::size_t f = 0; f < Figures.size(); ++f) {
        const std::vector<double>& rarest = simulated(s).rarest[std::size_t(family)][f];
        for (double level : {0.01, 0.05, 0.2, 0.5}) {
            const double c = level / count;
            const double share = double(std::count_if(rarest.begin(), rarest.end(),
                                                      [c](double r) { return r <= c; })) /
                                 Games;
            const double atMost = vq::atMostOneOf(count * c);
            QVERIFY2(
                share <= atMost + tolerance(atMost),
                qPrintable(u"figure %1, rarest at most %2: %3 of the games, at most %4"_s.arg(f)
                               .arg(c)
                               .arg(share)
                               .arg(atMost)));
        }
    }
}

void TestBetSimulation::rareRowsOfFairGames_data() {
    QTest::addColumn<WheelKind>("wheel");
    QTest::addColumn<int>("spins");
    QTest::addColumn<int>("games");
    const WheelKind single = WheelKind::SingleZero, twoZeros = WheelKind::DoubleZero;
    QTest::newRow("100 spins") << single << 100 << 8000;
    QTest::newRow("300 spins") << single << 300 << 4000;
    QTest::newRow("1,000 spins") << single << 1000 << 2000;
    QTest::newRow("3,000 spins") << single << 3000 << 1200;
    QTest::newRow("double zero, 100 spins") << twoZeros << 100 << 8000;
    QTest::newRow("double zero, 1,000 spins") << twoZeros << 1000 << 2000;
}

// The switch answers for the whole table: on fair games it keeps some row
// in at most 1 % of them, and at most 0.01 rows a game on average. Counted
// over seeded fair games, the share kept may pass 1 % only by what a
// binomial count of that many games allows (three standard errors).
void TestBetSimulation::rareRowsOfFairGames() {
    QFETCH(WheelKind, wheel);
    QFETCH(int, spins);
    QFETCH(int, games);
    std::mt19937_64 rng(7000 + std::uint64_t(spins) + 100 * std::uint64_t(wheel));
    std::uniform_int_distribution<int> pocket(0, vq::Wheel(wheel).pocketCount() - 1);
    int withRows = 0, rows = 0;
    for (int g = 0; g < games; ++g) {
        vq::Game game{vq::Wheel(wheel)};
        for (int i = 0; i < spins; ++i)
            game.appendRecorded(vq::RecordedSpin{pocket(rng)});
        const vq::BetStats stats(game);
        int kept = 0;
        for (int b = 0; b < stats.layout().count; ++b) {
            const std::optional<double> c = stats.tableChance(b);
            kept += c && *c < vq::RareChance;
        }
        withRows += kept > 0;
        rows += kept;
    }
    const double share = double(withRows) / games;
    const double perGame = double(rows) / games;
    qInfo("%d fair games of %d spins: some row kept in %.2f %%, %.4f rows a game", games, spins,
          100 * share, perGame);
    const double bound =
        vq::RareChance + 3 * std::sqrt(vq::RareChance * (1 - vq::RareChance) / games);
    QVERIFY2(share <= bound, qPrintable(u"%1 of %2 games"_s.arg(withRows).arg(games)));
    QVERIFY2(perGame <= bound, qPrintable(u"%1 rows in %2 games"_s.arg(rows).arg(games)));
}

QTEST_APPLESS_MAIN(TestBetSimulation)
#include "tst_betsimulation.moc"
