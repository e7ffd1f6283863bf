// The chance of a stretch on a fair wheel: exact where it can be worked out by
// hand, and on a grid of chances, lengths and game lengths equal to the exact
// recurrence to far more than the three significant digits shown, on both
// sides of where the closed sum hands over to Feller's formula.

#include "bets/runchance.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;
using vq::runChance;

namespace {

// The chance of a run of at least L successes within n trials, for every n
// up to `most`, by the recurrence over the trial that first completes a run:
// P(n) = P(n−1) + (1−q) q^L (1 − P(n−L−1)), P(L) = q^L, P(n < L) = 0. Sums of
// positive terms in long double, so even the smallest chances keep their
// digits.
std::vector<long double> exactUpTo(double q, std::int64_t L, std::int64_t most) {
    std::vector<long double> p(std::size_t(most + 1), 0.0L);
    const long double qL = std::pow(static_cast<long double>(q), static_cast<long double>(L));
    const long double c = (1 - static_cast<long double>(q)) * qL;
    for (std::int64_t n = L; n <= most; ++n)
        p[std::size_t(n)] =
            n == L ? qL : p[std::size_t(n - 1)] + c * (1 - p[std::size_t(n - L - 1)]);
    return p;
}

bool close(double got, long double exact, double relative) {
    return std::abs(static_cast<long double>(got) - exact) <= relative * exact;
}

} // namespace

class TestRunChance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void byHand_data();
    void byHand();
    void exactRecurrence_data();
    void exactRecurrence();
    void awayChance();
};

void TestRunChance::byHand_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("trials");
    QTest::addColumn<double>("chance");
    const double straight = 1.0 / 37, red = 18.0 / 37, missStraight = 36.0 / 37;
    QTest::newRow("no length: always") << red << 0LL << 10LL << 1.0;
    QTest::newRow("no trials, no length") << red << 0LL << 0LL << 1.0;
    QTest::newRow("longer than the game") << red << 11LL << 10LL << 0.0;
    QTest::newRow("never a success") << 0.0 << 1LL << 10LL << 0.0;
    QTest::newRow("always a success") << 1.0 << 10LL << 10LL << 1.0;
    // A run of one: at least one success.
    QTest::newRow("one success in 37") << straight << 1LL << 37LL << 1 - std::pow(missStraight, 37);
    // The whole game: every trial a success.
    QTest::newRow("37 misses in 37") << missStraight << 37LL << 37LL << std::pow(missStraight, 37);
    // Up to 2L trials hold at most one run that long; it begins on the first
    // trial or just after a failure: q^L (1 + (n − L)(1 − q)).
    QTest::newRow("3 reds within 5") << red << 3LL << 5LL << std::pow(red, 3) * (1 + 2 * (1 - red));
    QTest::newRow("100 misses within 200")
        << missStraight << 100LL << 200LL << std::pow(missStraight, 100) * (1 + 100.0 / 37);
    // Two runs fit first in 2L + 1 trials: S S F S S for L = 2 is counted once.
    // P = 1 − P(no SS in 5) and the strings without SS number the Fibonacci
    // way: by hand for q = 1/2, 19 of 32 strings have SS.
    QTest::newRow("two heads in a row within 5 tosses") << 0.5 << 2LL << 5LL << 19.0 / 32;
    // Sixty misses in a row of a number within 61 spins: starting on spin 1,
    // or on spin 2 after the number came first.
    QTest::newRow("60 within 61") << missStraight << 60LL << 61LL
                                  << std::pow(missStraight, 60) * (1 + 1.0 / 37);
}

void TestRunChance::byHand() {
    QFETCH(double, q);
    QFETCH(qint64, length);
    QFETCH(qint64, trials);
    QFETCH(double, chance);
    const double got = runChance(q, length, trials);
    QVERIFY2(std::abs(got - chance) <= 1e-14 * std::max(chance, 1e-300) || got == chance,
             qPrintable(u"%1 against %2"_s.arg(got, 0, 'g', 17).arg(chance, 0, 'g', 17)));
}

// The chances of the bets (a number, a split, a street, a corner, a six
// line, a column or dozen, an even chance, the sectors) for their runs, and
// their complements for their delays; lengths from 1 to far beyond what a
// game of a million spins shows. Each row checks every game length n from
// L to 3L + 60, then every tenth more up to 200,000: the sum's side, the
// handover at n = 8 (L + 1), and Feller's side.
void TestRunChance::exactRecurrence_data() {
    QTest::addColumn<double>("q");
    QTest::addColumn<QList<qint64>>("lengths");
    const QList<qint64> runs{1, 2, 3, 4, 5, 7, 10, 14, 20, 30, 45};
    const QList<qint64> delays{1, 2, 5, 10, 20, 34, 35, 36, 50, 100, 200, 400, 700};
    for (int size : {1, 2, 3, 4, 6, 7, 8, 12, 17, 18}) {
        QTest::addRow("run, %d of 37", size) << size / 37.0 << runs;
        QTest::addRow("delay, %d of 37", size) << (37 - size) / 37.0 << delays;
    }
    QTest::newRow("coin") << 0.5 << runs;
}

void TestRunChance::exactRecurrence() {
    QFETCH(double, q);
    QFETCH(QList<qint64>, lengths);
    constexpr std::int64_t most = 200'000;
    // Three significant digits need 5e-4; the methods give far better.
    constexpr double tolerance = 1e-8;
    for (qint64 L : lengths) {
        const std::vector<long double> exact = exactUpTo(q, L, most);
        for (std::int64_t n = L; n <= most; n = n < 3 * L + 60 ? n + 1 : n + n / 10) {
            const long double e = exact[std::size_t(n)];
            if (e < 1e-300L)
                continue; // past what a double holds
            const double got = runChance(q, L, n);
            QVERIFY2(close(got, e, tolerance),
                     qPrintable(u"q %1, L %2, n %3: %4 against %5"_s.arg(q)
                                    .arg(L)
                                    .arg(n)
                                    .arg(got, 0, 'g', 17)
                                    .arg(double(e), 0, 'g', 17)));
        }
    }
}

void TestRunChance::awayChance() {
    QCOMPARE(vq::awayChance(1.0 / 37, 0), 1.0);
    QVERIFY(qFuzzyCompare(vq::awayChance(1.0 / 37, 100), std::pow(36.0 / 37, 100)));
    QVERIFY(qFuzzyCompare(vq::awayChance(18.0 / 37, 7), std::pow(19.0 / 37, 7)));
    QCOMPARE(vq::atMostOneOf(0.25), 0.25);
    QCOMPARE(vq::atMostOneOf(3.5), 1.0);
}

QTEST_APPLESS_MAIN(TestRunChance)
#include "tst_runchance.moc"
