// What the player sees of the statistics: the tally charts with their marks
// and legends, the difference labels and extremes, the moves meters, the count
// view on the table and the "Bet" bars.

#include "support/fakes.h"

#include "charts/overlaychart.h"
#include "charts/betchart.h"
#include "tracking/views/meter.h"
#include "tracking/views/speedbutton.h"
#include "charts/tallychart.h"

#include <QAbstractBarSeries>
#include <QAccessible>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QLabel>
#include <QLegend>
#include <QLocale>
#include <QStackedBarSeries>
#include <QTest>
#include <QValueAxis>

using namespace Qt::StringLiterals;
using vq::test::bets;
using vq::test::money;
using vq::test::overlay;
using vq::test::tally;
using vq::test::App;

namespace {
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Black(0x00, 0x00, 0x00);
} // namespace

class TestStatisticsView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_app = std::make_unique<App>(); }
    void cleanup() {
        m_app.reset();
        QLocale::setDefault(QLocale::c());
    }

    void differenceLabels_data();
    void differenceLabels();
    void charts_data();
    void charts();
    void winLossChartFollowsSpins();
    void commaLocaleMarks();
    void chartsMadeMidGame();
    void chartLayout();
    void meterSegments_data();
    void meterSegments();
    void metersHideAndKeepCounting();
    void meterReadAloud();
    void diagramReadAloud();
    void countView();
    void countViewReleasedByGroup();
    void betBars();
    void betBarsFollowTheWheel();
    void hiddenChartsCatchUpOnShow();

private:
    TForm2& form() { return *m_app->form2; }
    void spin(int n) { QTest::mouseClick(form().numberButtons[std::size_t(n)], Qt::LeftButton); }
    void spins(const QList<int>& list) {
        for (int n : list)
            spin(n);
    }
    QString caption(int n) { return form().numberButtons[std::size_t(n)]->text(); }

    std::unique_ptr<App> m_app;
};

// Texts of BRLabel/EOLabel/BSlabel, of the three minimum and the three maximum
// labels, and the labels expected in maroon; all others must be black.
void TestStatisticsView::differenceLabels_data() {
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<QStringList>("differences");
    QTest::addColumn<QStringList>("minimums");
    QTest::addColumn<QStringList>("maximums");
    QTest::addColumn<QStringList>("maroon");
    const QStringList zeros{u"0"_s, u"0"_s, u"0"_s};
    QTest::newRow("start") << QList<int>{}
                           << QStringList{u"Difference"_s, u"Difference"_s, u"Difference"_s}
                           << zeros << zeros << QStringList{};
    QTest::newRow("first spin 0") << QList<int>{0}
                                  << QStringList{u"Diff: 0"_s, u"Diff: 0"_s, u"Diff: 0"_s} << zeros
                                  << zeros << QStringList{};
    QTest::newRow("first spin 7") << QList<int>{7}
                                  << QStringList{u"Diff: 1"_s, u"Diff: 1"_s, u"Diff: -1"_s}
                                  << QStringList{u"0"_s, u"0"_s, u"-1"_s}
                                  << QStringList{u"1"_s, u"1"_s, u"0"_s}
                                  << QStringList{u"BRMax"_s, u"EOMax"_s, u"BSMin"_s};
    QTest::newRow("7 then 8") << QList<int>{7, 8}
                              << QStringList{u"Diff: 0"_s, u"Diff: 0"_s, u"Diff: -2"_s}
                              << QStringList{u"0"_s, u"0"_s, u"-2"_s}
                              << QStringList{u"1"_s, u"1"_s, u"0"_s} << QStringList{u"BSMin"_s};
    QTest::newRow("back to the maximum turns it black")
        << QList<int>{7, 8, 9} << QStringList{u"Diff: 1"_s, u"Diff: 1"_s, u"Diff: -3"_s}
        << QStringList{u"0"_s, u"0"_s, u"-3"_s} << QStringList{u"1"_s, u"1"_s, u"0"_s}
        << QStringList{u"BSMin"_s};
}

