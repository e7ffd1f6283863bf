// Balances and the money history: which balance controls are enabled after
// each event, and which point each spin adds, on period and comma locales.

#include "charts/moneyseries.h"
#include "bankroll/numericvalue.h"
#include "charts/overlaychart.h"
#include "support/fakes.h"

#include <QAccessible>
#include <QChart>
#include <QLineSeries>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>

using namespace Qt::StringLiterals;
using vq::test::bets;
using vq::test::money;
using vq::test::overlay;
using vq::test::tally;
using vq::test::App;
using vq::test::play;

// Each test runs on the App made in init, driving its form with play() step lists and then reading
// the controls, the game's money record and the money series.
class TestBalances : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void enabledStates_data();
    void enabledStates();
    void moneyPoints_data();
    void moneyPoints();
    void seriesAndAxes();
    void marksShowBalances_data();
    void marksShowBalances();
    void pointsWaitWhileHidden();

private:
    // Every check goes through this accessor, so an App rebuilt during a test is picked up.
    TForm2& form() { return *m_app->form2; }

    // The default locale on entry, put back in cleanup because the tests change the process-wide
    // default.
    QLocale m_system;
    std::unique_ptr<App> m_app;
};

void TestBalances::init() {
    m_system = QLocale();
    QLocale::setDefault(QLocale(u"en_US"_s)); // rows type "0.01"; others set their own
    // The App is made after the locale is set so its fields format in en_US.
    m_app = std::make_unique<App>();
}

void TestBalances::cleanup() {
    m_app.reset();
    QLocale::setDefault(m_system);
}

// Enabled states of StartBalCheckBox, RzNumericEdit1, CurrBalCheckBox and
// RzNumericEdit2, as one string ("1" enabled, "0" disabled).
void TestBalances::enabledStates_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<double>("current"); // value of RzNumericEdit2 afterwards

    // At start both checkboxes and the start field are enabled and the current-balance field is
    // not.
    QTest::newRow("start") << QStringList() << u"1110"_s << 0.0;
    // Unchecking the start option disables everything but its own checkbox, and the current option
    // has no effect until it is checked again.
    QTest::newRow("start option unchecked") << QStringList{u"start"_s} << u"1000"_s << 0.0;
    QTest::newRow("start option checked again, current unchecked")
        << QStringList{u"start"_s, u"start"_s} << u"1111"_s << 0.0;
    QTest::newRow("current option checked") << QStringList{u"current"_s} << u"1111"_s << 0.0;
    QTest::newRow("current option unchecked again")
        << QStringList{u"current"_s, u"current"_s} << u"1110"_s << 0.0;
    QTest::newRow("current option ignored while start option off")
        << QStringList{u"start"_s, u"current"_s} << u"1000"_s << 0.0;
    // Fixing a balance disables the start controls and leaves the current checkbox; 0.01 and a
    // negative leave the controls as at start while 0.02 fixes, so the rows pin where a balance
    // counts.
    QTest::newRow("500 fixed") << QStringList{u"balance:500"_s} << u"0010"_s << 500.0;
    QTest::newRow("0.01 not fixed") << QStringList{u"balance:0.01"_s} << u"1110"_s << 0.0;
    QTest::newRow("0.02 fixed") << QStringList{u"balance:0.02"_s} << u"0010"_s << 0.02;
    QTest::newRow("negative not fixed") << QStringList{u"balance:-500"_s} << u"1110"_s << 0.0;
    // A first spin typed as a pocket disables all four controls; one clicked, or typed after a
    // clicked spin or a fixed balance, does not.
    QTest::newRow("typed first spin locks") << QStringList{u"typed:17"_s} << u"0000"_s << 0.0;
    QTest::newRow("lock keeps the current option's field")
        << QStringList{u"current"_s, u"typed:17"_s} << u"0000"_s << 0.0;
    // A typed value that records no spin does not lock.
    QTest::newRow("typed 40 does not lock") << QStringList{u"typed:40"_s} << u"1110"_s << 0.0;
    QTest::newRow("typed -3 does not lock") << QStringList{u"typed:-3"_s} << u"1110"_s << 0.0;
    QTest::newRow("emptied number field does not lock")
        << QStringList{u"typed:"_s} << u"1110"_s << 0.0;
    QTest::newRow("clicked first spin does not lock") << QStringList{u"spin:5"_s} << u"1110"_s
                                                      << 0.0;
    QTest::newRow("fixing after a clicked spin")
        << QStringList{u"spin:5"_s, u"balance:500"_s} << u"0010"_s << 500.0;
    QTest::newRow("typed spin after a clicked one does not lock")
        << QStringList{u"spin:5"_s, u"typed:17"_s} << u"1110"_s << 0.0;
    QTest::newRow("typed spin after fixing does not lock")
        << QStringList{u"balance:500"_s, u"typed:17"_s} << u"0010"_s << 0.0;
}

