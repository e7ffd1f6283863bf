// The bets and their figures on the plain core: the 161 bets are the ones
// of the table and the wheel; after known spins every figure is the one
// worked out by hand; the chances are those of every sequence of spins
// counted out; and spins, undos, redos, imported spins and games opened
// leave every figure as a fresh count of the remaining history gives,
// including runs and absences longer than what is read back or linked. The
// double-zero table likewise: its 161 bets with 00, the five-number bet,
// every chance with 38 pockets, and a family's bound over its own bets.

#include "bets/betstats.h"
#include "support/questions.h"
#include "tracking/game.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <random>
#include <set>

using namespace Qt::StringLiterals;
using vq::BetFamily;
using vq::BetFigure;
using vq::BetStats;
using vq::Game;

namespace {

void spin(Game& g, int n) {
    vq::test::FakeQuestions q;
    vq::SpinInput in;
    in.number = n;
    in.clicked = true;
    g.spin(in, q);
}

void play(Game& g, const QList<int>& numbers) {
    for (int n : numbers)
        spin(g, n);
}

int betNamed(const QString& name, const vq::BetLayout& layout = vq::SingleZeroBets) {
    for (int b = 0; b < layout.count; ++b)
        if (vq::betName(b, layout) == name)
            return b;
    return -1;
}

QList<int> numbersOf(int b) {
    QList<int> out;
    for (int n = 0; n <= 36; ++n)
        if (vq::bet(b).contains(n))
            out << n;
    return out;
}

// A game of the given numbers, put together as a file would be and opened.
Game gameOf(const QList<int>& numbers, vq::Wheel wheel = vq::Wheel()) {
    Game g{wheel};
    for (int n : numbers)
        g.appendRecorded(vq::RecordedSpin{n});
    return g;
}

// The five figures of every bet of the game's table, counted from the whole
// history the plain way.
struct Fresh {
    std::int64_t spins = 0;
    std::array<std::array<std::int64_t, 5>, vq::MaxBets> figures{};

    explicit Fresh(const Game& g) {
        spins = std::int64_t(g.spinCount());
        const vq::BetLayout& layout = vq::betLayout(g.wheel());
        for (int b = 0; b < layout.count; ++b) {
            std::int64_t hits = 0, last = -1, run = 0, longestRun = 0, away = 0, longestAway = 0;
            for (std::int64_t i = 0; i < spins; ++i) {
                if (layout.bet(b).contains(g.numberAt(std::size_t(i)))) {
                    ++hits;
                    last = i;
                    away = 0;
                    longestRun = std::max(longestRun, ++run);
                } else {
                    run = 0;
                    longestAway = std::max(longestAway, ++away);
                }
            }
            figures[std::size_t(b)] = {hits, spins > 0 ? spins - 1 - last : -1, longestAway, run,
                                       longestRun};
        }
    }
};

// Where Fresh keeps a figure that comes with a chance.
std::size_t column(BetFigure f) {
    switch (f) {
    case BetFigure::CurrentDelay:
        return 1;
    case BetFigure::LongestDelay:
        return 2;
    case BetFigure::LongestRun:
        return 4;
    }
    return 0;
}

std::array<std::int64_t, 5> figuresOf(const BetStats& s, int b) {
    return {s.hits(b), s.currentDelay(b), s.longestDelay(b), s.currentRun(b), s.longestRun(b)};
}

// Every bet whose figures differ from a fresh count, one line each.
QString differences(const BetStats& s, const Fresh& f) {
    QString out;
    if (s.spins() != f.spins)
        out += u"spins %1 against %2\n"_s.arg(s.spins()).arg(f.spins);
    auto text = [](const std::array<std::int64_t, 5>& v) {
        return u"hits %1, delay %2, longest delay %3, run %4, longest run %5"_s.arg(v[0])
            .arg(v[1])
            .arg(v[2])
            .arg(v[3])
            .arg(v[4]);
    };
    for (int b = 0; b < s.layout().count; ++b) {
        const auto got = figuresOf(s, b);
        const auto want = f.figures[std::size_t(b)];
        if (got != want)
            out += vq::betName(b, s.layout()) + u": "_s + text(got) + u" against "_s + text(want) +
                   u'\n';
    }
    return out;
}

// The chance of a run of at least `length` in n trials, from all 2^n
// sequences of successes and failures and their probabilities.
double countedOut(double q, int length, int n) {
    double total = 0;
    for (std::uint32_t s = 0; s < (1u << n); ++s) {
        int run = 0, longest = 0;
        for (int i = 0; i < n; ++i) {
            run = (s >> i & 1u) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= length) {
            const int successes = std::popcount(s);
            total += std::pow(q, successes) * std::pow(1 - q, n - successes);
        }
    }
    return total;
}

const QList<int> GameA{17, 17, 5, 0, 17, 20, 23};

} // namespace

class TestBetStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void families();
    void bets_data();
    void bets();
    void splitsAndCornersAreTheTables();
    void betsOfEachNumber();
    void afterKnownSpins_data();
    void afterKnownSpins();
    void chancesOfKnownFigures();
    void familyExtremes();
    void followsUndoRedoAndReplacedGames_data();
    void followsUndoRedoAndReplacedGames();
    void longRunsAndLongAbsencesTakenBack();
    void doubleZeroTable();
    void doubleZeroGame();
    void doubleZeroChances();
};

void TestBetStats::families() {
    const std::array<int, vq::BetFamilyCount> counts{37, 60, 14, 23, 11, 3, 3, 6, 4};
    int first = 0;
    for (BetFamily f : vq::BetFamilies) {
        QCOMPARE(vq::betCount(f), counts[std::size_t(f)]);
        QCOMPARE(vq::firstBet(f), first);
        first += counts[std::size_t(f)];
    }
    QCOMPARE(first, vq::BetCount);
    // Sizes: every bet of a family has the family's size, but the sectors.
    const std::array<int, vq::BetFamilyCount> sizes{1, 2, 3, 4, 6, 12, 12, 18, 0};
    for (int b = 0; b < vq::BetCount; ++b)
        if (vq::bet(b).family != BetFamily::Sector)
            QCOMPARE(vq::bet(b).size(), sizes[std::size_t(vq::bet(b).family)]);
    // No bet twice, no name twice.
    std::set<std::uint64_t> masks;
    QSet<QString> names;
    for (int b = 0; b < vq::BetCount; ++b) {
        masks.insert(vq::bet(b).numbers);
        names.insert(vq::betName(b));
    }
    QCOMPARE(int(masks.size()), vq::BetCount);
    QCOMPARE(int(names.size()), vq::BetCount);
}

void TestBetStats::bets_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<BetFamily>("family");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("first") << 0 << u"0"_s << BetFamily::Straight << QList<int>{0};
    QTest::newRow("17") << 17 << u"17"_s << BetFamily::Straight << QList<int>{17};
    QTest::newRow("first split") << 37 << u"0-1"_s << BetFamily::Split << QList<int>{0, 1};
    QTest::newRow("0-3") << 39 << u"0-3"_s << BetFamily::Split << QList<int>{0, 3};
    QTest::newRow("1-2") << 40 << u"1-2"_s << BetFamily::Split << QList<int>{1, 2};
    QTest::newRow("2-3") << 41 << u"2-3"_s << BetFamily::Split << QList<int>{2, 3};
    QTest::newRow("1-4") << 42 << u"1-4"_s << BetFamily::Split << QList<int>{1, 4};
    QTest::newRow("33-36") << 94 << u"33-36"_s << BetFamily::Split << QList<int>{33, 36};
    QTest::newRow("last split") << 96 << u"35-36"_s << BetFamily::Split << QList<int>{35, 36};
    QTest::newRow("trio 0-1-2") << 97 << u"0-1-2"_s << BetFamily::Street << QList<int>{0, 1, 2};
    QTest::newRow("trio 0-2-3") << 98 << u"0-2-3"_s << BetFamily::Street << QList<int>{0, 2, 3};
    QTest::newRow("last street") << 110 << u"34-35-36"_s << BetFamily::Street
                                 << QList<int>{34, 35, 36};
    QTest::newRow("0-1-2-3") << 111 << u"0-1-2-3"_s << BetFamily::Corner << QList<int>{0, 1, 2, 3};
    QTest::newRow("1-2-4-5") << 112 << u"1-2-4-5"_s << BetFamily::Corner << QList<int>{1, 2, 4, 5};
    QTest::newRow("last corner") << 133 << u"32-33-35-36"_s << BetFamily::Corner
                                 << QList<int>{32, 33, 35, 36};
    QTest::newRow("1-6") << 134 << u"1-6"_s << BetFamily::SixLine << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("31-36") << 144 << u"31-36"_s << BetFamily::SixLine
                           << QList<int>{31, 32, 33, 34, 35, 36};
    QTest::newRow("column 1: the top row")
        << 145 << u"column 1"_s << BetFamily::Column
        << QList<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36};
    QTest::newRow("column 3: the bottom row")
        << 147 << u"column 3"_s << BetFamily::Column
        << QList<int>{1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34};
    QTest::newRow("second dozen") << 149 << u"2st 12"_s << BetFamily::Dozen
                                  << QList<int>{13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    QTest::newRow("black") << 151 << u"Black"_s << BetFamily::EvenChance
                           << QList<int>{2,  4,  6,  8,  10, 11, 13, 15, 17,
                                         20, 22, 24, 26, 28, 29, 31, 33, 35};
    QTest::newRow("red") << 152 << u"Red"_s << BetFamily::EvenChance
                         << QList<int>{1,  3,  5,  7,  9,  12, 14, 16, 18,
                                       19, 21, 23, 25, 27, 30, 32, 34, 36};
    QTest::newRow("19-36") << 156 << u"19-36"_s << BetFamily::EvenChance
                           << QList<int>{19, 20, 21, 22, 23, 24, 25, 26, 27,
                                         28, 29, 30, 31, 32, 33, 34, 35, 36};
    QTest::newRow("voisins") << 157 << u"Voisins du zéro"_s << BetFamily::Sector
                             << QList<int>{0,  2,  3,  4,  7,  12, 15, 18, 19,
                                           21, 22, 25, 26, 28, 29, 32, 35};
    QTest::newRow("orphelins") << 159 << u"Orphelins"_s << BetFamily::Sector
                               << QList<int>{1, 6, 9, 14, 17, 20, 31, 34};
    QTest::newRow("jeu zéro") << 160 << u"Jeu zéro"_s << BetFamily::Sector
                              << QList<int>{0, 3, 12, 15, 26, 32, 35};
}

