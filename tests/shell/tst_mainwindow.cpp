/*
 * Drives the main window through its widgets and checks what they show against the game held by
 * the App. Before each test init builds a new App and cleanup drops it, so every test starts from
 * the window's start state and no state passes between tests. The tests cover the start state,
 * exact geometry of the table controls, named children and menu order, tab order, whether captions
 * fit, how number clicks record spins and keep one button pressed, the bottom toggle group,
 * accessible names, and how the zero cell follows a game replaced with one on another wheel. Tests
 * that tab, click or grab pixels first show the window and wait until it is exposed or active.
 */
#include "support/fakes.h"

#include "bankroll/views/numericedit.h"
#include "tracking/views/meter.h"
#include "tracking/views/speedbutton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using vq::test::App;

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test gets its own App; cleanup resets the pointer so the windows are destroyed before
    // the next init builds new ones.
    void init() { m_app = std::make_unique<App>(); }
    void cleanup() { m_app.reset(); }

    void startState();
    void tableLayout_data();
    void tableLayout();
    void namedControlsExist();
    void bottomPanelStart();
    void tabOrder();
    void captionsReadWhole();
    void clickRecordsSpin();
    void numberGroupKeepsOnePressed();
    void typedSpinLeavesPressedButton();
    void toggleGroupReleasesSilently();
    void downToggleGoesUpOnClick();
    void accessibleNames();
    void zeroCell_data();
    void zeroCell();
    void doubleZeroRecordsFromTheTable();
    void singleZeroTableAsBefore();
    void doubleZeroScreenshot();

private:
    // Dereferences the current App's form2, so this is valid only between init and cleanup.
    TForm2& form() { return *m_app->form2; }
    // Looks a child up by object name; a missing name ends the whole run through qFatal rather
    // than failing one test, so callers never dereference a null pointer.
    template <typename T> T* child(const QString& name) {
        auto* w = form().findChild<T*>(name);
        if (!w)
            qFatal("no child %s", qPrintable(name));
        return w;
    }
    // Clicks entry n of numberButtons; the tests read that index as the number itself, e.g.
    // click(17) puts "17" into RzLabel14.
    void click(int n) { QTest::mouseClick(form().numberButtons[std::size_t(n)], Qt::LeftButton); }

    std::unique_ptr<App> m_app;
};

void TestMainWindow::startState() {
    QCOMPARE(form().windowTitle(), u"Velquard v2.40"_s);
    QVERIFY(form().CompactView1->isChecked());
    QVERIFY(form().DiagPanel->isHidden());
    QVERIFY(form().RzPanel1->isHidden());
    QVERIFY(m_app->form3->isHidden());
    QCOMPARE(m_app->form3->windowTitle(), u"Diagramm info"_s);
    QCOMPARE(child<QLabel>(u"RzLabel14"_s)->text(), u"0"_s);
    QCOMPARE(child<QLabel>(u"CurrTurnLabel"_s)->text(), u"Current turn: 0"_s);
    QCOMPARE(child<QLabel>(u"RzLabel13"_s)->text(), u"Calculating time..."_s);
    for (auto* b : form().numberButtons)
        QVERIFY(!b->isChecked());
    for (auto* m : form().meters)
        QCOMPARE(m->value(), 0);
    // The one-second timer already runs at start, before any spin.
    QVERIFY(form().Timer1->isActive());
    QCOMPARE(form().Timer1->interval(), 1000);
    // The window opens at a fixed place with a fixed width.
    QCOMPARE(form().pos(), QPoint(325, 53));
    QCOMPARE(form().width(), 665);
}