void TestBalances::enabledStates() {
    QFETCH(QStringList, steps);
    QFETCH(QString, enabled);
    QFETCH(double, current);
    play(form(), steps);
    // QString::number of a bool gives 1 or 0, so the four states join into a string such as 1110.
    const QString actual = QString::number(form().StartBalCheckBox->isEnabled())
                           + QString::number(form().RzNumericEdit1->isEnabled())
                           + QString::number(form().CurrBalCheckBox->isEnabled())
                           + QString::number(form().RzNumericEdit2->isEnabled());
    QCOMPARE(actual, enabled);
    QCOMPARE(form().RzNumericEdit2->value(), current);
}

// Rows for the money history: each spin adds one point, taken from the fixed balance, a typed
// current balance or the answer to the balance question.
void TestBalances::moneyPoints_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("answers"); // a null string cancels the question
    QTest::addColumn<QList<double>>("points"); // y of turns 1, 2, ...
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("errors");
    const QStringList threeSpins{u"spin:1"_s, u"spin:2"_s, u"spin:3"_s};

    // With the current option off, only the first spin carries the fixed 500; later spins record 0
    // and no question is asked.
    QTest::newRow("500 fixed, current option off")
        << u"en_US"_s << QStringList{u"balance:500"_s} + threeSpins << QStringList()
        << QList<double>{500, 0, 0} << 0 << 0;
    QTest::newRow("500 fixed, current option on")
        << u"en_US"_s << QStringList{u"current"_s, u"balance:500"_s, u"spin:1"_s, u"spin:2"_s}
        << QStringList{u"480"_s} << QList<double>{500, 480} << 1 << 0;
    for (const QString& locale : {u"en_US"_s, u"de_DE"_s}) {
        const QByteArray l = locale.toLatin1();
        const QStringList ask{u"current"_s, u"spin:7"_s};
        // Each locale runs the same rows: an accepted answer, a cancel, an empty answer and
        // letters; the last two record 0 and show one error box.
        QTest::addRow("%s answered 480", l.data())
            << locale << ask << QStringList{u"480"_s} << QList<double>{480} << 1 << 0;
        // Cancel leaves the zero the question was opened with: no error box.
        QTest::addRow("%s cancelled", l.data())
            << locale << ask << QStringList{QString()} << QList<double>{0} << 1 << 0;
        QTest::addRow("%s empty answer", l.data())
            << locale << ask << QStringList{QString(u""_s)} << QList<double>{0} << 1 << 1;
        QTest::addRow("%s letters", l.data())
            << locale << ask << QStringList{u"abc"_s} << QList<double>{0} << 1 << 1;
    }
    // On the comma locale only 12,5 is accepted, and an answer with a group separator is refused
    // on either locale, as in parseBalanceAnswer's rows.
    QTest::newRow("period answer on comma locale")
        << u"de_DE"_s << QStringList{u"current"_s, u"spin:7"_s} << QStringList{u"12.5"_s}
        << QList<double>{0} << 1 << 1;
    QTest::newRow("comma answer on comma locale")
        << u"de_DE"_s << QStringList{u"current"_s, u"spin:7"_s} << QStringList{u"12,5"_s}
        << QList<double>{12.5} << 1 << 0;
    QTest::newRow("thousands in answer refused")
        << u"en_US"_s << QStringList{u"current"_s, u"spin:7"_s} << QStringList{u"1,000"_s}
        << QList<double>{0} << 1 << 1;
    // A refused answer records 0 for its spin, and the question is asked again at the next one.
    QTest::newRow("invalid answer asks again next spin")
        << u"en_US"_s << QStringList{u"current"_s, u"spin:7"_s, u"spin:8"_s}
        << QStringList{u"x"_s, u"300"_s} << QList<double>{0, 300} << 2 << 1;
    // A value typed into the current field serves the next spin without a question; the spin after
    // it asks again.
    QTest::newRow("typed current balance serves one spin")
        << u"en_US"_s << QStringList{u"current"_s, u"cur:250"_s, u"spin:7"_s, u"spin:8"_s}
        << QStringList{u"240"_s} << QList<double>{250, 240} << 1 << 0;
    // Typed spins that lock the controls still bring the question on each spin.
    QTest::newRow("question still comes after the lock")
        << u"en_US"_s << QStringList{u"current"_s, u"typed:17"_s, u"typed:17"_s}
        << QStringList{u"100"_s, u"90"_s} << QList<double>{100, 90} << 2 << 0;
    // After the start option is toggled off and on, a typed current value is used and no question
    // is asked.
    QTest::newRow("field typed after start option rechecked")
        << u"en_US"_s << QStringList{u"start"_s, u"start"_s, u"cur:75"_s, u"spin:3"_s}
        << QStringList() << QList<double>{75} << 0 << 0;
}