void TestBetStats::bets() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(BetFamily, family);
    QFETCH(QList<int>, numbers);
    QCOMPARE(vq::betName(index), name);
    QCOMPARE(vq::bet(index).family, family);
    QCOMPARE(numbersOf(index), numbers);
    QStringList listed;
    for (int n : numbers)
        listed << QString::number(n);
    QCOMPARE(vq::betNumbers(index), listed.join(u", "_s));
    QCOMPARE(vq::betChance(index), numbers.size() / 37.0);
}

// On the table, number n (1..36) stands in row (n − 1) / 3 (of twelve) and
// place (n − 1) % 3 (of three); 0 stands above the first row, against 1, 2, 3.
void TestBetStats::splitsAndCornersAreTheTables() {
    auto row = [](int n) { return (n - 1) / 3; };
    auto place = [](int n) { return (n - 1) % 3; };
    std::set<std::uint64_t> sideBySide{(1ull << 0) | (1ull << 1), (1ull << 0) | (1ull << 2),
                                       (1ull << 0) | (1ull << 3)};
    std::set<std::uint64_t> squares{0xFull};
    for (int a = 1; a <= 36; ++a)
        for (int b = a + 1; b <= 36; ++b) {
            const int dr = row(b) - row(a), dp = place(b) - place(a);
            if ((dr == 0 && dp == 1) || (dr == 1 && dp == 0))
                sideBySide.insert((1ull << a) | (1ull << b));
        }
    for (int a = 1; a <= 36; ++a)
        for (int b = 1; b <= 36; ++b)
            if (row(b) == row(a) + 1 && place(b) == place(a) + 1)
                squares.insert((1ull << a) | (1ull << (a + 1)) | (1ull << (b - 1)) | (1ull << b));
    std::set<std::uint64_t> splits, corners;
    for (int b = 0; b < vq::BetCount; ++b) {
        if (vq::bet(b).family == BetFamily::Split)
            splits.insert(vq::bet(b).numbers);
        if (vq::bet(b).family == BetFamily::Corner)
            corners.insert(vq::bet(b).numbers);
    }
    QCOMPARE(sideBySide.size(), std::size_t(60));
    QCOMPARE(squares.size(), std::size_t(23));
    QVERIFY(splits == sideBySide);
    QVERIFY(corners == squares);
}

// The bets a spin touches are exactly those holding its number.
void TestBetStats::betsOfEachNumber() {
    int most = 0;
    for (int n = 0; n <= 36; ++n) {
        QList<int> holding, listed;
        for (int b = 0; b < vq::BetCount; ++b)
            if (vq::bet(b).contains(n))
                holding << b;
        for (int b : vq::betsHolding(n))
            listed << b;
        QCOMPARE(listed, holding);
        most = std::max(most, int(holding.size()));
    }
    QCOMPARE(most, vq::MostBetsPerNumber);
    QCOMPARE(vq::betsHolding(0).count, 9); // the number, 3 splits, 2 trios, 1 corner, 2 sectors
    QCOMPARE(vq::betsHolding(5).count, 18);
}