void TestStatisticsView::differenceLabels() {
    QFETCH(QList<int>, spins);
    QFETCH(QStringList, differences);
    QFETCH(QStringList, minimums);
    QFETCH(QStringList, maximums);
    QFETCH(QStringList, maroon);
    this->spins(spins);
    const QStringList diffNames{u"BRLabel"_s, u"EOLabel"_s, u"BSlabel"_s};
    const QStringList minNames{u"BRMin"_s, u"EOMin"_s, u"BSMin"_s};
    const QStringList maxNames{u"BRMax"_s, u"EOMax"_s, u"BSMax"_s};
    auto label = [this](const QString& name) { return form().findChild<QLabel*>(name); };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(label(diffNames[i])->text(), differences[i]);
        QCOMPARE(label(minNames[i])->text(), minimums[i]);
        QCOMPARE(label(maxNames[i])->text(), maximums[i]);
        for (const QString& name : {minNames[i], maxNames[i]})
            QCOMPARE(label(name)->palette().color(QPalette::WindowText),
                     maroon.contains(name) ? Maroon : Black);
        // A label takes the width of its text.
        QLabel* d = label(diffNames[i]);
        QCOMPARE(d->width(), d->sizeHint().width());
    }
}

void TestStatisticsView::charts_data() {
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<QString>("chart");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("legend");
    QTest::newRow("start") << QList<int>{} << u"BRChart1"_s << QList<double>{0, 0}
                           << QStringList{u"100 %"_s, u"100 %"_s}
                           << QStringList{u"0 (Black)"_s, u"0 (Red)"_s};
    QTest::newRow("first spin 7") << QList<int>{7} << u"BRChart1"_s << QList<double>{0, 1}
                                  << QStringList{u"0 %"_s, u"100 %"_s}
                                  << QStringList{u"0 (Black)"_s, u"1 (Red)"_s};
    QTest::newRow("7 then 8, halves")
        << QList<int>{7, 8} << u"BSChart"_s << QList<double>{2, 0}
        << QStringList{u"100 %"_s, u"0 %"_s} << QStringList{u"2 (1-18)"_s, u"0 (19-36)"_s};
    QTest::newRow("columns 1, 1, 1")
        << QList<int>{3, 2, 1} << u"ColChart"_s << QList<double>{1, 1, 1}
        << QStringList{u"33.33 %"_s, u"33.33 %"_s, u"33.33 %"_s}
        << QStringList{u"1 (column 1)"_s, u"1 (column 2)"_s, u"1 (column 3)"_s};
    QTest::newRow("columns 2, 1, 0")
        << QList<int>{3, 6, 2} << u"ColChart"_s << QList<double>{2, 1, 0}
        << QStringList{u"66.67 %"_s, u"33.33 %"_s, u"0 %"_s}
        << QStringList{u"2 (column 1)"_s, u"1 (column 2)"_s, u"0 (column 3)"_s};
    QTest::newRow("a zero raises no bar")
        << QList<int>{0, 0} << u"DChart"_s << QList<double>{0, 0, 0}
        << QStringList{u"100 %"_s, u"100 %"_s, u"100 %"_s}
        << QStringList{u"0 (1st 12)"_s, u"0 (2st 12)"_s, u"0 (3st 12)"_s};
    QTest::newRow("win/loss chart stays while the record is off")
        << QList<int>{7, 8} << u"WLChart"_s << QList<double>{0, 0}
        << QStringList{u"100 %"_s, u"100 %"_s} << QStringList{u"0 WIN"_s, u"0 LOOSE"_s};
}

void TestStatisticsView::charts() {
    QFETCH(QList<int>, spins);
    QFETCH(QString, chart);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, legend);
    this->spins(spins);
    auto* c = form().findChild<vq::TallyChart*>(chart);
    QVERIFY(c);
    QCOMPARE(c->barCount(), values.size());
    for (int b = 0; b < c->barCount(); ++b) {
        QCOMPARE(c->barValue(b), values[b]);
        QCOMPARE(c->markText(b), marks[b]);
        QCOMPARE(c->legendText(b), legend[b]);
    }
}