void TestMainWindow::tableLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // Rectangles are in the parent's coordinates. The zero button is 82 high, spanning the number
    // rows that are 34 or 35 high; 3 sits in the top row at y 16 and 1 in the bottom row at y 101.
    QTest::newRow("zero") << u"SpeedButton0"_s << QRect(9, 14, 48, 82);
    QTest::newRow("1 bottom, taller") << u"SpeedButton1"_s << QRect(66, 101, 37, 35);
    QTest::newRow("3 top") << u"SpeedButton3"_s << QRect(67, 16, 37, 34);
    QTest::newRow("17 middle") << u"SpeedButton17"_s << QRect(284, 59, 37, 34);
    QTest::newRow("30 column 9 wider") << u"SpeedButton30"_s << QRect(458, 15, 38, 35);
    QTest::newRow("36") << u"SpeedButton36"_s << QRect(544, 15, 37, 35);
    // Each shape is numbered one above its button: Shape37 starts at the same point (544, 15) as
    // SpeedButton36 but is 34 high against the button's 35.
    QTest::newRow("shape of 34") << u"Shape35"_s << QRect(546, 101, 37, 34);
    QTest::newRow("shape of 36") << u"Shape37"_s << QRect(544, 15, 37, 34);
    QTest::newRow("backdrop") << u"Shape1"_s << QRect(5, 9, 585, 134);
    QTest::newRow("Red caption") << u"RzLabel9"_s << QRect(590, 146, 61, 27);
    QTest::newRow("Evenmeter one up") << u"Evenmeter"_s << QRect(5, 145, 51, 8);
    QTest::newRow("D2meter") << u"D2meter"_s << QRect(244, 146, 61, 8);
    QTest::newRow("number display") << u"RzLabel14"_s << QRect(10, 104, 46, 33);
    QTest::newRow("BRChart1") << u"BRChart1"_s << QRect(359, 10, 292, 103);
    QTest::newRow("WLChart") << u"WLChart"_s << QRect(10, 227, 343, 103);
    QTest::newRow("overlay") << u"RzPanel1"_s << QRect(1, 0, 659, 337);
    QTest::newRow("number field") << u"RzNumericEdit3"_s << QRect(585, 64, 65, 21);
    QTest::newRow("LOOSE") << u"RzButton2"_s << QRect(378, 39, 70, 35);
}

void TestMainWindow::tableLayout() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    // geometry() is relative to the parent widget, not to the window, so the rows above hold
    // parent coordinates.
    QCOMPARE(child<QWidget>(name)->geometry(), rect);
}

void TestMainWindow::namedControlsExist() {
    QStringList names{u"RzPanel5"_s, u"RzPanel3"_s, u"DiagPanel"_s, u"RzPanel2"_s,
                      u"Chart1"_s, u"ColChart"_s, u"DChart"_s, u"EOChart"_s, u"BSChart"_s,
                      u"BRLabel"_s, u"EOLabel"_s, u"BSlabel"_s, u"BRMin"_s, u"BRMax"_s,
                      u"EOMin"_s, u"EOMax"_s, u"BSMin"_s, u"BSMax"_s, u"RzBorder11"_s,
                      u"RzBorder8"_s, u"Label1"_s, u"Label2"_s, u"Label3"_s};
    for (int i = 1; i <= 12; ++i)
        names << u"RzLabel"_s + QString::number(i);
    for (int i : {1, 2, 3, 4, 5, 6, 7, 9, 10})
        names << u"RzBorder"_s + QString::number(i);
    for (int i = 2; i <= 37; ++i)
        names << u"Shape"_s + QString::number(i);
    for (const QString& n : {u"col1meter"_s, u"col2meter"_s, u"col3meter"_s, u"Redmeter"_s,
                             u"blackmeter"_s, u"Biggermeter"_s, u"Smallermeter"_s, u"D1meter"_s,
                             u"D2meter"_s, u"D3meter"_s, u"Evenmeter"_s, u"Oddmeter"_s})
        QVERIFY2(form().findChild<vq::Meter*>(n), qPrintable(n));
    for (const QString& n : names)
        QVERIFY2(form().findChild<QWidget*>(n), qPrintable(n));
    // Exactly twelve meters exist, so the twelve names checked above are all of them.
    QCOMPARE(form().findChildren<vq::Meter*>().size(), 12);

    // The menu's own items keep their texts and order, "Close" last; the
    // program's further items stand between them (tst_undospin).
    const auto actions = form().PopupMenu1->actions();
    const QStringList menuNames{u"CompactView1"_s, u"N1"_s, u"ShowHidemapspanel1"_s,
                                u"ShowHideDiagramPanel1"_s, u"N2"_s, u"Close1"_s};
    // Only the menu's own items are collected, separators as "-", so any items the program inserts
    // between them are left out of the order check.
    QStringList own;
    for (QAction* a : actions)
        if (menuNames.contains(a->objectName()))
            own << (a->isSeparator() ? u"-"_s : a->text());
    QCOMPARE(own, (QStringList{u"Compact/Full View"_s, u"-"_s, u"Show/Hide maps panel"_s,
                               u"Show/Hide Diagram Panel"_s, u"-"_s, u"Close"_s}));
    // The size guard keeps the index in range; N2 must be second to last, right before Close1.
    QCOMPARE(actions.size() >= 2 ? actions[actions.size() - 2]->objectName() : QString(), u"N2"_s);
    QCOMPARE(actions.constLast(), form().Close1);
    QCOMPARE(actions.constFirst(), form().CompactView1);
}