void TestBalances::moneyPoints() {
    QFETCH(QString, locale);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, answers);
    QFETCH(QList<double>, points);
    QFETCH(int, asked);
    QFETCH(int, errors);
    QLocale::setDefault(QLocale(locale));
    m_app = std::make_unique<App>(); // fields shown in this locale from the start
    // The fake question hands out these answers in order, one each time it is asked.
    m_app->questions.balanceAnswers = answers;
    play(form(), steps);

    // Every question must open with the locale's zero, 0,00 or 0.00, as its initial text.
    const QString zero = QLocale().decimalPoint() == u"," ? u"0,00"_s : u"0.00"_s;
    QCOMPARE(m_app->questions.balanceAsked, asked);
    for (const QString& initial : std::as_const(m_app->questions.balanceInitials))
        QCOMPARE(initial, zero);
    QCOMPARE(m_app->questions.errorsShown, errors);
    // The game's money record and the series must both hold one entry per point, and point k sits
    // at turn k+1 with the same balance.
    QCOMPARE(qsizetype(m_app->game.moneyCount()), points.size());
    QCOMPARE(money(form())->count(), points.size());
    for (qsizetype k = 0; k < points.size(); ++k) {
        QCOMPARE(m_app->game.moneyAt(std::size_t(k)), points[k]);
        QCOMPARE(money(form())->at(k), QPointF(double(k + 1), points[k]));
    }
    QCOMPARE(form().RzNumericEdit2->value(), 0.0); // every spin ends with the field at 0
}

void TestBalances::seriesAndAxes() {
    QChart* chart = overlay(form())->chart();
    auto* line = money(form())->series();
    QCOMPARE(line->name(), u"money"_s);
    QCOMPARE(line->objectName(), u"Series2"_s);
    QCOMPARE(chart->title(), u"Money history balance"_s);
    QVERIFY(!chart->legend()->isVisible());
    QVERIFY(line->isVisible());
    QCOMPARE(line->count(), 0); // empty at start
    QVERIFY(form().RzPanel1->isHidden());

    // The money axes belong to the money series alone.
    const auto axes = line->attachedAxes();
    QCOMPARE(axes.size(), 2);
    for (QAbstractAxis* axis : axes) {
        QVERIFY(chart->axes().contains(axis));
        QVERIFY(axis->isVisible());
    }
    // Another series on the same chart does not share them.
    auto* other = new QLineSeries;
    // addSeries gives the chart ownership of the extra series, so the test does not delete it.
    chart->addSeries(other);
    QVERIFY(other->attachedAxes().isEmpty());

    // SpeedButton40 hides the money line and both its axes and SpeedButton37 shows them; false
    // comes first so the loop ends with the line shown.
    for (bool active : {false, true}) {
        QTest::mouseClick(active ? form().SpeedButton37 : form().SpeedButton40, Qt::LeftButton);
        QCOMPARE(line->isVisible(), active);
        for (QAbstractAxis* axis : axes)
            QCOMPARE(axis->isVisible(), active);
    }
}

// With the overlay on screen the money line carries value marks: the balance
// as the balance fields show it, in the locale's format; marks that would
// overlap are left out, but the newest point always has its mark and marker.
// Hovering the line tells the turn and balance; screen readers read the marks.
void TestBalances::marksShowBalances_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("marks"); // newest first
    QTest::addColumn<QString>("hovered");   // the tooltip near turn 2
    QTest::newRow("period") << u"en_US"_s
                            << QStringList{u"2,500,000.00"_s, u"(234.50)"_s, u"1,234,567.89"_s}
                            << u"Turn 2: (234.50)"_s;
    QTest::newRow("comma") << u"de_DE"_s
                           << QStringList{u"2.500.000,00"_s, u"(234,50)"_s, u"1.234.567,89"_s}
                           << u"Turn 2: (234,50)"_s;
}