// The win/loss record raises its bars as the spins record wins and losses;
// the chart shows it at once, marks and legend included.
void TestStatisticsView::winLossChartFollowsSpins() {
    m_app->game.setWinLossOption(true);
    for (auto result : {vq::PendingResult::Won, vq::PendingResult::Won, vq::PendingResult::Lost}) {
        m_app->game.decide(result);
        spin(1);
    }
    vq::TallyChart* wl = tally(form().WLChart);
    QCOMPARE(wl->barValue(0), 2.0);
    QCOMPARE(wl->barValue(1), 1.0);
    QCOMPARE(wl->markText(0), u"66.67 %"_s);
    QCOMPARE(wl->markText(1), u"33.33 %"_s);
    QCOMPARE(wl->legendText(0), u"2 WIN"_s);
    QCOMPARE(wl->legendText(1), u"1 LOOSE"_s);
}

void TestStatisticsView::commaLocaleMarks() {
    m_app.reset();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_app = std::make_unique<App>();
    spins({3, 2, 1});
    QCOMPARE(tally(form().ColChart)->markText(0), u"33,33 %"_s);
    QCOMPARE(tally(form().BRChart1)->markText(1), u"66,67 %"_s);
}

// A window made in the middle of a game shows the whole game.
void TestStatisticsView::chartsMadeMidGame() {
    vq::test::TestProgram program;
    vq::test::FakeQuestions questions;
    for (int n : {7, 8, 17, 0, 36})
        program.game.spin(vq::SpinInput{.number = n, .typedStartBalance = {}}, questions);
    vq::test::LinkedCharts charts;
    TForm2 late(program.program, questions, charts);
    QCOMPARE(tally(late.BRChart1)->barValue(0), 2.0);
    QCOMPARE(tally(late.BRChart1)->barValue(1), 2.0);
    QCOMPARE(tally(late.BRChart1)->markText(0), u"50 %"_s);
    QCOMPARE(tally(late.BSChart)->legendText(0), u"3 (1-18)"_s);
    QCOMPARE(late.differenceLabels[2]->text(), u"Diff: -2"_s);
    QCOMPARE(late.minLabels[2]->text(), u"-3"_s);
    QCOMPARE(late.maxLabels[0]->text(), u"1"_s);
    QCOMPARE(late.meters[std::size_t(vq::MeterId::Col3)]->value(), 3);
    QCOMPARE(bets(late)->barHeight(17), 1.0);
}

void TestStatisticsView::chartLayout() {
    form().CompactView1->trigger(); // the full view shows the charts
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    spins({7, 9, 8, 3, 2, 1, 3});
    for (QWidget* w : form().charts()) {
        vq::TallyChart* c = tally(w);
        QCOMPARE(c->accessibleName(), c->title());
        QCOMPARE(c->chart()->title(), QString()); // the title stands at its own point
        // Bar 0 on top, the others below in index order, each in its colour.
        const QImage img = c->grab().toImage();
        for (int b = 0; b < c->barCount(); ++b) {
            if (b > 0)
                QVERIFY(c->markPosition(b - 1).y() < c->markPosition(b).y());
            if (c->barValue(b) == 0)
                continue;
            const QPointF end = c->markPosition(b);
            const QPoint inside = QPointF((c->plotRect().left() + end.x()) / 2, end.y()).toPoint() +
                                  QPoint(c->frameWidth(), c->frameWidth());
            QCOMPARE(img.pixelColor(inside), c->barColour(b));
        }
    }
    // A longer tally is a longer bar.
    QVERIFY(tally(form().BRChart1)->markPosition(1).x() > tally(form().BRChart1)->markPosition(0).x());
    QCOMPARE(tally(form().BRChart1)->barLabel(1), u"(Red)"_s);
    QCOMPARE(tally(form().BRChart1)->barColour(1), QColor(0xC1, 0x00, 0x00));
    QCOMPARE(tally(form().DChart)->barLabel(1), u"(2st 12)"_s);
    QCOMPARE(tally(form().WLChart)->title(), u"Win and Loose"_s);
}

void TestStatisticsView::meterSegments_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("segmentWidth");
    QTest::newRow("51 wide at 3") << 51 << 3 << 4;
    QTest::newRow("61 wide at 4") << 61 << 4 << 5;
    QTest::newRow("61 wide at 7") << 61 << 7 << 5;
    QTest::newRow("51 wide at 10") << 51 << 10 << 4;
    QTest::newRow("61 wide at 0") << 61 << 0 << 5;
}