// Figures: hits, current delay (-1 for "–", before the first spin; the whole
// game for a bet not come), longest delay, current run, longest run.
void TestBetStats::afterKnownSpins_data() {
    QTest::addColumn<vq::WheelKind>("wheel");
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<QString>("bet");
    QTest::addColumn<QList<qint64>>("figures");
    const vq::WheelKind single = vq::WheelKind::SingleZero;
    QTest::newRow("no spins") << single << QList<int>{} << u"Red"_s
                              << QList<qint64>{0, -1, 0, 0, 0};
    QTest::newRow("one 0: the 0") << single << QList<int>{0} << u"0"_s
                                  << QList<qint64>{1, 0, 0, 1, 1};
    QTest::newRow("one 0: red") << single << QList<int>{0} << u"Red"_s
                                << QList<qint64>{0, 1, 1, 0, 0};
    // 17, 17, 5, 0, 17, 20, 23 (spins 1 to 7).
    const QList<int> a = GameA;
    QTest::newRow("A: 17") << single << a << u"17"_s << QList<qint64>{3, 2, 2, 0, 2};
    QTest::newRow("A: 0") << single << a << u"0"_s << QList<qint64>{1, 3, 3, 0, 1};
    QTest::newRow("A: 36 not come") << single << a << u"36"_s << QList<qint64>{0, 7, 7, 0, 0};
    QTest::newRow("A: split 17-20") << single << a << u"17-20"_s << QList<qint64>{4, 1, 2, 0, 2};
    QTest::newRow("A: split 0-2") << single << a << u"0-2"_s << QList<qint64>{1, 3, 3, 0, 1};
    QTest::newRow("A: street 16-17-18")
        << single << a << u"16-17-18"_s << QList<qint64>{3, 2, 2, 0, 2};
    QTest::newRow("A: street 22-23-24")
        << single << a << u"22-23-24"_s << QList<qint64>{1, 0, 6, 1, 1};
    QTest::newRow("A: corner 20-21-23-24")
        << single << a << u"20-21-23-24"_s << QList<qint64>{2, 0, 5, 2, 2};
    QTest::newRow("A: six line 1-6") << single << a << u"1-6"_s << QList<qint64>{1, 4, 4, 0, 1};
    QTest::newRow("A: column 2") << single << a << u"column 2"_s << QList<qint64>{6, 0, 1, 3, 3};
    QTest::newRow("A: column 1") << single << a << u"column 1"_s << QList<qint64>{0, 7, 7, 0, 0};
    QTest::newRow("A: second dozen") << single << a << u"2st 12"_s << QList<qint64>{5, 0, 2, 3, 3};
    QTest::newRow("A: red") << single << a << u"Red"_s << QList<qint64>{2, 0, 3, 1, 1};
    QTest::newRow("A: black") << single << a << u"Black"_s << QList<qint64>{4, 1, 2, 0, 2};
    QTest::newRow("A: odd") << single << a << u"Odd"_s << QList<qint64>{5, 0, 1, 1, 3};
    QTest::newRow("A: voisins") << single << a << u"Voisins du zéro"_s
                                << QList<qint64>{1, 3, 3, 0, 1};
    QTest::newRow("A: orphelins") << single << a << u"Orphelins"_s << QList<qint64>{4, 1, 2, 0, 2};
    QTest::newRow("A: tiers") << single << a << u"Tiers du cylindre"_s
                              << QList<qint64>{2, 0, 3, 1, 1};
    QTest::newRow("A: jeu zéro") << single << a << u"Jeu zéro"_s << QList<qint64>{1, 3, 3, 0, 1};

    // Double zero: 00, 0, 2, 00, 3, 17, 00 (spins 1 to 7); 00 stands beside
    // 0, 2 and 3 on the table.
    const vq::WheelKind twoZeros = vq::WheelKind::DoubleZero;
    const QList<int> b{37, 0, 2, 37, 3, 17, 37};
    QTest::newRow("B: 00") << twoZeros << b << u"00"_s << QList<qint64>{3, 0, 2, 1, 1};
    QTest::newRow("B: 0") << twoZeros << b << u"0"_s << QList<qint64>{1, 5, 5, 0, 1};
    QTest::newRow("B: split 0-00") << twoZeros << b << u"0-00"_s << QList<qint64>{4, 0, 2, 1, 2};
    QTest::newRow("B: split 00-3") << twoZeros << b << u"00-3"_s << QList<qint64>{4, 0, 2, 1, 2};
    QTest::newRow("B: split 00-2") << twoZeros << b << u"00-2"_s << QList<qint64>{4, 0, 2, 1, 2};
    QTest::newRow("B: street 0-00-2")
        << twoZeros << b << u"0-00-2"_s << QList<qint64>{5, 0, 2, 1, 4};
    QTest::newRow("B: street 00-2-3")
        << twoZeros << b << u"00-2-3"_s << QList<qint64>{5, 0, 1, 1, 3};
    QTest::newRow("B: street 0-1-2") << twoZeros << b << u"0-1-2"_s << QList<qint64>{2, 4, 4, 0, 2};
    QTest::newRow("B: five-number bet")
        << twoZeros << b << u"0-00-1-2-3"_s << QList<qint64>{6, 0, 1, 1, 5};
    QTest::newRow("B: red") << twoZeros << b << u"Red"_s << QList<qint64>{1, 2, 4, 0, 1};
    QTest::newRow("B: column 1") << twoZeros << b << u"column 1"_s << QList<qint64>{1, 2, 4, 0, 1};
}