void TestMainWindow::bottomPanelStart() {
    QCOMPARE(form().SpeedButton38->text(), u"Turns hisory"_s);
    QCOMPARE(form().SpeedButton37->text(), u"Money history balance"_s);
    QCOMPARE(form().SpeedButton39->text(), u"Diagramm info"_s);
    QCOMPARE(form().SpeedButton40->text(), u"Turns info"_s);
    QVERIFY(form().RzCheckBox3->isChecked());
    // Both buttons and RzNumericEdit2 start disabled; tabOrder enables them by checking WLCheckbox
    // and CurrBalCheckBox.
    QVERIFY(!form().RzButton1->isEnabled());
    QVERIFY(!form().RzButton2->isEnabled());
    QVERIFY(!form().WLCheckbox->isChecked());
    QVERIFY(form().StartBalCheckBox->isChecked());
    QVERIFY(!form().CurrBalCheckBox->isChecked());
    QVERIFY(form().RzNumericEdit1->isEnabled());
    QVERIFY(!form().RzNumericEdit2->isEnabled());
    QCOMPARE(form().Label4->text(), u"0"_s);
    QCOMPARE(form().Label5->text(), u"0"_s);
    QCOMPARE(form().RzNumericEdit1->text(), u"0.00"_s);
    QCOMPARE(form().RzNumericEdit3->text(), u"0"_s);
}

// The tab stops are exactly the nine inputs of the bottom panel, in their
// order, in either view: nothing else of the window (charts, frames, labels,
// table buttons, title bar) takes the focus by Tab.
void TestMainWindow::tabOrder() {
    const QList<QWidget*> expected{
        form().RzCheckBox3,    form().RzNumericEdit1,   form().RzButton1,
        form().RzButton2,      form().RzNumericEdit2,   form().RzNumericEdit3,
        form().StartBalCheckBox, form().CurrBalCheckBox, form().WLCheckbox};
    // Walks the circular focus chain from RzCheckBox3 back to itself, keeping widgets whose policy
    // includes Tab and whose top-level window is this form. The check ignores enabled state, so
    // the order is tested even while some inputs are disabled.
    auto tabStops = [this] {
        QList<QWidget*> stops;
        QWidget* w = form().RzCheckBox3;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->window() == &form())
                stops << w;
            w = w->nextInFocusChain();
        } while (w != form().RzCheckBox3);
        return stops;
    };
    QCOMPARE(tabStops(), expected);
    // Repeated in the full view, to prove that the charts and panels shown there add no tab stops.
    form().CompactView1->trigger(); // the full view, charts and all
    QCOMPARE(tabStops(), expected);

    // Tab itself, with every input enabled.
    form().show();
    QApplication::setActiveWindow(&form());
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    // Checking these two boxes enables the inputs that start disabled, so real Tab presses can
    // reach all nine.
    QTest::mouseClick(form().WLCheckbox, Qt::LeftButton);
    QTest::mouseClick(form().CurrBalCheckBox, Qt::LeftButton);
    form().RzCheckBox3->setFocus(Qt::TabFocusReason);
    // i runs from 1 to the list size so the last Tab wraps around: with nine stops, i = 9 expects
    // expected[0], RzCheckBox3 again.
    for (qsizetype i = 1; i <= expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected[i % expected.size()]);
    }
}