// Ten segments from one pixel in, one pixel apart, six pixels high between a
// black row above and below; the first `value` lit green, yellow, then red.
void TestStatisticsView::meterSegments() {
    QFETCH(int, width);
    QFETCH(int, value);
    QFETCH(int, segmentWidth);
    vq::Meter meter;
    meter.resize(width, 8);
    meter.setValue(value);
    const QImage img = meter.grab().toImage();
    const QColor green(0x00, 0x80, 0x00), yellow(0xFF, 0xFF, 0x00), red(0xFF, 0x00, 0x00);
    for (int i = 0; i < 10; ++i) {
        const QColor lit = i < 3 ? green : i < 6 ? yellow : red;
        const QColor expected = i < value ? lit : Black;
        const int left = 1 + i * (segmentWidth + 1);
        for (int x = left; x < left + segmentWidth; ++x) {
            QCOMPARE(img.pixelColor(x, 1), expected);
            QCOMPARE(img.pixelColor(x, 6), expected);
            QCOMPARE(img.pixelColor(x, 0), Black);
            QCOMPARE(img.pixelColor(x, 7), Black);
        }
        QCOMPARE(img.pixelColor(left - 1, 3), Black); // the gap before it
    }
    QCOMPARE(img.pixelColor(width - 1, 3), Black);
}

// Assistive tools read a meter's value, as it is now.
void TestStatisticsView::meterReadAloud() {
    vq::Meter meter;
    meter.setValue(4);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&meter);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::ProgressBar);
    QCOMPARE(a->text(QAccessible::Description), u"4"_s);
    meter.setValue(12);
    QCOMPARE(a->valueInterface()->currentValue().toInt(), 10);
    QCOMPARE(a->valueInterface()->maximumValue().toInt(), 10);
}

// Every text of the diagram panel reaches a screen reader as an object named by
// that text, where it is shown: the difference labels and extremes with their
// captions, each bar of a tally chart with its label, tally and mark, and the
// "Bet" bars while the overlay shows them.
void TestStatisticsView::diagramReadAloud() {
    form().CompactView1->trigger(); // the full view
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    spins({7, 8});
    auto names = [](QAccessibleInterface* a) {
        QStringList list;
        for (int i = 0; i < a->childCount(); ++i)
            list << a->child(i)->text(QAccessible::Name);
        return list;
    };
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(form().DiagPanel);
    const QStringList onPanel = names(panel);
    for (const QString& text : {u"Diff: 0"_s, u"Diff: -2"_s, u"Min:"_s, u"Max:"_s, u"-2"_s, u"1"_s})
        QVERIFY2(onPanel.contains(text), qPrintable(onPanel.join(u" | "_s)));
    QCOMPARE(onPanel.count(u"Diff: 0"_s), 2);
    QCOMPARE(onPanel.count(u"Min:"_s), 3);
    QCOMPARE(onPanel.count(u"Max:"_s), 3);
    // The label stands over its chart, where the chart draws it.
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface* c = panel->child(i);
        if (c->text(QAccessible::Name) == u"Diff: -2") {
            const QRect chart(tally(form().BSChart)->mapToGlobal(QPoint()), tally(form().BSChart)->size());
            QVERIFY(chart.contains(c->rect()));
            QCOMPARE(c->rect().topLeft(), chart.topLeft() + QPoint(208, 51));
        }
    }

    struct Expected {
        vq::TallyChart* chart;
        QStringList bars;
    };
    const Expected expected[] = {
        {tally(form().BRChart1), {u"(Black) 1 50 %"_s, u"(Red) 1 50 %"_s}},
        {tally(form().BSChart), {u"(1-18) 2 100 %"_s, u"(19-36) 0 0 %"_s}},
        {tally(form().ColChart),
         {u"(column 1) 0 0 %"_s, u"(column 2) 1 50 %"_s, u"(column 3) 1 50 %"_s}},
        {tally(form().WLChart), {u"WIN 0 100 %"_s, u"LOOSE 0 100 %"_s}},
    };
    for (const Expected& e : expected) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(e.chart);
        QCOMPARE(a->text(QAccessible::Name), e.chart->title());
        QCOMPARE(names(a), e.bars);
        const QRect chart(e.chart->mapToGlobal(QPoint()), e.chart->size());
        QRect previous;
        for (int i = 0; i < a->childCount(); ++i) {
            QAccessibleInterface* bar = a->child(i);
            QCOMPARE(bar->parent(), a);
            QCOMPARE(a->indexOfChild(bar), i);
            QVERIFY(chart.contains(bar->rect()));
            QVERIFY(bar->rect().top() >= previous.bottom()); // bar 0 on top
            previous = bar->rect();
        }
    }

    // The "Bet" bars are read while the overlay shows them.
    QAccessibleInterface* overlay = QAccessible::queryAccessibleInterface(form().Chart1);
    QTest::mouseClick(form().SpeedButton40, Qt::LeftButton); // "Turns info"
    const QStringList bars = names(overlay);
    QCOMPARE(bars.size(), 37);
    QCOMPARE(bars[7], u"7 1"_s);
    QCOMPARE(bars[17], u"17 0"_s);
}