void TestBetStats::afterKnownSpins() {
    QFETCH(vq::WheelKind, wheel);
    QFETCH(QList<int>, spins);
    QFETCH(QString, bet);
    QFETCH(QList<qint64>, figures);
    Game g{vq::Wheel(wheel)};
    BetStats s(g);
    const int b = betNamed(bet, s.layout());
    QVERIFY(b >= 0);
    play(g, spins);
    const auto got = figuresOf(s, b);
    QCOMPARE(QList<qint64>(got.begin(), got.end()), figures);
    QCOMPARE(s.hasCome(b), figures[0] > 0);
    const double pockets = wheel == vq::WheelKind::DoubleZero ? 38.0 : 37.0;
    QCOMPARE(s.expectedHits(b), double(spins.size()) * s.layout().bet(b).size() / pockets);
    // Made after the spins, it reads them all alike.
    const BetStats late(g);
    QCOMPARE(figuresOf(late, b), got);
}

// After game A: each chance against the sequences of that many spins counted
// out, with the bet's chance (a run) or its miss chance (a delay).
void TestBetStats::chancesOfKnownFigures() {
    Game g;
    BetStats s(g);
    play(g, GameA);
    const int seventeen = 17, thirtySix = 36;
    const int column2 = betNamed(u"column 2"_s), red = betNamed(u"Red"_s), odd = betNamed(u"Odd"_s);
    auto same = [](std::optional<double> got, double want) {
        return got && std::abs(*got - want) <= 1e-12 * want;
    };
    // Current delay d: (1 − p)^d; a bet not come has been away all 7 spins.
    QVERIFY(same(s.chance(seventeen, BetFigure::CurrentDelay), std::pow(36.0 / 37, 2)));
    QVERIFY(same(s.chance(thirtySix, BetFigure::CurrentDelay), std::pow(36.0 / 37, 7)));
    QVERIFY(same(s.chance(red, BetFigure::CurrentDelay), 1.0));
    // 36 away all 7 spins: 7 misses in a row, within 7.
    QVERIFY(same(s.chance(thirtySix, BetFigure::LongestDelay), std::pow(36.0 / 37, 7)));
    QVERIFY(same(s.chance(seventeen, BetFigure::LongestDelay), countedOut(36.0 / 37, 2, 7)));
    QVERIFY(same(s.chance(red, BetFigure::LongestDelay), countedOut(19.0 / 37, 3, 7)));
    QVERIFY(same(s.chance(column2, BetFigure::LongestRun), countedOut(12.0 / 37, 3, 7)));
    QVERIFY(same(s.chance(odd, BetFigure::LongestRun), countedOut(18.0 / 37, 3, 7)));
    QVERIFY(same(s.chance(seventeen, BetFigure::LongestRun), countedOut(1.0 / 37, 2, 7)));
    // A bet that never came has a longest run of 0, which every game shows.
    QVERIFY(same(s.chance(thirtySix, BetFigure::LongestRun), 1.0));
}

