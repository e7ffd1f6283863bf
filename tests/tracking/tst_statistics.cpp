// The arithmetic behind the statistics views: tallies, differences with their
// extremes, the percentage marks and the moves meters, on the plain core;
// and the order in which a spin's steps reach the views, its questions
// between them.

#include "support/coregame.h"
#include "text/figuretext.h"
#include "tracking/game.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;
using vq::ChartId;
using vq::Game;
using vq::MeterId;
using vq::Wheel;
using vq::WheelKind;

namespace {

// Typed spins, no option on.
Game play(const QList<int>& spins) {
    Game g;
    for (int n : spins)
        vq::test::spin(g, n, false);
    return g;
}

// The figures a list of spins gives, counted afresh from the table's
// layout: hits per pocket, the five families' tallies in bar order, and the
// twelve meters (non-zero spins since the category last came, at most 10).
struct Counted {
    // Sized for the largest wheel so one layout serves both kinds; pockets past the wheel's count
    // stay 0 here and are set to 0 in shown(), so the lists compare equal on either wheel.
    QList<qint64> hits = QList<qint64>(Wheel::MaxPockets, 0);
    // Two bars each for colour, parity and halves, three each for columns and dozens, indexed as
    // barsOf returns them.
    QList<qint64> bars = QList<qint64>(12, 0);
    QList<int> meters = QList<int>(vq::MeterCount, 0);
};

// Recounts from the spins alone, without a Game, so bothWheels can check the game's running
// figures and its undo against an independent count.
Counted count(const QList<int>& spins) {
    const QList<int> reds{1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    // Bars: black, red, even, odd, low, high, column 1..3, dozen 1..3. A zero
    // (0 or 00) is in none of them.
    auto barsOf = [&](int n) -> QList<int> {
        if (n < 1 || n > 36)
            return {};
        // Multiples of 3 land in slot 0: 3 and 6 give bar 6, 2 gives bar 7, and 7, with 7 % 3 ==
        // 1, gives bar 8.
        const int column = n % 3 == 0 ? 0 : n % 3 == 2 ? 1 : 2;
        // One bar per family; for 7 that is red 1, odd 3, low 4, bar 8 and dozen 9 + 6 / 12 = 9,
        // matching the "first spin 7" tallies row.
        return {reds.contains(n) ? 1 : 0, n % 2 == 0 ? 2 : 3, n <= 18 ? 4 : 5, 6 + column,
                9 + (n - 1) / 12};
    };
    // MeterId order: Col1, Col2, Col3, Red, Black, Bigger, Smaller, D1, D2, D3, Even, Odd.
    const int meterOfBar[12] = {4, 3, 10, 11, 6, 5, 0, 1, 2, 7, 8, 9};
    Counted c;
    // Spins since each category last came, uncapped while counting.
    QList<int> since(vq::MeterCount, 0);
    for (int n : spins) {
        // Every pocket, zeros included, counts a hit, so n must be below MaxPockets.
        ++c.hits[n];
        const QList<int> bars = barsOf(n);
        // A zero skips the meters entirely: red, 0, 0, black leaves the red counter at 1, not 3.
        if (bars.isEmpty())
            continue;
        // All counters age first and the number's five categories reset after, so a category that
        // just came reads 0; the reverse order would leave those at 1.
        for (int& m : since)
            ++m;
        for (int b : bars) {
            ++c.bars[b];
            since[meterOfBar[b]] = 0;
        }
    }
    // Clamping once at the end gives what clamping per spin would, since a counter only rises by
    // one or drops to 0.
    for (int m = 0; m < vq::MeterCount; ++m)
        c.meters[m] = std::min(since[m], Game::MeterMax);
    return c;
}

// Reads the game's figures in count()'s layout, so each list compares element by element.
Counted shown(const Game& g) {
    Counted c;
    for (int n = 0; n < Wheel::MaxPockets; ++n)
        c.hits[n] = n < g.wheel().pocketCount() ? g.hits(n) : 0;
    int b = 0;
    // This chart order, each chart's bars in index order, must match barsOf's bar numbers, and the
    // five bar counts must sum to 12.
    for (ChartId chart :
         {ChartId::BlackRed, ChartId::EvenOdd, ChartId::Halves, ChartId::Columns, ChartId::Dozens})
        for (int bar = 0; bar < vq::barCount(chart); ++bar)
            c.bars[b++] = g.tally(chart, bar);
    for (int m = 0; m < vq::MeterCount; ++m)
        c.meters[m] = g.meter(MeterId(m));
    return c;
}

// The steps a spin tells, by name, with the questions where they were asked.
class StepLog final : public vq::GameObserver {
public:
    // The FakeQuestions callbacks in stepsInOrder append here too, so questions and steps keep
    // their relative order.
    QStringList seen;
    void spinStep(vq::SpinStep step, int) override {
        // Indexed by the step's integer value, so this order must follow the SpinStep enumerators;
        // the second argument is ignored.
        static const char* const names[] = {"number",  "turn",    "money",       "count",
                                            "meters",  "family",  "win/loss",    "bet bar",
                                            "pending", "differences", "extremes"};
        seen << QString::fromLatin1(names[int(step)]);
    }
    void spinTakenBack(const vq::TakenBack&) override {}
    void gameReplaced() override {}
};

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tallyMarkText_data();
    void tallyMarkText();
    void tallies_data();
    void tallies();
    void extremes_data();
    void extremes();
    void columnMarks_data();
    void columnMarks();
    void meters_data();
    void meters();
    void firstSpinMeters();
    void stepsInOrder_data();
    void stepsInOrder();
    void bothWheels_data();
    void bothWheels();
};

// Worked rows: 2 / 3 is 66.666 % and shows 66.67; 1 / 800 is exactly 0.125 % and rounds up to
// 0.13; 1 / 20000 is 0.005 % and shows 0.01, while 1 / 20001 falls below and shows 0; trailing
// zeros are dropped, giving 12.5 and 50.
void TestStatistics::tallyMarkText_data() {
    QTest::addColumn<qint64>("tally");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    const QLocale c = QLocale::c();
    const QLocale german(QLocale::German, QLocale::Germany);
    // A chart with no tallies shows 100 % rather than failing on a zero total.
    QTest::newRow("empty chart") << 0LL << 0LL << c << u"100 %"_s;
    QTest::newRow("all of it") << 4LL << 4LL << c << u"100 %"_s;
    QTest::newRow("half") << 1LL << 2LL << c << u"50 %"_s;
    QTest::newRow("one third") << 1LL << 3LL << c << u"33.33 %"_s;
    QTest::newRow("two thirds round up") << 2LL << 3LL << c << u"66.67 %"_s;
    QTest::newRow("one eighth drops a zero") << 1LL << 8LL << c << u"12.5 %"_s;
    QTest::newRow("nothing beside others") << 0LL << 3LL << c << u"0 %"_s;
    QTest::newRow("exact half rounds away from zero") << 1LL << 800LL << c << u"0.13 %"_s;
    QTest::newRow("just under a half rounds down") << 1LL << 801LL << c << u"0.12 %"_s;
    QTest::newRow("half of a hundredth") << 1LL << 20000LL << c << u"0.01 %"_s;
    QTest::newRow("below half a hundredth") << 1LL << 20001LL << c << u"0 %"_s;
    QTest::newRow("long game") << 1000000LL << 3000000LL << c << u"33.33 %"_s;
    // The locale changes only the decimal separator; a whole value has none, so 50 % reads the
    // same.
    QTest::newRow("comma locale") << 1LL << 3LL << german << u"33,33 %"_s;
    QTest::newRow("comma locale, one decimal") << 1LL << 8LL << german << u"12,5 %"_s;
    QTest::newRow("comma locale, whole") << 1LL << 2LL << german << u"50 %"_s;
}

void TestStatistics::tallyMarkText() {
    QFETCH(qint64, tally);
    QFETCH(qint64, total);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(vq::tallyMarkText(tally, total, locale), expected);
}

// Tallies of the five family charts after the spins, bar by bar (colour,
// parity, halves, columns, dozens), and the three differences.
void TestStatistics::tallies_data() {
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<QList<qint64>>("bars");
    QTest::addColumn<QList<qint64>>("differences");
    // Bars in the order black, red, even, odd, 1-18, 19-36, columns 1 to 3, dozens 1 to 3. The
    // rows fix the differences' signs: red minus black, odd minus even, high minus low, so 7 (red,
    // odd, low) gives 1, 1, -1.
    QTest::newRow("start") << QList<int>{} << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                           << QList<qint64>{0, 0, 0};
    QTest::newRow("first spin 7") << QList<int>{7}
                                  << QList<qint64>{0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0}
                                  << QList<qint64>{1, 1, -1};
    // 8 is black, even and low: the first two differences return to 0 and the third falls to -2.
    QTest::newRow("7 then 8") << QList<int>{7, 8}
                              << QList<qint64>{1, 1, 1, 1, 2, 0, 0, 1, 1, 2, 0, 0}
                              << QList<qint64>{0, 0, -2};
    QTest::newRow("0 counts nowhere")
        << QList<int>{0, 0} << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
        << QList<qint64>{0, 0, 0};
    // 36 is red, even, high, column 1 and third dozen, giving 1, -1, 1.
    QTest::newRow("36") << QList<int>{36} << QList<qint64>{0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1}
                        << QList<qint64>{1, -1, 1};
}

void TestStatistics::tallies() {
    QFETCH(QList<int>, spins);
    QFETCH(QList<qint64>, bars);
    QFETCH(QList<qint64>, differences);
    const Game g = play(spins);
    QList<qint64> shown;
    for (ChartId c :
         {ChartId::BlackRed, ChartId::EvenOdd, ChartId::Halves, ChartId::Columns, ChartId::Dozens})
        for (int b = 0; b < vq::barCount(c); ++b)
            shown << g.tally(c, b);
    QCOMPARE(shown, bars);
    for (int i = 0; i < vq::DifferenceCount; ++i)
        QCOMPARE(g.difference(i), differences[i]);
}

// Per difference chart: minimum and maximum, and whether the last spin pushed
// each further ("m" minimum, "M" maximum, "-" neither).
void TestStatistics::extremes_data() {
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<QList<qint64>>("minMax");
    QTest::addColumn<QStringList>("pushed");
    QTest::newRow("start") << QList<int>{} << QList<qint64>{0, 0, 0, 0, 0, 0}
                           << QStringList{u"-"_s, u"-"_s, u"-"_s};
    // The starting 0 stays an extreme: after 7 the first two minimums are still 0, and -1 is a new
    // minimum for the third.
    QTest::newRow("first spin 7") << QList<int>{7} << QList<qint64>{0, 1, 0, 1, -1, 0}
                                  << QStringList{u"M"_s, u"M"_s, u"m"_s};
    QTest::newRow("7 then 8") << QList<int>{7, 8} << QList<qint64>{0, 1, 0, 1, -2, 0}
                              << QStringList{u"-"_s, u"-"_s, u"m"_s};
    QTest::newRow("0 first") << QList<int>{0} << QList<qint64>{0, 0, 0, 0, 0, 0}
                             << QStringList{u"-"_s, u"-"_s, u"-"_s};
    // Spin 9 brings the first two differences back to 1, equal to their maximum, which does not
    // count as a new one.
    QTest::newRow("back to the maximum is not beyond it")
        << QList<int>{7, 8, 9} << QList<qint64>{0, 1, 0, 1, -3, 0}
        << QStringList{u"-"_s, u"-"_s, u"m"_s};
    // Traced: 2 and 4 take the first two differences to -2; 1, 3, 5 and 7 raise them through -1,
    // 0, 1 to 2, so the last spin sets a new maximum, while the third falls every spin down to -6.
    QTest::newRow("up from the minimum to a new maximum")
        << QList<int>{2, 4, 1, 3, 5, 7} << QList<qint64>{-2, 2, -2, 2, -6, 0}
        << QStringList{u"M"_s, u"M"_s, u"m"_s};
}

void TestStatistics::extremes() {
    QFETCH(QList<int>, spins);
    QFETCH(QList<qint64>, minMax);
    QFETCH(QStringList, pushed);
    const Game g = play(spins);
    for (int i = 0; i < vq::DifferenceCount; ++i) {
        const vq::Extremes& e = g.extremes(i);
        // minMax holds minimum and maximum pairs: chart i uses indices 2i and 2i+1.
        QCOMPARE(e.min, minMax[2 * i]);
        QCOMPARE(e.max, minMax[2 * i + 1]);
        // "-" leaves both flags false; a row marks a chart as one of them at most.
        QCOMPARE(e.minNew, pushed[i] == u"m"_s);
        QCOMPARE(e.maxNew, pushed[i] == u"M"_s);
    }
}

void TestStatistics::columnMarks_data() {
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("start") << QList<int>{} << QStringList{u"100 %"_s, u"100 %"_s, u"100 %"_s};
    QTest::newRow("tallies 1, 1, 1")
        << QList<int>{3, 2, 1} << QStringList{u"33.33 %"_s, u"33.33 %"_s, u"33.33 %"_s};
    // 3 and 6 are both column 1, so the tallies are 2, 1, 0 out of 3.
    QTest::newRow("tallies 2, 1, 0")
        << QList<int>{3, 6, 2} << QStringList{u"66.67 %"_s, u"33.33 %"_s, u"0 %"_s};
    QTest::newRow("a zero leaves the marks")
        << QList<int>{3, 6, 2, 0} << QStringList{u"66.67 %"_s, u"33.33 %"_s, u"0 %"_s};
}

void TestStatistics::columnMarks() {
    QFETCH(QList<int>, spins);
    QFETCH(QStringList, marks);
    const Game g = play(spins);
    QStringList shown;
    for (int b = 0; b < 3; ++b)
        shown << vq::tallyMarkText(g.tally(ChartId::Columns, b), g.chartTotal(ChartId::Columns),
                                   QLocale::c());
    QCOMPARE(shown, marks);
}

void TestStatistics::meters_data() {
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<MeterId>("meter");
    QTest::addColumn<int>("value");
    // None of these ten is red, so the Red meter rises by one on each.
    const QList<int> tenBlack{2, 4, 6, 8, 10, 11, 13, 15, 17, 20};
    QTest::newRow("ten non-red spins fill Redmeter") << tenBlack << MeterId::Red << 10;
    QTest::newRow("an eleventh keeps it at 10")
        << (tenBlack + QList<int>{22}) << MeterId::Red << 10;
    QTest::newRow("then red empties it") << (tenBlack + QList<int>{22, 1}) << MeterId::Red << 0;
    // The two zeros neither age nor reset the meter; only the black 2 adds one after red 1.
    QTest::newRow("red 0 0 black leaves Redmeter at 1")
        << QList<int>{1, 0, 0, 2} << MeterId::Red << 1;
    QTest::newRow("a zero first moves nothing") << QList<int>{0} << MeterId::Red << 0;
    QTest::newRow("36 resets Evenmeter") << QList<int>{1, 36} << MeterId::Even << 0;
    // 1 was odd and 36 is not, so Oddmeter shows one non-zero spin since.
    QTest::newRow("36 raises Oddmeter") << QList<int>{1, 36} << MeterId::Odd << 1;
}

void TestStatistics::meters() {
    QFETCH(QList<int>, spins);
    QFETCH(MeterId, meter);
    QFETCH(int, value);
    QCOMPARE(play(spins).meter(meter), value);
}

// 17 is black, odd, 1-18, column 2, second dozen: those five stay at 0.
void TestStatistics::firstSpinMeters() {
    const Game g = play({17});
    // After one non-zero spin, each meter the number is not in reads 1.
    const QList<int> expected{1, 0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0}; // in MeterId order
    QList<int> shown;
    for (int m = 0; m < vq::MeterCount; ++m)
        shown << g.meter(static_cast<MeterId>(m));
    QCOMPARE(shown, expected);
}

void TestStatistics::stepsInOrder_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("winLoss");    // the record on
    QTest::addColumn<bool>("decided");    // WIN pressed before the spin
    QTest::addColumn<bool>("askBalance"); // the current balance wanted, the field empty
    QTest::addColumn<QStringList>("steps");
    const QStringList families(5, u"family"_s);
    const QStringList after{u"bet bar"_s, u"pending"_s, u"differences"_s, u"extremes"_s};
    const QStringList start{u"number"_s, u"turn"_s};
    const QStringList counted{u"money"_s, u"count"_s, u"meters"_s};
    // With the record off no win/loss step is told at all.
    QTest::newRow("no option") << 17 << false << false << false
                               << start + counted + families + after;
    // A zero drops only the meters step; the five family steps still come.
    QTest::newRow("zero moves no meter") << 0 << false << false << false
                                         << start + QStringList{u"money"_s, u"count"_s} + families +
                                                after;
    QTest::newRow("won? asked after the families, before the bet bar")
        << 17 << true << false << false
        << start + counted + families + QStringList{u"asked won"_s, u"win/loss"_s} + after;
    QTest::newRow("decided: nothing asked") << 5 << true << true << false
                                            << start + counted + families +
                                                   QStringList{u"win/loss"_s} + after;
    // The balance question comes between the turn and the money step, won? after the families,
    // both within the one spin.
    QTest::newRow("balance asked after the turn, before its sample")
        << 5 << true << false << true
        << start + QStringList{u"asked balance"_s} + counted + families +
               QStringList{u"asked won"_s, u"win/loss"_s} + after;
}