void TestStatisticsView::metersHideAndKeepCounting() {
    QTest::mouseClick(form().RzCheckBox3, Qt::LeftButton);
    for (vq::Meter* m : form().meters)
        QVERIFY(m->isHidden());
    spins({17, 5});
    QTest::mouseClick(form().RzCheckBox3, Qt::LeftButton);
    // 5: red, odd, 1-18, column 2, first dozen.
    const QList<int> expected{2, 0, 2, 0, 1, 2, 0, 0, 1, 2, 2, 0}; // in vq::MeterId order
    for (int i = 0; i < vq::MeterCount; ++i) {
        QVERIFY(!form().meters[std::size_t(i)]->isHidden());
        QCOMPARE(form().meters[std::size_t(i)]->value(), expected[i]);
        QCOMPARE(form().meters[std::size_t(i)]->value(), m_app->game.meter(vq::MeterId(i)));
    }
}

void TestStatisticsView::countView() {
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    for (int n = 0; n <= 36; ++n)
        QCOMPARE(caption(n), u"0"_s);
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    for (int n = 0; n <= 36; ++n)
        QCOMPARE(caption(n), QString::number(n));

    spins({17, 17});
    QCOMPARE(caption(17), u"17"_s);
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    QCOMPARE(caption(17), u"2"_s);
    QCOMPARE(caption(16), u"0"_s);
    spin(17);
    QCOMPARE(caption(17), u"3"_s);                // at once, in the count view
    form().ButtonBet(5, form().numberButtons[5]); // as a typed spin does
    QCOMPARE(caption(5), u"1"_s);
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    QCOMPARE(caption(17), u"17"_s);
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    QCOMPARE(caption(17), u"3"_s);
}

// Another toggle of the group releases "Turns hisory" without its handler; the
// numbers come back at once and later spins never freeze counts on the table.
void TestStatisticsView::countViewReleasedByGroup() {
    spin(17);
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    QCOMPARE(caption(17), u"1"_s);
    QTest::mouseClick(form().SpeedButton40, Qt::LeftButton);
    QVERIFY(!form().SpeedButton38->isChecked());
    for (int n = 0; n <= 36; ++n)
        QCOMPARE(caption(n), QString::number(n));
    spin(17);
    QCOMPARE(caption(17), u"17"_s);
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    QCOMPARE(caption(17), u"2"_s);
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    QCOMPARE(caption(17), u"17"_s);
}