void TestBetStats::familyExtremes() {
    Game g;
    BetStats s(g);
    // Before any spin no bet has a current delay.
    const vq::FamilyExtreme none = s.familyExtreme(BetFamily::Straight, BetFigure::CurrentDelay);
    QCOMPARE(none.value, -1LL);
    QVERIFY(none.bets.empty());

    // Seven spins of Jeu zéro: it and Voisins (which holds it) came seven
    // times in a row; the run of the 7 pockets is the rarer, (7/37)^7, and
    // some sector shows one that rare at most 4 times as often.
    play(g, {12, 35, 3, 26, 0, 32, 15});
    vq::FamilyExtreme e = s.familyExtreme(BetFamily::Sector, BetFigure::LongestRun);
    QCOMPARE(e.value, 7LL);
    QCOMPARE(e.bets, std::vector<int>{betNamed(u"Jeu zéro"_s)});
    const double jeu = std::pow(7.0 / 37, 7);
    QVERIFY2(std::abs(e.chance - jeu) <= 1e-12 * jeu, qPrintable(QString::number(e.chance)));
    QVERIFY2(std::abs(e.atMost - 4 * jeu) <= 1e-12 * jeu, qPrintable(QString::number(e.atMost)));

    // The 30 numbers not come have been away all seven spins: the longest
    // current delay, not 12's six since it came first.
    e = s.familyExtreme(BetFamily::Straight, BetFigure::CurrentDelay);
    QCOMPARE(e.value, 7LL);
    QCOMPARE(e.bets.size(), std::size_t(30));
    QCOMPARE(e.bets.front(), 1);
    QCOMPARE(e.atMost, 1.0); // 37 · (36/37)^7 is more than 1

    // Jeu zéro away 43 spins, Voisins (17 pockets) 30: Voisins' delay is
    // far the rarer, (20/37)^30 against (30/37)^43, though the shorter.
    QList<int> away{0};
    away << QList<int>(13, 22); // Voisins, not Jeu zéro
    for (int i = 0; i < 15; ++i)
        away << 27 << 17; // Tiers, Orphelins
    g.replaceWith(gameOf(away));
    e = s.familyExtreme(BetFamily::Sector, BetFigure::CurrentDelay);
    QCOMPARE(s.currentDelay(betNamed(u"Jeu zéro"_s)), 43LL);
    QCOMPARE(e.value, 30LL);
    QCOMPARE(e.bets, std::vector<int>{betNamed(u"Voisins du zéro"_s)});
    const double voisins = std::pow(20.0 / 37, 30);
    QVERIFY(std::abs(e.chance - voisins) <= 1e-12 * voisins);
    QVERIFY(std::abs(e.atMost - 4 * voisins) <= 1e-12 * voisins);

    // Five spins of red, odd, low numbers: three even chances ran five times.
    g.replaceWith(gameOf({1, 3, 5, 7, 9}));
    e = s.familyExtreme(BetFamily::EvenChance, BetFigure::LongestRun);
    QCOMPARE(e.value, 5LL);
    QCOMPARE(e.bets,
             (std::vector<int>{betNamed(u"Red"_s), betNamed(u"Odd"_s), betNamed(u"1-18"_s)}));
    QVERIFY(std::abs(e.atMost - 6 * std::pow(18.0 / 37, 5)) <= 1e-12);
    // Black, even and high have not come: away all five spins.
    e = s.familyExtreme(BetFamily::EvenChance, BetFigure::LongestDelay);
    QCOMPARE(e.value, 5LL);
    QCOMPARE(e.bets.size(), std::size_t(3));
    QVERIFY(std::abs(e.atMost - 6 * std::pow(19.0 / 37, 5)) <= 1e-12);
}

void TestBetStats::followsUndoRedoAndReplacedGames_data() {
    QTest::addColumn<vq::WheelKind>("wheel");
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : {1ULL, 2ULL, 3ULL, 4ULL, 20260328ULL})
        QTest::addRow("seed %llu", seed) << vq::WheelKind::SingleZero << seed;
    for (quint64 seed : {5ULL, 6ULL})
        QTest::addRow("double zero, seed %llu", seed) << vq::WheelKind::DoubleZero << seed;
}

