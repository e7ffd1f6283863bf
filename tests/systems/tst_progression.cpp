// The progressions' rules, spin by spin: a run of wins (W) and losses (L)
// and the stakes the progression names before each spin and after the
// last, as a player following the rule by hand would stake them; with the
// table minimum raising stakes and the maximum ending or restarting them.

#include "systems/progression.h"

#include <QTest>

using namespace Qt::StringLiterals;
using vq::AtMaximum;
using vq::BetKind;
using vq::Progression;
using vq::ProgressionKind;
using vq::System;

Q_DECLARE_METATYPE(System)

class TestProgression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stakes_data();
    void stakes();
    void stopsAtMaximum();
    void keysTellStatesApart();
};

void TestProgression::stakes_data() {
    QTest::addColumn<System>("system");
    QTest::addColumn<QString>("spins");        // W and L
    QTest::addColumn<QList<qint64>>("stakes"); // one per spin, then the next
    using K = ProgressionKind;
    const auto with = [](K k, BetKind bet = BetKind::EvenChance) {
        System s;
        s.progression = k;
        s.bet = bet;
        s.tableMaximum = 1000;
        return s;
    };
    QTest::newRow("flat") << with(K::Flat) << u"LLWL"_s << QList<qint64>{1, 1, 1, 1, 1};
    QTest::newRow("Martingale doubles, back to one")
        << with(K::Martingale) << u"LLLWL"_s << QList<qint64>{1, 2, 4, 8, 1, 2};
    QTest::newRow("D'Alembert up and down, never below one")
        << with(K::DAlembert) << u"LLWWWL"_s << QList<qint64>{1, 2, 3, 2, 1, 1, 2};
    QTest::newRow("Fibonacci one on, two back")
        << with(K::Fibonacci) << u"LLLLWW"_s << QList<qint64>{1, 1, 2, 3, 5, 2, 1};
    QTest::newRow("Fibonacci back no further than the start")
        << with(K::Fibonacci) << u"LWW"_s << QList<qint64>{1, 1, 1, 1};
    // 1-2-3-4: stake 5; a win leaves 2-3 (5); a win empties it: 1-2-3-4 again.
    // A loss adds 5: 1-2-3-4-5 (6); adds 6 (7); a win crosses 1 and 6: 2-3-4-5 (7).
    QTest::newRow("Labouchère crosses off, adds, starts again")
        << with(K::Labouchere) << u"WWLLW"_s << QList<qint64>{5, 5, 5, 6, 7, 7};
    System single = with(K::Labouchere);
    single.line = {3};
    // A line of one number stakes it; a win crosses it off and starts again.
    QTest::newRow("Labouchère, one number") << single << u"LWW"_s << QList<qint64>{3, 6, 3, 3};
    // Three losses: series −3. A win at 1: −2, stake 2. A win at 2: 0, and a
    // win at 2 would pass +1, so 1. A win at 1: +1, the series is done.
    QTest::newRow("Oscar's Grind")
        << with(K::OscarsGrind) << u"LLLWWW"_s << QList<qint64>{1, 1, 1, 1, 2, 1, 1};
    QTest::newRow("Oscar's Grind keeps the stake after a loss")
        << with(K::OscarsGrind) << u"LLLLWLW"_s << QList<qint64>{1, 1, 1, 1, 1, 2, 2, 3};
    // On a dozen a win pays 2: from −4 a win at 1 gives −2, and 2 units
    // bring +1 at 2:1 (rounded up), so 2; a win at 2 ends the series at +2.
    QTest::newRow("Oscar's Grind on a dozen") << with(K::OscarsGrind, BetKind::DozenOrColumn)
                                              << u"LLLLWW"_s << QList<qint64>{1, 1, 1, 1, 1, 2, 1};
    System minimum = with(K::Martingale);
    minimum.tableMinimum = 3;
    QTest::newRow("the table minimum raises stakes")
        << minimum << u"LLWL"_s << QList<qint64>{3, 3, 4, 3, 3};
    System restarts = with(K::Martingale);
    restarts.tableMaximum = 4;
    restarts.atMaximum = AtMaximum::Restart;
    QTest::newRow("Martingale restarts past the maximum")
        << restarts << u"LLLLW"_s << QList<qint64>{1, 2, 4, 1, 2, 1};
    System dAlembertRestarts = with(K::DAlembert);
    dAlembertRestarts.tableMaximum = 2;
    dAlembertRestarts.atMaximum = AtMaximum::Restart;
    QTest::newRow("D'Alembert restarts past the maximum")
        << dAlembertRestarts << u"LLL"_s << QList<qint64>{1, 2, 1, 2};
    System labouchereRestarts = with(K::Labouchere);
    labouchereRestarts.tableMaximum = 6;
    labouchereRestarts.atMaximum = AtMaximum::Restart;
    // 1-2-3-4-5 would stake 6; then 1-2-3-4-5-6 would stake 7: the line again.
    QTest::newRow("Labouchère restarts past the maximum")
        << labouchereRestarts << u"LLL"_s << QList<qint64>{5, 6, 5, 6};
}

void TestProgression::stakes() {
    QFETCH(System, system);
    QFETCH(QString, spins);
    QFETCH(QList<qint64>, stakes);
    const Progression p(system);
    vq::ProgressionState s = p.start();
    QList<qint64> got{p.stake(s)};
    for (QChar c : spins) {
        p.settle(s, c == u'W', got.back());
        got << p.stake(s);
    }
    QCOMPARE(got, stakes);
    QVERIFY(!p.overMaximum(s));
}

// Stopping at the maximum leaves the state as it is: the session ends on it.
void TestProgression::stopsAtMaximum() {
    System s;
    s.progression = ProgressionKind::Martingale;
    s.tableMaximum = 4;
    const Progression p(s);
    vq::ProgressionState state = p.start();
    for (int i = 0; i < 2; ++i) {
        p.settle(state, false, p.stake(state));
        QVERIFY(!p.overMaximum(state));
    }
    p.settle(state, false, p.stake(state));
    QCOMPARE(p.stake(state), 8);
    QVERIFY(p.overMaximum(state));
}

// The solver tells states apart by their keys: equal play gives equal keys
// (a Labouchère line however far its front has moved), different play
// different ones.
void TestProgression::keysTellStatesApart() {
    System s;
    s.progression = ProgressionKind::Labouchere;
    s.line = {1, 2, 3, 4, 5};
    const Progression p(s);
    vq::ProgressionState a = p.start();
    p.settle(a, true, 6); // 2-3-4, front moved on
    vq::ProgressionState b;
    b.line = {2, 3, 4};
    std::vector<std::int64_t> ka, kb;
    p.key(a, ka);
    p.key(b, kb);
    QCOMPARE(ka, kb);
    p.settle(b, false, 6); // 2-3-4-6
    p.key(b, kb);
    QVERIFY(ka != kb);

    s.progression = ProgressionKind::OscarsGrind;
    const Progression oscar(s);
    vq::ProgressionState x = oscar.start(), y = oscar.start();
    oscar.settle(x, false, 1); // series −1, stake 1
    oscar.key(x, ka);
    oscar.key(y, kb);
    QVERIFY(ka != kb);
}

QTEST_APPLESS_MAIN(TestProgression)
#include "tst_progression.moc"