void TestStatisticsView::betBars() {
    vq::BetChart* bet = bets(form());
    QChart* chart = overlay(form())->chart();
    QCOMPARE(chart->title(), u"Money history balance"_s);
    QVERIFY(!chart->legend()->isVisible());
    QVERIFY(chart->series().contains(static_cast<QAbstractSeries*>(bet->series())));
    QCOMPARE(bet->series()->name(), u"Bet"_s);
    // Inactive at start, its own axes with it.
    QVERIFY(!bet->isActive());
    QVERIFY(!bet->axisX()->isVisible());
    QVERIFY(!bet->axisY()->isVisible());
    QVERIFY(!bet->markVisible(17));
    QCOMPARE(bet->series()->attachedAxes().size(), 2);

    spins({17, 17, 17, 0}); // rising also while hidden
    QCOMPARE(bet->barHeight(17), 3.0);
    QCOMPARE(bet->barHeight(0), 1.0);
    QCOMPARE(bet->barHeight(16), 0.0);
    QCOMPARE(bet->axisX()->categories().size(), 37);
    QVERIFY(bet->axisY()->max() > 3);

    QTest::mouseClick(form().SpeedButton40, Qt::LeftButton); // "Turns info"
    QVERIFY(bet->isActive());
    QVERIFY(bet->axisX()->isVisible());
    QVERIFY(bet->axisY()->isVisible());
    QVERIFY(bet->markVisible(17));
    QCOMPARE(bet->markText(17), u"17"_s); // the number, not the count
    QCOMPARE(bet->barColour(0), QColor(0x80, 0x80, 0x80));
    QCOMPARE(bet->barColour(34), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(bet->barColour(17), QColor(0x00, 0x00, 0x00));
    QTest::mouseClick(form().SpeedButton37, Qt::LeftButton); // "Money history balance"
    QVERIFY(!bet->isActive());
    QVERIFY(!bet->axisY()->isVisible());
}

// A bar for each pocket of the game's wheel, 00 grey like 0 and with its
// own count; the bars follow a game replaced by one on another wheel.
void TestStatisticsView::betBarsFollowTheWheel() {
    vq::BetChart* bet = bets(form());
    QTest::mouseClick(form().SpeedButton40, Qt::LeftButton); // "Turns info"
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    spins({17, 0});
    vq::Game doubleZero{vq::Wheel(vq::WheelKind::DoubleZero)};
    m_app->game.replaceWith(std::move(doubleZero));
    QCOMPARE(bet->axisX()->categories().size(), 38);
    QCOMPARE(bet->axisX()->categories().last(), u"00"_s);
    QCOMPARE(bet->itemCount(), 38);
    QCOMPARE(bet->barHeight(17), 0.0);
    spins({17, 0});
    QTest::mouseClick(form().numberButton(vq::Wheel::DoubleZero), Qt::LeftButton);
    QTest::mouseClick(form().numberButton(vq::Wheel::DoubleZero), Qt::LeftButton);
    QCOMPARE(bet->barHeight(vq::Wheel::DoubleZero), 2.0);
    QCOMPARE(bet->barHeight(0), 1.0);
    QCOMPARE(bet->barColour(vq::Wheel::DoubleZero), bet->barColour(0));
    QCOMPARE(bet->markText(vq::Wheel::DoubleZero), u"00"_s);
    QVERIFY(bet->markVisible(vq::Wheel::DoubleZero));
    QCOMPARE(bet->itemText(vq::Wheel::DoubleZero), u"00 2"_s);
    m_app->game.replaceWith(vq::Game());
    QCOMPARE(bet->axisX()->categories().size(), 37);
    QCOMPARE(bet->itemCount(), 37);
    QCOMPARE(bet->barHeight(0), 0.0);
    for (QBarSet* set : bet->series()->barSets())
        QCOMPARE(set->count(), 37);
}

// Charts off screen skip the work of their bars; shown again, the bars
// themselves (not only what the chart reports) stand at the whole game.
void TestStatisticsView::hiddenChartsCatchUpOnShow() {
    TForm2& f = form();
    f.CompactView1->trigger(); // the full view: the tally charts
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QTest::mouseClick(f.SpeedButton40, Qt::LeftButton); // "Turns info": the Bet bars
    f.hide();
    spins({7, 8, 17, 17});
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));

    // Black and Red: bar 0 is Black, drawn in the top category.
    const auto* colours = qobject_cast<QAbstractBarSeries*>(tally(f.BRChart1)->chart()->series().constFirst());
    QVERIFY(colours);
    QCOMPARE(colours->barSets().at(0)->at(1), 3.0);
    QCOMPARE(colours->barSets().at(1)->at(0), 1.0);

    const QList<QBarSet*> bet = bets(f)->series()->barSets(); // red, black, zero
    QCOMPARE(bet.at(0)->at(7), 1.0);
    QCOMPARE(bet.at(1)->at(17), 2.0);
    QCOMPARE(bet.at(1)->at(8), 1.0);

    // Spins on screen go straight to the bars.
    spin(17);
    QCOMPARE(colours->barSets().at(0)->at(1), 4.0);
    QCOMPARE(bet.at(1)->at(17), 3.0);
}

QTEST_MAIN(TestStatisticsView)
#include "tst_statisticsview.moc"
