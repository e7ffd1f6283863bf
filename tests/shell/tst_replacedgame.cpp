// Every view can be shown anew from the game at any moment: a program whose
// game is replaced by another shows exactly what a program that played the
// other game itself shows, figure by figure, in whatever view it is.

#include "support/figures.h"

#include <QAction>
#include <QTest>

using namespace Qt::StringLiterals;
using vq::test::App;
using vq::test::figures;
using vq::test::play;

class TestReplacedGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheOtherGame_data();
    void showsTheOtherGame();
};

void TestReplacedGame::showsTheOtherGame_data() {
    QTest::addColumn<QStringList>("before"); // what the replaced game held
    QTest::addColumn<QStringList>("steps");  // the game that takes its place
    QTest::addColumn<bool>("fullView");      // both programs in the full view, counts on the table
    QTest::addColumn<vq::WheelKind>("beforeKind"); // the replaced game's wheel
    QTest::addColumn<vq::WheelKind>("kind");       // the wheel of the game taking its place
    const auto single = vq::WheelKind::SingleZero, twoZeros = vq::WheelKind::DoubleZero;
    const QStringList some{u"spin:1"_s, u"wl"_s, u"win"_s, u"spin:2"_s, u"spin:3"_s};
    QTest::newRow("spins, compact view")
        << some << QStringList{u"spin:7"_s, u"spin:8"_s, u"typed:17"_s, u"spin:0"_s, u"spin:36"_s}
        << false << single << single;
    QTest::newRow("spins, full view")
        << some << QStringList{u"spin:7"_s, u"spin:8"_s, u"typed:17"_s, u"spin:0"_s, u"spin:36"_s}
        << true << single << single;
    QTest::newRow("bankroll and win/loss")
        << some << QStringList{u"current"_s, u"wl"_s,      u"balance:500"_s, u"win"_s,
                               u"spin:5"_s,  u"cur:480"_s, u"loose"_s,       u"spin:6"_s,
                               u"typed:9"_s, u"wl"_s,      u"spin:12"_s}
        << true << single << single;
    QTest::newRow("a typed first spin locks the balances")
        << QStringList{} << QStringList{u"current"_s, u"typed:17"_s, u"spin:3"_s, u"spin:3"_s}
        << true << single << single;
    QTest::newRow("an empty game") << some << QStringList{} << true << single << single;
    const QStringList zeros{u"spin:37"_s, u"spin:0"_s,  u"typed:00"_s, u"spin:36"_s,
                            u"spin:37"_s, u"typed:0"_s, u"spin:37"_s};
    QTest::newRow("double zero replaces single zero, compact view")
        << some << zeros << false << single << twoZeros;
    QTest::newRow("double zero replaces single zero, full view")
        << some << zeros << true << single << twoZeros;
    QTest::newRow("single zero replaces double zero")
        << QStringList{u"spin:37"_s, u"typed:00"_s}
        << QStringList{u"spin:7"_s, u"typed:00"_s, u"spin:5"_s} << true << twoZeros << single;
}

void TestReplacedGame::showsTheOtherGame() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(bool, fullView);
    QFETCH(vq::WheelKind, beforeKind);
    QFETCH(vq::WheelKind, kind);
    App played, replaced, source;
    for (App* app : {&played, &source})
        if (kind != vq::WheelKind::SingleZero)
            app->game.replaceWith(vq::Game(vq::Wheel(kind)));
    if (beforeKind != vq::WheelKind::SingleZero)
        replaced.game.replaceWith(vq::Game(vq::Wheel(beforeKind)));
    play(*played.form2, steps);
    play(*source.form2, steps);
    play(*replaced.form2, before);
    for (App* app : {&played, &replaced}) {
        if (!fullView)
            continue;
        app->form2->CompactView1->trigger();
        app->form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(app->form2));
        QTest::mouseClick(app->form2->SpeedButton37, Qt::LeftButton); // the money line
        QTest::mouseClick(app->form2->SpeedButton38, Qt::LeftButton); // counts on the table
    }
    replaced.game.replaceWith(std::move(source.game));
    QCOMPARE(figures(*replaced.form2, *replaced.form3), figures(*played.form2, *played.form3));
}

QTEST_MAIN(TestReplacedGame)
#include "tst_replacedgame.moc"