// Every caption of the window reads whole in the fonts at hand.
void TestMainWindow::captionsReadWhole() {
    form().CompactView1->trigger(); // the full view
    const auto widgets = form().findChildren<QWidget*>();
    int seen = 0;
    for (QWidget* w : widgets) {
        QString text;
        int needed = 0;
        // A label needs its text advance plus its frame and margins, taken as widget width minus
        // contents width; word-wrapped labels are skipped because their text may break across
        // lines.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap()) {
            text = l->text();
            needed = l->fontMetrics().horizontalAdvance(text);
            needed += l->width() - l->contentsRect().width();
        } else if (auto* b = qobject_cast<vq::SpeedButton*>(w)) {
            text = b->text();
            // Buttons get a fixed slack over the text advance, 4 pixels for SpeedButton and 8 for
            // QPushButton. The first matching cast wins, so QAbstractButton, which a QPushButton
            // also is, comes last.
            needed = b->fontMetrics().horizontalAdvance(text) + 4;
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = b->text();
            needed = b->fontMetrics().horizontalAdvance(text) + 8;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text(); // a check box: its box, the gap and the text
            needed = b->sizeHint().width();
        }
        // Widgets without text, or of none of these classes, are skipped and not counted.
        if (text.isEmpty())
            continue;
        ++seen;
        QVERIFY2(needed <= w->width(), qPrintable(u"%1 \"%2\": %3 px of %4"_s.arg(
                                           w->objectName(), text).arg(needed).arg(w->width())));
    }
    // At least 61 captions must have been measured, so the test cannot pass by finding none.
    QVERIFY(seen > 60);
    // It grew to fit, and kept its place.
    QCOMPARE(form().RzCheckBox3->pos(), QPoint(104, 42));
}

void TestMainWindow::clickRecordsSpin() {
    // One click sets the display, the number field and the turn label; clicking 17 again counts as
    // a second spin, giving turn 2 and hits(17) of 2.
    click(17);
    QCOMPARE(form().RzLabel14->text(), u"17"_s);
    QCOMPARE(form().RzNumericEdit3->text(), u"17"_s);
    QCOMPARE(form().CurrTurnLabel->text(), u"Current Turn: 1"_s);
    click(17);
    QCOMPARE(form().CurrTurnLabel->text(), u"Current Turn: 2"_s);
    QCOMPARE(m_app->game.currentTurn(), 2);
    QCOMPARE(m_app->game.hits(17), 2);
}

void TestMainWindow::numberGroupKeepsOnePressed() {
    click(17);
    click(17);
    // A second click on the pressed number leaves it pressed, unlike the bottom toggles in
    // downToggleGoesUpOnClick.
    QVERIFY(form().numberButtons[17]->isChecked());
    click(5);
    QVERIFY(form().numberButtons[5]->isChecked());
    QVERIFY(!form().numberButtons[17]->isChecked());
    int down = 0;
    for (auto* b : form().numberButtons)
        down += b->isChecked();
    // Counts pressed buttons to prove that exactly one stays down after the change from 17 to 5.
    QCOMPARE(down, 1);
}

void TestMainWindow::typedSpinLeavesPressedButton() {
    click(17);
    // Calls ButtonBet directly as a typed spin does: 5 reaches the display, but the pressed button
    // stays 17 and 5 is not pressed.
    form().ButtonBet(5, form().numberButtons[5]);
    QVERIFY(form().numberButtons[17]->isChecked());
    QVERIFY(!form().numberButtons[5]->isChecked());
    QCOMPARE(form().RzLabel14->text(), u"5"_s);
}