// A random game: spins (often of a few numbers, and now and then a long
// streak of one, so that runs outgrow what undo reads back), undos, redos,
// imported spins and games opened; after every event each figure of each bet
// and each family's extremes against a fresh count. A game begun on double
// zero opens games of either wheel in turn.
void TestBetStats::followsUndoRedoAndReplacedGames() {
    QFETCH(vq::WheelKind, wheel);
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
    BetStats s(g); // made in the middle of a game
    bool otherWheel = false;
    for (int event = 0; event < 700; ++event) {
        const auto r = rng() % 100;
        QString what;
        if (r < 50) {
            what = u"spin"_s;
            spin(g, number());
        } else if (r < 55) {
            what = u"streak"_s;
            const int n = number();
            for (int k = 14 + int(rng() % 8); k > 0; --k)
                spin(g, n);
        } else if (r < 78) {
            what = u"undo"_s;
            g.undo();
        } else if (r < 92) {
            what = u"redo"_s;
            g.redo();
        } else if (r < 97) {
            what = u"import"_s;
            g.importSpins(recorded(1 + int(rng() % 60), g.wheel().pocketCount()));
        } else {
            what = u"open"_s;
            if (wheel == vq::WheelKind::DoubleZero)
                otherWheel = !otherWheel;
            Game other{otherWheel ? vq::Wheel() : vq::Wheel(wheel)};
            for (const vq::RecordedSpin& rs :
                 recorded(int(rng() % 120), other.wheel().pocketCount()))
                other.appendRecorded(rs);
            g.replaceWith(std::move(other));
        }
        const Fresh fresh(g);
        const QString where = u"event %1 (%2), %3 spins\n"_s.arg(event).arg(what).arg(fresh.spins);
        QVERIFY2(differences(s, fresh).isEmpty(), qPrintable(where + differences(s, fresh)));
        for (BetFamily f : vq::BetFamilies)
            for (BetFigure figure :
                 {BetFigure::CurrentDelay, BetFigure::LongestDelay, BetFigure::LongestRun}) {
                // The rarest of the fresh figures, by the chance of each.
                const vq::FamilyExtreme e = s.familyExtreme(f, figure);
                std::int64_t rarest = -1;
                double chance = 2;
                std::vector<int> showing;
                const int first = s.layout().firstBet(f);
                for (int b = first; b < first + s.layout().betCount(f); ++b) {
                    const std::int64_t v = fresh.figures[std::size_t(b)][column(figure)];
                    if (v < 0)
                        continue;
                    const double c = s.chanceOfAtLeast(b, figure, v);
                    if (c < chance) {
                        chance = c;
                        rarest = v;
                        showing.assign(1, b);
                    } else if (c == chance && v == rarest) {
                        showing.push_back(b);
                    }
                }
                QVERIFY2(e.value == rarest && e.bets == showing,
                         qPrintable(where + vq::familyName(f)));
            }
    }
}