// Whatever shows while a question is open shows the steps before it, and
// none after: the "Bet" bar, say, rises only once won? is answered.
void TestStatistics::stepsInOrder() {
    QFETCH(int, number);
    QFETCH(bool, winLoss);
    QFETCH(bool, decided);
    QFETCH(bool, askBalance);
    QFETCH(QStringList, steps);
    Game g;
    StepLog log;
    g.addObserver(&log);
    g.setWinLossOption(winLoss);
    if (askBalance)
        g.clickCurrentOption(true);
    if (decided)
        g.decide(vq::PendingResult::Won);
    vq::test::FakeQuestions q;
    // These callbacks write into the step log itself, so each question shows exactly where it fell
    // between the steps.
    q.onWonAsked = [&log] { log.seen << u"asked won"_s; };
    q.onBalanceAsked = [&log] { log.seen << u"asked balance"_s; };
    // Canned answers, a balance of 100 and a win, let both questions be answered inside the spin
    // call.
    q.balanceAnswers = QStringList{u"100"_s};
    q.wonAnswers = {true};
    g.spin({.number = number, .clicked = true, .typedStartBalance = {}}, q);
    QCOMPARE(log.seen, steps);
}

// Every zero pocket is a zero to the figures: 00 counts in no family and
// moves no meter, and has its own hit count. Spins recorded one by one and
// taken back to any point give the figures of that many spins counted afresh.
void TestStatistics::bothWheels_data() {
    QTest::addColumn<WheelKind>("kind");
    QTest::addColumn<QList<int>>("spins");
    const WheelKind single = WheelKind::SingleZero, twoZeros = WheelKind::DoubleZero;
    QTest::newRow("single: zeros between") << single << QList<int>{0, 7, 0, 0, 8, 36, 0, 1};
    QTest::newRow("double: 00 alone") << twoZeros << QList<int>{37};
    QTest::newRow("double: 00 and 0 move no meter")
        << twoZeros << QList<int>{1, 37, 0, 37, 2, 37, 37, 36};
    // After 5 no spin is non-zero, so every meter keeps the value 5 gave it while both zero
    // pockets gather hits.
    QTest::newRow("double: eleven zeros")
        << twoZeros << QList<int>{5, 0, 37, 0, 37, 0, 37, 0, 37, 0, 37, 0};
    for (WheelKind kind : {single, twoZeros}) {
        const Wheel wheel(kind);
        // A fixed seed gives the same 400 spins on every run; adding the wheel kind makes the two
        // rows differ.
        std::mt19937_64 rng(20261214 + int(kind));
        QList<int> spins;
        for (int i = 0; i < 400; ++i)
            spins << int(rng() % std::uint64_t(wheel.pocketCount()));
        QTest::addRow("%s: 400 seeded spins", kind == single ? "single" : "double")
            << kind << spins;
    }
}

void TestStatistics::bothWheels() {
    QFETCH(WheelKind, kind);
    QFETCH(QList<int>, spins);
    Game g{Wheel(kind)};
    for (int n : spins)
        vq::test::spin(g, n, false);
    Counted expected = count(spins);
    Counted got = shown(g);
    QCOMPARE(got.hits, expected.hits);
    QCOMPARE(got.bars, expected.bars);
    QCOMPARE(got.meters, expected.meters);
    // left is tested before it drops, so the loop runs spins.size() times and ends at left 0, an
    // empty game; each undo takes back one spin because they were recorded one at a time.
    for (qsizetype left = spins.size(); left-- > 0;) {
        g.undo();
        expected = count(spins.first(left));
        got = shown(g);
        QCOMPARE(got.hits, expected.hits);
        QCOMPARE(got.bars, expected.bars);
        QCOMPARE(got.meters, expected.meters);
    }
}

// The core tests need no widgets, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
