// Views that were not on screen while the spins came: the charts built late
// (as the program builds them, after the first paint or at the first spin),
// and tally charts hidden in the compact view, show the whole game once shown.
// The charts come from their own library; without it the game goes on.

#include "charts/moneyseries.h"
#include "shell/chartloader.h"
#include "tracking/views/chartplugin.h"
#include "charts/overlaychart.h"
#include "support/fakes.h"
#include "charts/tallychart.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QTemporaryDir>
#include <QFrame>
#include <QLabel>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

using namespace Qt::StringLiterals;
using vq::test::bets;
using vq::test::money;
using vq::test::overlay;
using vq::test::tally;
using vq::test::App;
using vq::test::play;

class TestLateCharts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void builtAfterFirstPaint();
    void firstSpinBuildsThem_data();
    void firstSpinBuildsThem();
    void hiddenChartsShowWholeGame();
    void axisLeavesRoomForMarks();
    void chartLibraryFoundInItsFolder();
    void gameGoesOnWithoutCharts();

private:
    static void checkWholeGame(App& app);
    std::unique_ptr<App> m_app;
};

void TestLateCharts::cleanup() {
    m_app.reset();
    TForm2::setBuildChartsLate(false);
}

// Every chart, label and the money line as the game holds it.
void TestLateCharts::checkWholeGame(App& app) {
    TForm2& f = *app.form2;
    QVERIFY(f.Chart1 && f.Series2 && f.BRChart1);
    for (int c = 0; c < vq::ChartCount; ++c) {
        const auto id = static_cast<vq::ChartId>(c);
        vq::TallyChart* chart = tally(f.chart(vq::ChartId(c)));
        for (int bar = 0; bar < chart->barCount(); ++bar)
            QCOMPARE(chart->barValue(bar), double(app.game.tally(id, bar)));
    }
    for (int i = 0; i < vq::DifferenceCount; ++i) {
        QCOMPARE(f.differenceLabels[std::size_t(i)]->text(),
                 u"Diff: "_s + QString::number(app.game.difference(i)));
        QCOMPARE(f.maxLabels[std::size_t(i)]->text(),
                 QString::number(app.game.extremes(i).max));
    }
    QCOMPARE(std::size_t(money(f)->count()), app.game.moneyCount());
}

void TestLateCharts::builtAfterFirstPaint() {
    TForm2::setBuildChartsLate(true);
    m_app = std::make_unique<App>();
    TForm2& f = *m_app->form2;
    QVERIFY(!f.Chart1 && !f.BRChart1); // nothing of the panel yet
    QVERIFY(f.DiagPanel);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTRY_VERIFY(f.Chart1 != nullptr);
    QVERIFY(f.Series2 && bets(f));
    QCOMPARE(f.Chart1->contextMenuPolicy(), Qt::CustomContextMenu);
    play(f, {u"spin:7"_s, u"spin:12"_s});
    checkWholeGame(*m_app);
}

void TestLateCharts::firstSpinBuildsThem_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("clicked spins") << QStringList{u"spin:1"_s, u"spin:2"_s, u"spin:19"_s};
    QTest::newRow("typed spin with a balance")
        << QStringList{u"balance:500"_s, u"typed:36"_s, u"spin:0"_s};
    QTest::newRow("win/loss record") << QStringList{u"wl"_s, u"win"_s, u"spin:5"_s,
                                                    u"loose"_s, u"spin:6"_s};
}

void TestLateCharts::firstSpinBuildsThem() {
    QFETCH(QStringList, steps);
    TForm2::setBuildChartsLate(true);
    m_app = std::make_unique<App>();
    QVERIFY(!m_app->form2->Chart1);
    play(*m_app->form2, steps); // the windows never shown
    checkWholeGame(*m_app);
    if (m_app->game.moneyCount() > 0)
        QCOMPARE(money(*m_app->form2)->at(0).y(), m_app->game.moneyAt(0));
}