// Pressing one toggle releases the other without running the other's handler.
void TestMainWindow::toggleGroupReleasesSilently() {
    // The spies count clicked signals; one each shows that releasing 38 when 40 is pressed does
    // not emit 38's clicked.
    QSignalSpy clicked38(form().SpeedButton38, &QAbstractButton::clicked);
    QSignalSpy clicked40(form().SpeedButton40, &QAbstractButton::clicked);
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    QVERIFY(form().SpeedButton38->isChecked());
    QTest::mouseClick(form().SpeedButton40, Qt::LeftButton);
    QVERIFY(form().SpeedButton40->isChecked());
    QVERIFY(!form().SpeedButton38->isChecked());
    QCOMPARE(clicked38.size(), 1);
    QCOMPARE(clicked40.size(), 1);
    // The number buttons are a group of their own.
    QVERIFY(!form().numberButtons[0]->isChecked());
}

void TestMainWindow::downToggleGoesUpOnClick() {
    // A pressed bottom toggle goes up again on a second click.
    QTest::mouseClick(form().SpeedButton37, Qt::LeftButton);
    QVERIFY(form().SpeedButton37->isChecked());
    QTest::mouseClick(form().SpeedButton37, Qt::LeftButton);
    QVERIFY(!form().SpeedButton37->isChecked());
}

void TestMainWindow::accessibleNames() {
    // Buttons, labels and actions are read by their text; painted controls and
    // fields carry a name of their own.
    for (auto* m : form().meters)
        QVERIFY(!m->accessibleName().isEmpty());
    // The three numeric fields each carry a name of their own.
    for (auto* e : {form().RzNumericEdit1, form().RzNumericEdit2, form().RzNumericEdit3})
        QVERIFY(!e->accessibleName().isEmpty());
    QCOMPARE(form().WLCheckbox->accessibleName(), u"Win and loss record"_s);
}

// The zero cell holds the wheel's zeros, top first as the table heads
// them, and follows the game when it is replaced by one on another wheel.
void TestMainWindow::zeroCell_data() {
    QTest::addColumn<vq::WheelKind>("kind");
    QTest::addColumn<QRect>("zero");
    QTest::addColumn<QRect>("doubleZero"); // empty: not shown
    // The single-zero cell keeps the full 82-pixel height. With double zero it splits into two
    // halves 40 high: 00 at y 14 and 0 at y 56, and 56 + 40 = 96 matches the single cell's bottom,
    // 14 + 82.
    QTest::newRow("single zero") << vq::WheelKind::SingleZero << QRect(9, 14, 48, 82) << QRect();
    QTest::newRow("double zero: 00 above 0")
        << vq::WheelKind::DoubleZero << QRect(9, 56, 48, 40) << QRect(9, 14, 48, 40);
}

void TestMainWindow::zeroCell() {
    QFETCH(vq::WheelKind, kind);
    QFETCH(QRect, zero);
    QFETCH(QRect, doubleZero);
    // The game goes first to the other wheel and then to the one under test, so each row tests a
    // change in one direction, e.g. single zero after double must hide 00 again and restore 0's
    // full height.
    const vq::WheelKind other =
        kind == vq::WheelKind::SingleZero ? vq::WheelKind::DoubleZero : vq::WheelKind::SingleZero;
    form().show();
    // From the other wheel, so the window has to follow the replacement.
    m_app->game.replaceWith(vq::Game(vq::Wheel(other)));
    m_app->game.replaceWith(vq::Game(vq::Wheel(kind)));
    // numberButton(0) is the same object as numberButtons[0], kept across replacements.
    QCOMPARE(form().numberButton(0), form().numberButtons[0]);
    QCOMPARE(form().numberButton(0)->geometry(), zero);
    vq::SpeedButton* b00 = child<vq::SpeedButton>(u"numberButton00"_s);
    // The 00 button is found by its object name and returned by numberButton for
    // Wheel::DoubleZero.
    QCOMPARE(form().numberButton(vq::Wheel::DoubleZero), b00);
    QCOMPARE(b00->isVisible(), !doubleZero.isEmpty());
    if (!doubleZero.isEmpty()) {
        QCOMPARE(b00->geometry(), doubleZero);
        // Read and pressed as 0 is.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b00);
        QAccessibleInterface* a0 = QAccessible::queryAccessibleInterface(form().numberButtons[0]);
        QCOMPARE(a->text(QAccessible::Name), u"00"_s);
        QCOMPARE(a->role(), a0->role());
        QCOMPARE(a->actionInterface()->actionNames(), a0->actionInterface()->actionNames());
        QCOMPARE(b00->focusPolicy(), form().numberButtons[0]->focusPolicy());
        QCOMPARE(b00->palette().color(QPalette::Button),
                 form().numberButtons[0]->palette().color(QPalette::Button));
    }
}