void TestBalances::marksShowBalances() {
    QFETCH(QString, locale);
    QFETCH(QStringList, marks);
    QFETCH(QString, hovered);
    QLocale::setDefault(QLocale(locale));
    form().CompactView1->trigger(); // the full view shows the diagram panel
    form().show();
    QTest::mouseClick(form().SpeedButton37, Qt::LeftButton); // the money history
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    // Marks are laid out in the plot area, so the test waits until the chart has a usable width.
    QTRY_VERIFY(overlay(form())->chart()->plotArea().width() > 100);
    vq::MoneySeries* line = money(form());
    const QLocale l(locale);
    // Balances are typed as the locale writes them minus group separators, e.g. 1234567,89 on
    // de_DE.
    const auto typed = [&l](double v) { return l.toString(v, 'f', 2).remove(l.groupSeparator()); };
    play(form(), {u"current"_s});
    // Three spins with current balances 1234567.89, -234.5 and 2500000, so turn 3 holds the newest
    // mark.
    for (double v : {1234567.89, -234.5, 2500000.0})
        play(form(), {u"cur:"_s + typed(v), u"spin:1"_s});
    QCOMPARE(line->markCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(line->markText(i), marks[i]);
        // Marks run newest first: mark i belongs to turn 3 - i.
        QCOMPARE(line->markedPoint(i).x(), double(3 - i));
    }
    QVERIFY(line->markersShown());
    // Emitting hovered at x 2.3 stands in for the mouse; the tooltip is expected to name turn 2.
    Q_EMIT line->series()->hovered(QPointF(2.3, 0), true);
    QCOMPARE(QToolTip::text(), hovered);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(form().Chart1);
    QCOMPARE(a->childCount(), 3);
    QCOMPARE(a->child(0)->text(QAccessible::Name), u"Turn 3: "_s + marks[0]);

    // A long game with large balances: the newest point keeps its mark, the
    // others are left out where they would overlap, every mark reads its point.
    double balance = 1000000;
    // 400 more spins with large, drifting balances make 403 turns, too many for every mark to fit.
    for (int i = 0; i < 400; ++i) {
        balance += (i % 7) * 1234.56 - 3000;
        play(form(), {u"cur:"_s + typed(balance), u"spin:"_s + QString::number(i % 37)});
    }
    const qsizetype turns = line->count();
    QCOMPARE(turns, 403);
    // With this many points the point markers are off, though the newest mark remains.
    QVERIFY(!line->markersShown());
    QVERIFY(line->markCount() >= 3);
    QCOMPARE(line->markedPoint(0), line->at(turns - 1));
    QCOMPARE(line->markText(0), vq::formatBalance(balance, l));
    for (int i = 0; i < line->markCount(); ++i) {
        const QPointF p = line->markedPoint(i);
        QCOMPARE(line->markText(i), vq::formatBalance(p.y(), l));
        // x is the 1-based turn, so moneyAt takes x - 1.
        QCOMPARE(p.y(), m_app->game.moneyAt(std::size_t(p.x()) - 1));
        // Each mark's box lies wholly left of the newer one before it, so no two kept marks
        // overlap.
        if (i > 0)
            QVERIFY(line->markBox(i).right() < line->markBox(i - 1).left());
    }
    QCOMPARE(a->childCount(), line->markCount());
}

// While the overlay is hidden the spins add no point to the chart itself;
// they go in together when it shows, in turn order.
void TestBalances::pointsWaitWhileHidden() {
    // Shown in the full view, but with the money history not yet chosen.
    form().CompactView1->trigger();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    play(form(), {u"current"_s, u"cur:10"_s, u"spin:1"_s, u"cur:20"_s, u"spin:2"_s});
    auto* line = money(form())->series();
    QCOMPARE(line->count(), 0);
    // The MoneySeries holds both points while its chart series has none.
    QCOMPARE(money(form())->count(), 2);
    // Choosing the money history adds the waiting points in turn order; spins after that go
    // straight onto the line.
    QTest::mouseClick(form().SpeedButton37, Qt::LeftButton);
    QCOMPARE(line->count(), 2);
    QCOMPARE(line->at(1), QPointF(2, 20));
    play(form(), {u"cur:30"_s, u"spin:3"_s});
    QCOMPARE(line->count(), 3);
    // The y axis must take in the points added while hidden, with a margin past 10 and 30.
    auto* y = qobject_cast<QValueAxis*>(money(form())->axisY());
    QVERIFY(y->min() < 10 && y->max() > 30);
}

QTEST_MAIN(TestBalances)
#include "tst_balances.moc"