// The compact view hides the tally charts; after many spins the full view
// shows every bar within its axis, the longest with room for its mark.
void TestLateCharts::hiddenChartsShowWholeGame() {
    m_app = std::make_unique<App>();
    TForm2& f = *m_app->form2;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(!f.DiagPanel->isVisible());
    for (int i = 0; i < 60; ++i)
        play(f, {u"spin:"_s + QString::number(i % 37)});
    f.CompactView1->trigger(); // the full view
    QVERIFY(tally(f.BRChart1)->isVisible());
    checkWholeGame(*m_app);
    for (QWidget* w : f.charts()) {
        vq::TallyChart* chart = tally(w);
        std::int64_t longest = 0;
        for (int bar = 0; bar < chart->barCount(); ++bar)
            longest = std::max<std::int64_t>(longest, std::int64_t(chart->barValue(bar)));
        const auto axes = chart->chart()->axes(Qt::Horizontal);
        QVERIFY(!axes.isEmpty());
        auto* axis = qobject_cast<QValueAxis*>(axes.front());
        QVERIFY(axis);
        QCOMPARE(axis->max(), vq::TallyChart::roundedAxisMax(longest));
        QVERIFY(axis->max() >= double(longest) * 1.25);
    }
}

// The axis ends a quarter past the longest bar, rounded up by less than a
// tenth, so it moves only every few spins in a long game.
void TestLateCharts::axisLeavesRoomForMarks() {
    QCOMPARE(vq::TallyChart::roundedAxisMax(0), 1.0);
    for (std::int64_t longest : {1, 7, 79, 80, 1234, 987654, 123456789}) {
        const double end = vq::TallyChart::roundedAxisMax(longest);
        QVERIFY2(end >= double(longest) * 1.25 && end <= double(longest) * 1.25 * 1.1,
                 qPrintable(QString::number(longest)));
    }
    QCOMPARE(vq::TallyChart::roundedAxisMax(1000), vq::TallyChart::roundedAxisMax(1007));
}

// The program finds the library in its own folder (the build) or in
// ../lib/velquard (installed); an empty folder yields no kit and a reason.
void TestLateCharts::chartLibraryFoundInItsFolder() {
    QString why;
    QVERIFY(vq::PluginCharts::loadFrom(QStringLiteral(VELQUARD_CHARTS_DIR), &why));
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(!vq::PluginCharts::loadFrom(empty.path(), &why));
    QVERIFY(!why.isEmpty());
}

// No charts library: the diagram says why, the difference labels still
// follow the game, and spins, the money sample and the overlay buttons work.
void TestLateCharts::gameGoesOnWithoutCharts() {
    m_app = std::make_unique<App>(u"libvelquard_charts.so: cannot open shared object file"_s);
    TForm2& f = *m_app->form2;
    f.CompactView1->trigger();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto* why = f.findChild<QLabel*>(u"NoChartsLabel"_s);
    QVERIFY(why);
    QVERIFY(why->isVisible());
    QVERIFY(why->text().contains(u"cannot open shared object file"_s));
    QVERIFY(!f.Chart1 && !f.Series2 && !f.BRChart1 && !bets(f));

    play(f, {u"start"_s, u"balance:100"_s, u"spin:7"_s, u"spin:9"_s, u"cur:120"_s, u"spin:8"_s});
    QCOMPARE(m_app->game.currentTurn(), 3);
    QCOMPARE(m_app->game.moneyCount(), std::size_t(3));
    QCOMPARE(f.differenceLabels[0]->text(), u"Diff: 1"_s); // red, red, black
    QVERIFY(f.differenceLabels[0]->isVisible());
    QTest::mouseClick(f.SpeedButton37, Qt::LeftButton);
    QVERIFY(f.RzPanel1->isVisible());
    QTest::mouseClick(f.SpeedButton40, Qt::LeftButton);
    play(f, {u"spin:0"_s});
    QCOMPARE(m_app->game.currentTurn(), 4);

    // The keyboard game is the same: Enter on a focused WIN decides a win.
    play(f, {u"wl"_s});
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.RzButton1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.RzButton1, Qt::Key_Return);
    QCOMPARE(m_app->game.pendingResult(), vq::PendingResult::Won);
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit3);
    QTest::keyClicks(f.RzNumericEdit3, u"17"_s);
    QTest::keyClick(f.RzNumericEdit3, Qt::Key_Return);
    QCOMPARE(m_app->game.currentTurn(), 5);
    QCOMPARE(f.Label4->text(), u"1"_s);
    QCOMPARE(m_app->questions.wonAsked, 0);
}

QTEST_MAIN(TestLateCharts)
#include "tst_latecharts.moc"
