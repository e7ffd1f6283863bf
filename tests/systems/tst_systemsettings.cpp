// What the player sets, in money, made into a system in whole units: what a
// unit covers is rounded down (bankroll, maximum, stop-loss), what must be
// reached is rounded up (minimum, goal), to the cent; settings that cannot
// be played say why; the bets win on their numbers, zero on none of the
// outside bets; Labouchère's line is read as players write it.

#include "systems/systemsettings.h"

#include <QTest>

#include <bit>

using namespace Qt::StringLiterals;
using vq::BetTarget;
using vq::SystemSettings;

Q_DECLARE_METATYPE(SystemSettings)

class TestSystemSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void units_data();
    void units();
    void problems_data();
    void problems();
    void winningNumbers_data();
    void winningNumbers();
    void line_data();
    void line();
};

void TestSystemSettings::units_data() {
    QTest::addColumn<SystemSettings>("settings");
    // Each expected list gives, in units, the bankroll, minimum, maximum, goal and stop-loss, in
    // that order.
    QTest::addColumn<QList<qint64>>("units"); // bankroll, minimum, maximum, goal, stop-loss
    SystemSettings s;
    QTest::newRow("the defaults: the reference row") << s << QList<qint64>{255, 1, 128, 100, 0};
    s.unit = 5;
    s.bankroll = 257;
    s.tableMinimum = 3;
    s.tableMaximum = 500;
    s.goal = 12;
    s.stopLoss = 99.99;
    // 257/5 = 51.4 is rounded down to 51, 3/5 = 0.6 up to 1, 12/5 = 2.4 up to 3, and 99.99/5 =
    // 19.998 down to 19.
    QTest::newRow("a unit of 5") << s << QList<qint64>{51, 1, 100, 3, 19};
    s.unit = 0.1; // 0.1 is not exact in binary: read to the cent
    s.bankroll = 0.3;
    s.tableMinimum = 0.2;
    s.tableMaximum = 0.7;
    s.goal = 0.3;
    s.stopLoss = 0;
    // In plain floating point, 0.3/0.1 is just under 3 and would floor to 2. Reading amounts to
    // the cent gives 3.
    QTest::newRow("tenths") << s << QList<qint64>{3, 2, 7, 3, 0};
    s.unit = 2.5;
    s.bankroll = 100;
    s.tableMinimum = 5.01;
    s.tableMaximum = 100;
    s.goal = 0;
    // 5.01/2.5 = 2.004 is rounded up to 3, so the table minimum is never below the amount set.
    QTest::newRow("a minimum just over two units") << s << QList<qint64>{40, 3, 40, 0, 0};
}

void TestSystemSettings::units() {
    QFETCH(SystemSettings, settings);
    QFETCH(QList<qint64>, units);
    const vq::SystemChoice c = vq::systemOf(settings);
    // Each of these settings must be playable; otherwise the problem text is shown as the failure.
    QVERIFY2(c.problem.isEmpty(), qPrintable(c.problem));
    QCOMPARE((QList<qint64>{c.system.bankroll, c.system.tableMinimum, c.system.tableMaximum,
                            c.system.goal, c.system.stopLoss}),
             units);
    QCOMPARE(c.system.bet, vq::betKindOf(settings.target));
    QCOMPARE(c.system.progression, settings.progression);
    // The bet kind, progression and spins carry over from the settings as they are.
    QCOMPARE(c.system.spins, settings.spins);
}

void TestSystemSettings::problems_data() {
    QTest::addColumn<SystemSettings>("settings");
    QTest::addColumn<QString>("problem");
    // Each case starts from the defaults and changes only what makes it fail. The Labouchère rows
    // are the exception.
    SystemSettings s;
    s.unit = 0;
    QTest::newRow("no unit") << s << u"The unit must be at least 0.01."_s;
    s = SystemSettings();
    s.bankroll = 0.5;
    QTest::newRow("less than a unit") << s << u"The bankroll must be at least one unit."_s;
    s = SystemSettings();
    s.stopLoss = 0.5;
    QTest::newRow("a stop-loss under a unit") << s << u"The stop-loss is less than one unit."_s;
    s = SystemSettings();
    s.tableMinimum = 200;
    QTest::newRow("maximum below minimum")
        << s << u"The table maximum must not be below the table minimum."_s;
    s = SystemSettings();
    s.progression = vq::ProgressionKind::Labouchere;
    // The first stake of the line is 100 + 50 = 150 units, above the maximum of 128 units that the
    // defaults give in the reference row.
    s.line = {100, 50};
    QTest::newRow("a line past the maximum")
        << s << u"The first stake (150 units) is above the table maximum."_s;
    // With the maximum raised to 1000, 100 + 200 = 300 units is refused instead because it exceeds
    // the 255-unit bankroll from the defaults.
    s.line = {100, 200};
    s.tableMaximum = 1000;
    QTest::newRow("a line past the bankroll")
        << s << u"The first stake (300 units) is more than the session may lose."_s;
    s = SystemSettings();
    s.spins = 0;
    QTest::newRow("no spins") << s << u"The spins must be between 1 and 1,000,000."_s;
    s = SystemSettings();
    s.target = BetTarget::Number;
    s.number = 37;
    QTest::newRow("no such number") << s << u"The number must be between 0 and 36."_s;
    s = SystemSettings();
    s.target = BetTarget::FiveNumber;
    QTest::newRow("the five-number bet at single zero")
        << s << u"The five-number bet (0, 00, 1, 2 and 3) is a bet of a double-zero table."_s;
    s = SystemSettings();
    s.goal = -1;
    QTest::newRow("a negative goal")
        << s << u"Every amount must be between 0 and a billion units."_s;
}