// A run of 40 (past what undo reads back) ended and taken back; a number
// away 70,000 spins (past what a link holds), and one not come in 70,000.
void TestBetStats::longRunsAndLongAbsencesTakenBack() {
    Game g;
    BetStats s(g);
    auto check = [&](const char* after) {
        const Fresh fresh(g);
        QVERIFY2(differences(s, fresh).isEmpty(),
                 qPrintable(QString::fromUtf8(after) + u'\n' + differences(s, fresh)));
    };
    play(g, QList<int>(40, 5));
    spin(g, 17); // ends the run of 5, and of every bet holding 5 but not 17
    play(g, {5, 5, 5});
    check("a run of 40 ended");
    for (int i = 0; i < 4; ++i)
        g.undo();
    check("the spin that ended it taken back");
    QCOMPARE(s.currentRun(5), 40LL);
    QCOMPARE(s.longestRun(5), 40LL);
    g.redo();
    check("and put back");

    QList<int> long1{17};
    for (int i = 0; i < 70'000; ++i)
        long1 << (i % 35 == 16 ? 36 : i % 35 + 1); // 1..35 but 17, and 36; never 0
    g.replaceWith(gameOf(long1));
    check("a long game opened");
    spin(g, 17); // 70,001 spins after the last 17
    spin(g, 0);  // the first 0, after 70,001 spins
    check("17 back and 0 first");
    QCOMPARE(s.longestDelay(17), 70'000LL);
    g.undo();
    check("the first 0 taken back");
    QCOMPARE(s.currentDelay(0), 70'002LL); // not come: the whole game
    QVERIFY(!s.hasCome(0));
    g.undo();
    check("17 taken back");
    QCOMPARE(s.currentDelay(17), 70'000LL);
    spin(g, 17);
    spin(g, 0);
    check("both again");

    // The previous 0 as far back as a link says (65,534), and one further.
    for (int back : {65'534, 65'535}) {
        QList<int> numbers{0};
        for (int i = 1; i < back; ++i)
            numbers << 1 + i % 36;
        g.replaceWith(gameOf(numbers));
        spin(g, 0);
        spin(g, 0);
        g.undo();
        g.undo();
        check(back == 65'534 ? "as far back as a link says" : "one further");
        QCOMPARE(s.currentDelay(0), qint64(back - 1));
    }
}

// After game B on double zero: each chance against the sequences counted out
// with 38 pockets; the corners' bound counts the 23 bets of that table.
void TestBetStats::doubleZeroChances() {
    Game g{vq::Wheel(vq::WheelKind::DoubleZero)};
    BetStats s(g);
    play(g, {37, 0, 2, 37, 3, 17, 37});
    const vq::BetLayout& t = s.layout();
    const int zero = betNamed(u"0"_s, t), both = betNamed(u"0-00"_s, t),
              five = betNamed(u"0-00-1-2-3"_s, t), red = betNamed(u"Red"_s, t);
    auto same = [](std::optional<double> got, double want) {
        return got && std::abs(*got - want) <= 1e-12 * want;
    };
    QVERIFY(same(s.chance(zero, BetFigure::CurrentDelay), std::pow(37.0 / 38, 5)));
    QVERIFY(same(s.chance(both, BetFigure::LongestDelay), countedOut(36.0 / 38, 2, 7)));
    QVERIFY(same(s.chance(red, BetFigure::LongestDelay), countedOut(20.0 / 38, 4, 7)));
    QVERIFY(same(s.chance(five, BetFigure::LongestRun), countedOut(5.0 / 38, 5, 7)));
    const vq::FamilyExtreme e = s.familyExtreme(BetFamily::Corner, BetFigure::LongestRun);
    QCOMPARE(e.value, 5LL);
    QCOMPARE(e.bets, std::vector<int>{five});
    const double run = countedOut(5.0 / 38, 5, 7);
    QVERIFY2(std::abs(e.atMost - 23 * run) <= 1e-12 * run, qPrintable(QString::number(e.atMost)));
    QCOMPARE(s.tableFigures(), 161 * 3);
}

// The double-zero table's bets follow from its layout as the single-zero
// ones do: 00 beside 0, 2 and 3; the five-number bet in the first four's
// place; no sectors.
void TestBetStats::doubleZeroTable() {
    const vq::BetLayout& t = vq::betLayout(vq::Wheel(vq::WheelKind::DoubleZero));
    QCOMPARE(t.wheel.kind(), vq::WheelKind::DoubleZero);
    const std::array<int, vq::BetFamilyCount> counts{38, 62, 15, 23, 11, 3, 3, 6, 0};
    int first = 0;
    for (BetFamily f : vq::BetFamilies) {
        QCOMPARE(t.betCount(f), counts[std::size_t(f)]);
        QCOMPARE(t.firstBet(f), first);
        first += counts[std::size_t(f)];
    }
    QCOMPARE(first, t.count);
    QStringList zeroBets;
    std::set<std::uint64_t> masks;
    for (int b = 0; b < t.count; ++b) {
        const vq::Bet& bet = t.bet(b);
        masks.insert(bet.numbers);
        if (bet.family == BetFamily::Split) {
            const int a = std::countr_zero(bet.numbers), c = 63 - std::countl_zero(bet.numbers);
            QVERIFY(t.wheel.tableNeighbours(a).contains(c));
        }
        if (bet.family != BetFamily::Straight && (bet.contains(0) || bet.contains(37)))
            zeroBets << vq::betName(b, t);
    }
    QCOMPARE(int(masks.size()), t.count);
    QCOMPARE(zeroBets, (QStringList{u"0-1"_s, u"0-2"_s, u"0-00"_s, u"00-2"_s, u"00-3"_s, u"0-1-2"_s,
                                    u"0-00-2"_s, u"00-2-3"_s, u"0-00-1-2-3"_s}));
    QCOMPARE(vq::betName(37, t), u"00"_s);
    QCOMPARE(vq::betNumbers(t.firstBet(BetFamily::Corner), t), u"0, 00, 1, 2, 3"_s);
    for (int n = 0; n < t.wheel.pocketCount(); ++n) {
        QList<int> holding, listed;
        for (int b = 0; b < t.count; ++b)
            if (t.bet(b).contains(n))
                holding << b;
        for (int b : t.holding(n))
            listed << b;
        QCOMPARE(listed, holding);
    }
    QCOMPARE(t.holding(37).count, 7); // 00, three splits, two trios, the five-number bet
}

// A game on the double-zero wheel: its stats follow its table.
void TestBetStats::doubleZeroGame() {
    Game g{vq::Wheel(vq::WheelKind::DoubleZero)};
    BetStats s(g);
    QCOMPARE(&s.layout(), &vq::DoubleZeroBets);
    play(g, {37, 0, 37});
    const int five = s.layout().firstBet(BetFamily::Corner);
    QCOMPARE(s.hits(37), 2); // the straight 00
    QCOMPARE(s.hits(five), 3);
    QCOMPARE(s.expectedHits(37), 3.0 / 38);
    QCOMPARE(s.currentDelay(37), 0);
    g.undo();
    QCOMPARE(s.hits(37), 1);
    QCOMPARE(s.currentDelay(37), 1);
    QCOMPARE(s.hits(five), 2);
}

QTEST_APPLESS_MAIN(TestBetStats)
#include "tst_betstats.moc"