void TestMainWindow::doubleZeroRecordsFromTheTable() {
    m_app->game.replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    form().show();
    vq::SpeedButton* b00 = form().numberButton(vq::Wheel::DoubleZero);
    QTest::mouseClick(b00, Qt::LeftButton);
    // 00 is recorded as its own number: it gets one hit while 0 keeps none.
    QCOMPARE(m_app->game.lastNumber(), vq::Wheel::DoubleZero);
    QCOMPARE(m_app->game.hits(vq::Wheel::DoubleZero), 1);
    QCOMPARE(m_app->game.hits(0), 0);
    QCOMPARE(form().RzLabel14->text(), u"00"_s);
    QCOMPARE(form().RzNumericEdit3->text(), u"00"_s);
    QVERIFY(b00->isChecked());
    // Clicking 0 releases 00, because both belong to the one number group.
    click(0);
    QVERIFY(!b00->isChecked());
    QCOMPARE(form().RzLabel14->text(), u"0"_s);
    QCOMPARE(form().RzNumericEdit3->text(), u"0"_s);
    // A second 00 gives counts of two for 00 and one for 0.
    QTest::mouseClick(b00, Qt::LeftButton);
    // "Turns hisory": 00 shows its own count, 0 its own.
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    QCOMPARE(b00->text(), u"2"_s);
    QCOMPARE(form().numberButtons[0]->text(), u"1"_s);
    // Undo removes the last 00 spin, so its count drops to 1 and 0, the spin before it, is pressed
    // again.
    m_app->game.undo();
    QCOMPARE(b00->text(), u"1"_s);
    QVERIFY(form().numberButtons[0]->isChecked());
    // Releasing the toggle brings back the number text on the 00 button.
    QTest::mouseClick(form().SpeedButton38, Qt::LeftButton);
    QCOMPARE(b00->text(), u"00"_s);
}

// A game on single zero after one on double zero draws the table pixel for
// pixel as the window first drew it.
void TestMainWindow::singleZeroTableAsBefore() {
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    // The table panel is grabbed before any replacement, as the window first drew it.
    const QImage before = form().RzPanel3->grab().toImage();
    m_app->game.replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    // The double-zero table has to look different, or the final comparison would prove nothing.
    QVERIFY(form().RzPanel3->grab().toImage() != before);
    m_app->game.replaceWith(vq::Game(vq::Wheel(vq::WheelKind::SingleZero)));
    QCOMPARE(form().RzPanel3->grab().toImage(), before);
}

// The picture of the guide: with VELQUARD_TABLE_SCREENSHOT=<file.png>, the
// window at a double-zero table after a few spins, 00 the last one clicked.
void TestMainWindow::doubleZeroScreenshot() {
    const QString file = qEnvironmentVariable("VELQUARD_TABLE_SCREENSHOT");
    // Runs only when the variable names a file, so ordinary runs skip it.
    if (file.isEmpty())
        QSKIP("VELQUARD_TABLE_SCREENSHOT names no file");
    m_app->game.replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    // Eight ordinary spins come first so the picture shows a game in progress; 00 is clicked last
    // and stays pressed.
    for (int n : {17, 4, 0, 32, 21, 9, 26, 13})
        click(n);
    QTest::mouseClick(form().numberButton(vq::Wheel::DoubleZero), Qt::LeftButton);
    // grab().save returns false when the file cannot be written, and that fails the test.
    QVERIFY(form().grab().save(file));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