void TestSystemSettings::problems() {
    QFETCH(SystemSettings, settings);
    QFETCH(QString, problem);
    QCOMPARE(vq::systemOf(settings).problem, problem);
}

void TestSystemSettings::winningNumbers_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("some"); // a few numbers that win
    QTest::addColumn<int>("count");
    QTest::newRow("red") << int(BetTarget::Red) << 0 << QList<int>{1, 3, 12, 36} << 18;
    QTest::newRow("black") << int(BetTarget::Black) << 0 << QList<int>{2, 10, 11, 35} << 18;
    QTest::newRow("even") << int(BetTarget::Even) << 0 << QList<int>{2, 36} << 18;
    QTest::newRow("19 to 36") << int(BetTarget::High) << 0 << QList<int>{19, 36} << 18;
    QTest::newRow("dozen 13 to 24") << int(BetTarget::Dozen2) << 0 << QList<int>{13, 24} << 12;
    QTest::newRow("column of 1") << int(BetTarget::Column3) << 0 << QList<int>{1, 4, 34} << 12;
    QTest::newRow("column of 3") << int(BetTarget::Column1) << 0 << QList<int>{3, 36} << 12;
    QTest::newRow("zero") << int(BetTarget::Number) << 0 << QList<int>{0} << 1;
    QTest::newRow("17") << int(BetTarget::Number) << 17 << QList<int>{17} << 1;
}

void TestSystemSettings::winningNumbers() {
    QFETCH(int, target);
    QFETCH(int, number);
    QFETCH(QList<int>, some);
    QFETCH(int, count);
    const auto t = BetTarget(target);
    // Bit n of the mask is set when number n wins. Its popcount must match the count for the bet
    // kind from `winningPockets`.
    const std::uint64_t mask = vq::winningMask(t, number);
    QCOMPARE(std::popcount(mask), count);
    QCOMPARE(count, vq::winningPockets(vq::betKindOf(t)));
    for (int n : some)
        QVERIFY2((mask >> n) & 1, qPrintable(QString::number(n)));
    // Every outside bet must leave bit 0 clear, so zero wins none of them.
    if (t != BetTarget::Number)
        QVERIFY(!(mask & 1)); // zero
}

void TestSystemSettings::line_data() {
    QTest::addColumn<QString>("text");
    // An empty expected list means the text must be refused as a line.
    QTest::addColumn<QList<qint64>>("line"); // empty: not a line
    QTest::newRow("dashes") << u"1-2-3-4"_s << QList<qint64>{1, 2, 3, 4};
    QTest::newRow("commas and spaces") << u" 1, 2 ,3 5"_s << QList<qint64>{1, 2, 3, 5};
    QTest::newRow("one number") << u"7"_s << QList<qint64>{7};
    QTest::newRow("nothing") << u" - "_s << QList<qint64>{};
    QTest::newRow("a zero") << u"1-0-2"_s << QList<qint64>{};
    QTest::newRow("a fraction") << u"1-2.5"_s << QList<qint64>{};
    QTest::newRow("a word") << u"1-two"_s << QList<qint64>{};
    // `"1-"` repeated 65 times is 65 ones with a trailing dash, and that many entries is refused.
    QTest::newRow("65 numbers") << QString(u"1-"_s.repeated(65)) << QList<qint64>{};
}

void TestSystemSettings::line() {
    QFETCH(QString, text);
    QFETCH(QList<qint64>, line);
    const auto parsed = vq::parseLine(text);
    if (line.isEmpty()) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(QList<qint64>(parsed->begin(), parsed->end()), line);
    // Writing a parsed line back with `lineText` must give text that parses to the same line.
    QCOMPARE(vq::parseLine(vq::lineText(*parsed)), parsed);
}

QTEST_APPLESS_MAIN(TestSystemSettings)
#include "tst_systemsettings.moc"
