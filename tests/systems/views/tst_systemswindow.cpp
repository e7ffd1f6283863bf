// The systems window on its own, with a game and no main window: it opens
// beside where the main window stands without taking the focus, shows the
// reference row's figures when first shown, simulates a million games
// beside them, says when its figures are simulated and why, cancels, tells
// screen readers every figure, keeps its settings while hidden, and follows
// the game's spins without waiting for its work.

#include "support/program.h"
#include "support/questions.h"
#include "support/widgets.h"

#include "skin/titlebar.h"
#include "systems/systemreplay.h"
#include "systems/systemsettings.h"
#include "systems/views/distributionplot.h"
#include "systems/views/gameplot.h"
#include "systems/views/settingsform.h"
#include "systems/views/systemswindow.h"
#include "tracking/game.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QThreadPool>
#include <QWindow>

#include <bit>
#include <random>

using namespace Qt::StringLiterals;
using vq::SystemsWindow;

namespace {

// A figure of the window, and its cross-check, by the figure.
QLabel* figureLabel(const SystemsWindow& w, int figure) {
    return vq::test::find<QLabel>(w, SystemsWindow::figureName(SystemsWindow::Figure(figure)) +
                                         u"Label"_s);
}
QLabel* checkLabel(const SystemsWindow& w, int figure) {
    return vq::test::find<QLabel>(w, SystemsWindow::figureName(SystemsWindow::Figure(figure)) +
                                         u"CheckLabel"_s);
}

// A figure as the label shows it, read back as a number ("61.59 %", "-18.89").
double figure(const QLabel* label) {
    QString t = label->text();
    t.remove(u" %"_s);
    bool ok = false;
    const double v = QLocale().toDouble(t, &ok);
    if (!ok)
        qFatal("not a figure: %s", qPrintable(label->text()));
    return v;
}

} // namespace

Q_DECLARE_METATYPE(vq::Wheel)

class TestSystemsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void frame();
    void opensWithoutTakingTheFocus();
    void referenceRowShown();
    void crossCheck();
    void simulatedWhenTooLarge();
    void settingsThatCannotBePlayed();
    void cancelled();
    void readableByScreenReaders();
    void settingsKeptWhileHidden();
    void followsTheGame();
    void replayExpectsTheWheelsEdge();
    void followsTheWheelAndRule_data();
    void followsTheWheelAndRule();
    void fiveNumberBetAtDoubleZeroOnly();
    void doubleZeroAsANumber();
    void replayHoldsTheStakeEnPrison();
    void spinsDoNotWaitForTheWork();
    void betsNamedAsTheTableNamesThem();
    void screenshot();

private:
    void spin(int n, double balance = 0) {
        vq::test::FakeQuestions q;
        vq::SpinInput in;
        in.number = n;
        in.currentBalance = balance;
        m_game->spin(in, q);
    }
    void showAndWait() {
        QSignalSpy shown(m_window.get(), &SystemsWindow::figuresShown);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(heard(shown));
    }
    // The signal came, or comes within a generous while (the work is a
    // fraction of a second; a busy machine may take longer).
    static bool heard(QSignalSpy& spy, int ms = 60'000) { return !spy.isEmpty() || spy.wait(ms); }
    // Lets every piece of work end and its end be heard.
    void settle() {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<vq::test::TestProgram> m_program;
    vq::Game* m_game = nullptr;
    std::unique_ptr<SystemsWindow> m_window;
};

void TestSystemsWindow::init() {
    m_program = std::make_unique<vq::test::TestProgram>();
    m_game = &m_program->game;
    m_window = std::make_unique<SystemsWindow>(m_program->program);
}

void TestSystemsWindow::cleanup() {
    m_window.reset();
    settle();
    m_program.reset();
    m_game = nullptr;
}

// Each column and dozen in the bet box is named as the table captions it,
// with its numbers, and wins on those numbers: column 1 is the top row.
void TestSystemsWindow::betsNamedAsTheTableNamesThem() {
    auto* box = m_window->findChild<QComboBox*>(u"BetBox"_s);
    QVERIFY(box);
    const auto itemOf = [box](vq::BetTarget t) { return box->itemText(box->findData(int(t))); };
    const struct {
        vq::BetTarget target;
        QString text;
        QList<int> some; // numbers that win it
    } rows[] = {
        {vq::BetTarget::Column1, u"column 1 (3, 6, …, 36)"_s, {3, 6, 36}},
        {vq::BetTarget::Column2, u"column 2 (2, 5, …, 35)"_s, {2, 5, 35}},
        {vq::BetTarget::Column3, u"column 3 (1, 4, …, 34)"_s, {1, 4, 34}},
        {vq::BetTarget::Dozen1, u"1st 12 (1 to 12)"_s, {1, 12}},
        {vq::BetTarget::Dozen2, u"2st 12 (13 to 24)"_s, {13, 24}},
        {vq::BetTarget::Dozen3, u"3st 12 (25 to 36)"_s, {25, 36}},
        {vq::BetTarget::Low, u"1 to 18"_s, {1, 18}},
        {vq::BetTarget::High, u"19 to 36"_s, {19, 36}},
    };
    for (const auto& r : rows) {
        QCOMPARE(itemOf(r.target), r.text);
        const std::uint64_t wins = vq::winningMask(r.target, 0);
        QCOMPARE(std::popcount(wins), r.target >= vq::BetTarget::Dozen1 ? 12 : 18);
        for (int n : r.some)
            QVERIFY2((wins >> n) & 1, qPrintable(r.text));
    }
}

void TestSystemsWindow::frame() {
    SystemsWindow& w = *m_window;
    QCOMPARE(w.objectName(), u"SystemsWindow"_s);
    QCOMPARE(w.windowTitle(), u"Systems"_s);
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    // No larger than its whole size; smaller, it scrolls.
    QCOMPARE(w.maximumSize(), w.size());
    QVERIFY(w.minimumWidth() < w.width() && w.minimumHeight() < w.height());
    QVERIFY(!w.testAttribute(Qt::WA_QuitOnClose));
    auto* bar = w.findChild<vq::TitleBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->width(), w.width());
    QCOMPARE(bar->findChildren<vq::TitleButton*>().size(), 2);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(bar->button(vq::TitleButton::Kind::Close), Qt::LeftButton);
    QVERIFY(w.isHidden());
}

// The main window keeps the focus when the systems window opens. The window
// asks the platform to show it without activating it (the window's property
// that the X11, Windows and macOS platforms read); the offscreen platform of
// the test suite gives every window it shows the focus whatever it is asked,
// so there the test gives the focus back to the main window once shown and
// checks that the systems window does not take it again, not even when its
// figures arrive.
void TestSystemsWindow::opensWithoutTakingTheFocus() {
    QWidget main;
    main.setWindowTitle(u"main"_s);
    main.resize(200, 100);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QSignalSpy shown(m_window.get(), &SystemsWindow::figuresShown);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(m_window->windowHandle());
    QVERIFY(m_window->windowHandle()->property("_q_showWithoutActivating").toBool());
    if (QGuiApplication::platformName() == u"offscreen"_s) {
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
    }
    QCOMPARE(QApplication::activeWindow(), &main);
    QVERIFY(heard(shown));
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), &main);
    QVERIFY(!m_window->isActiveWindow());
    // Shown again after hiding, likewise.
    m_window->hide();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    if (QGuiApplication::platformName() != u"offscreen"_s)
        QCOMPARE(QApplication::activeWindow(), &main);
}

// The defaults are the reference row: Martingale on red from one unit, 255
// units, maximum 128, goal +100. Its figures, computed by the cycle argument
// (tests/systems/tst_systemfigures.cpp): goal 0.6159, result −18.89, staked 699.0.
void TestSystemsWindow::referenceRowShown() {
    showAndWait();
    SystemsWindow& w = *m_window;
    QCOMPARE(vq::test::find<QLabel>(w, u"UnitsLabel"_s)->text(),
             u"In units of 1.00: bankroll 255, stakes 1 to 128, goal +100, "
             "stop-loss none, at most 10,000 spins."_s);
    QVERIFY2(vq::test::find<QLabel>(w, u"StatusLabel"_s)->text().startsWith(u"Exact: "_s),
             qPrintable(vq::test::find<QLabel>(w, u"StatusLabel"_s)->text()));
    QCOMPARE(vq::test::find<QLabel>(w, u"MethodHeader"_s)->text(), u"Exact"_s);
    QCOMPARE(figureLabel(w, SystemsWindow::Goal)->text(), u"61.59 %"_s);
    QCOMPARE(figureLabel(w, SystemsWindow::Result)->text(), u"-18.89"_s);
    QCOMPARE(figureLabel(w, SystemsWindow::Staked)->text(), u"699.01"_s);
    QVERIFY(std::abs(figure(figureLabel(w, SystemsWindow::Goal)) - 61.59) < 0.005);
    QVERIFY(std::abs(figure(figureLabel(w, SystemsWindow::Staked)) - 699.0) < 0.05);
    QCOMPARE(figureLabel(w, SystemsWindow::Ruin)->text(), u"0 %"_s);
    QCOMPARE(figureLabel(w, SystemsWindow::TableMaximum)->text(), u"38.41 %"_s);
    QCOMPARE(figureLabel(w, SystemsWindow::SpinsSpent)->text(), u"0 %"_s);
    QCOMPARE(vq::test::find<QLabel>(w, u"HouseEdgeLabel"_s)->text(),
             u"Expected result -18.89 = -1/37 × 699.01 staked: the house edge, whatever the "
             "progression."_s);
    // The zero rule the figures follow, said beside them.
    QCOMPARE(vq::test::find<QLabel>(w, u"ZeroRuleLabel"_s)->text(),
             u"These figures take it that a zero loses every outside bet."_s);
    QVERIFY(vq::test::find<QPushButton>(w, u"CrossCheckButton"_s)->isEnabled());
    QVERIFY(vq::test::find<QProgressBar>(w, u"ProgressBar"_s)->isHidden());
    QVERIFY(w.analysis());
    // 101 final results (a lost cycle after 0 to 99 won, or the goal) in
    // bars of two units.
    QVERIFY(!vq::test::find<vq::DistributionPlot>(w, u"DistributionPlot"_s)->bars().empty());
    QVERIFY2(vq::test::find<vq::DistributionPlot>(w, u"DistributionPlot"_s)
                 ->accessibleDescription()
                 .startsWith(
                     u"final bankroll from 0.00 to 355.00. Likeliest: 355.00, 61.59 %. Below the "
                     "start (255.00): 38.41 %. Expected: 236.11."_s),
             qPrintable(vq::test::find<vq::DistributionPlot>(w, u"DistributionPlot"_s)
                            ->accessibleDescription()));
}

void TestSystemsWindow::crossCheck() {
    showAndWait();
    SystemsWindow& w = *m_window;
    QSignalSpy checked(&w, &SystemsWindow::crossCheckShown);
    QTest::mouseClick(vq::test::find<QPushButton>(w, u"CrossCheckButton"_s), Qt::LeftButton);
    QVERIFY(!vq::test::find<QPushButton>(w, u"CancelButton"_s)->isHidden());
    QVERIFY(heard(checked, 120'000));
    const QString said = vq::test::find<QLabel>(w, u"CrossCheckLabel"_s)->text();
    QVERIFY2(said.contains(u"exact figures within the 95 % intervals of 1,000,000 simulated "
                           "games"_s),
             qPrintable(said));
    // The simulated goal within a few tenths of a per cent of the exact one.
    const QString goal = checkLabel(w, SystemsWindow::Goal)->text();
    QVERIFY2(goal.startsWith(u"61."_s) && goal.contains(u" to "_s), qPrintable(goal));
    QVERIFY(checkLabel(w, SystemsWindow::Result)->text().contains(u" ± "_s));
    QVERIFY(vq::test::find<QProgressBar>(w, u"ProgressBar"_s)->isHidden());
}

// Labouchère from 1,000 units: beyond a second's work, simulated and said so.
void TestSystemsWindow::simulatedWhenTooLarge() {
    vq::SystemSettings s;
    s.progression = vq::ProgressionKind::Labouchere;
    s.bankroll = 1000;
    s.tableMaximum = 1000;
    s.goal = 20;
    m_window->setSettings(s);
    showAndWait();
    SystemsWindow& w = *m_window;
    QVERIFY2(
        vq::test::find<QLabel>(w, u"StatusLabel"_s)->text().startsWith(u"Simulated, not exact: "_s),
        qPrintable(vq::test::find<QLabel>(w, u"StatusLabel"_s)->text()));
    QVERIFY(vq::test::find<QLabel>(w, u"StatusLabel"_s)
                ->text()
                .contains(u"1,000,000 games, seed 20260328"_s));
    QCOMPARE(vq::test::find<QLabel>(w, u"MethodHeader"_s)->text(), u"Simulated"_s);
    QVERIFY2(figureLabel(w, SystemsWindow::Goal)->text().contains(u" to "_s),
             qPrintable(figureLabel(w, SystemsWindow::Goal)->text()));
    QVERIFY(figureLabel(w, SystemsWindow::Result)->text().contains(u" ± "_s));
    QVERIFY(
        vq::test::find<QLabel>(w, u"HouseEdgeLabel"_s)->text().startsWith(u"Expected result "_s));
    QVERIFY(!vq::test::find<QPushButton>(w, u"CrossCheckButton"_s)->isEnabled());
    QVERIFY(vq::test::find<vq::DistributionPlot>(w, u"DistributionPlot"_s)
                ->accessibleDescription()
                .startsWith(u"Simulated: "_s));
}

void TestSystemsWindow::settingsThatCannotBePlayed() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    vq::test::find<QDoubleSpinBox>(*m_window, u"BankrollBox"_s)->setValue(0.5);
    SystemsWindow& w = *m_window;
    QCOMPARE(vq::test::find<QLabel>(w, u"UnitsLabel"_s)->text(),
             u"The bankroll must be at least one unit."_s);
    QCOMPARE(vq::test::find<QLabel>(w, u"StatusLabel"_s)->text(),
             u"The settings cannot be played: The bankroll must be at least one unit."_s);
    QCOMPARE(figureLabel(w, SystemsWindow::Goal)->text(), u"–"_s);
    QVERIFY(!vq::test::find<QPushButton>(w, u"CrossCheckButton"_s)->isEnabled());
    // A Labouchère line that cannot be read.
    vq::test::find<QDoubleSpinBox>(*m_window, u"BankrollBox"_s)->setValue(100);
    vq::test::find<QComboBox>(*m_window, u"ProgressionBox"_s)
        ->setCurrentIndex(int(vq::ProgressionKind::Labouchere));
    vq::test::find<QLineEdit>(*m_window, u"LineEdit"_s)->setText(u"1-x"_s);
    Q_EMIT vq::test::find<QLineEdit>(*m_window, u"LineEdit"_s)->editingFinished();
    QVERIFY(vq::test::find<QLabel>(w, u"UnitsLabel"_s)
                ->text()
                .startsWith(u"The line must be whole numbers"_s));
}

void TestSystemsWindow::cancelled() {
    vq::SystemSettings s;
    s.progression = vq::ProgressionKind::DAlembert;
    s.bankroll = 1000;
    s.tableMaximum = 1000;
    s.goal = 0;
    m_window->setSettings(s);
    QSignalSpy shown(m_window.get(), &SystemsWindow::figuresShown);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(!vq::test::find<QPushButton>(*m_window, u"CancelButton"_s)->isHidden());
    QTest::mouseClick(vq::test::find<QPushButton>(*m_window, u"CancelButton"_s), Qt::LeftButton);
    QVERIFY(
        vq::test::find<QLabel>(*m_window, u"StatusLabel"_s)->text().startsWith(u"Cancelled."_s));
    QVERIFY(vq::test::find<QProgressBar>(*m_window, u"ProgressBar"_s)->isHidden());
    settle();
    QCOMPARE(shown.count(), 0);
    QCOMPARE(figureLabel(*m_window, SystemsWindow::Goal)->text(), u"–"_s);
}

void TestSystemsWindow::readableByScreenReaders() {
    showAndWait();
    spin(3, 100);
    for (QLabel* l : m_window->findChildren<QLabel*>()) {
        if (l->objectName().endsWith(u"Caption"_s) && !l->buddy()) {
            QCOMPARE(l->accessibleName(), l->text());
            continue;
        }
        if (l->buddy()) // a field's caption: the field carries its name
            continue;
        QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
        QCOMPARE(l->accessibleName(), l->text());
    }
    for (int i = 0; i < SystemsWindow::FigureCount; ++i)
        QVERIFY(!figureLabel(*m_window, i)->accessibleDescription().isEmpty());
    for (QWidget* plot :
         {static_cast<QWidget*>(
              vq::test::find<vq::DistributionPlot>(*m_window, u"DistributionPlot"_s)),
          static_cast<QWidget*>(vq::test::find<vq::GamePlot>(*m_window, u"GamePlot"_s))}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(plot);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Graphic);
        QVERIFY(!a->text(QAccessible::Name).isEmpty());
        QVERIFY(!a->text(QAccessible::Description).isEmpty());
    }
    // Every field is named by its caption.
    QCOMPARE(vq::test::find<QDoubleSpinBox>(*m_window, u"BankrollBox"_s)->accessibleName(),
             u"Bankroll"_s);
    QCOMPARE(vq::test::find<QComboBox>(*m_window, u"ProgressionBox"_s)->accessibleName(),
             u"Progression"_s);
}

// The settings stay with the window while it is hidden, and show again.
void TestSystemsWindow::settingsKeptWhileHidden() {
    showAndWait();
    QSignalSpy shown(m_window.get(), &SystemsWindow::figuresShown);
    vq::test::find<QComboBox>(*m_window, u"ProgressionBox"_s)
        ->setCurrentIndex(int(vq::ProgressionKind::Fibonacci));
    QVERIFY(heard(shown));
    const QString goal = figureLabel(*m_window, SystemsWindow::Goal)->text();
    m_window->hide();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->settings().progression, vq::ProgressionKind::Fibonacci);
    QCOMPARE(vq::test::find<QComboBox>(*m_window, u"ProgressionBox"_s)->currentText(),
             u"Fibonacci"_s);
    QCOMPARE(figureLabel(*m_window, SystemsWindow::Goal)->text(), goal);
    QCOMPARE(shown.count(), 1); // nothing worked out again
}

void TestSystemsWindow::followsTheGame() {
    showAndWait();
    SystemsWindow& w = *m_window;
    QVERIFY(vq::test::find<QLabel>(w, u"ReplayLabel"_s)
                ->text()
                .startsWith(u"No spins in this game yet"_s));
    // Martingale on red: 2 and 4 black lose 1 and 2, 1 red wins 4.
    spin(2, 100);
    spin(4, 99);
    spin(1, 97);
    QCOMPARE(vq::test::find<QLabel>(w, u"ReplayLabel"_s)->text(),
             u"Over this game's 3 spins the system would have staked 7.00 and be at 1.00; the "
             "house edge expects -0.19 ± 9.16. Next stake: 1.00."_s);
    QVERIFY(vq::test::find<vq::GamePlot>(w, u"GamePlot"_s)
                ->accessibleDescription()
                .startsWith(u"After 3 spins: the game's balance 97.00; the system's 101.00;"_s));
    m_game->undo();
    QVERIFY(
        vq::test::find<QLabel>(w, u"ReplayLabel"_s)
            ->text()
            .startsWith(
                u"Over this game's 2 spins the system would have staked 3.00 and be at -3.00"_s));
    // Hidden, it only notes that it is behind; shown, it catches up.
    w.hide();
    spin(1, 101);
    QVERIFY(vq::test::find<QLabel>(w, u"ReplayLabel"_s)
                ->text()
                .startsWith(u"Over this game's 2 spins"_s));
    w.show();
    QVERIFY(
        vq::test::find<QLabel>(w, u"ReplayLabel"_s)
            ->text()
            .startsWith(
                u"Over this game's 3 spins the system would have staked 7.00 and be at 1.00"_s));
}

// While the simulation of the cross-check runs on the pool, a spin at the
// table is shown at once.
// The edge is the wheel's: a stake total where 1/37 and 1/36 round apart
// (15 staked: 0.41 and 0.42).
void TestSystemsWindow::replayExpectsTheWheelsEdge() {
    showAndWait();
    // Martingale on red: 2, 4 and 6 black lose 1, 2 and 4; 1 red wins 8.
    spin(2, 100);
    spin(4, 99);
    spin(6, 97);
    spin(1, 93);
    const QString text = vq::test::find<QLabel>(*m_window, u"ReplayLabel"_s)->text();
    QVERIFY2(text.contains(u"staked 15.00 and be at 1.00; the house edge expects -0.41 ± "_s),
             qPrintable(text));
}

// A new game at another wheel or under another rule: the window says what a
// zero does there, and its figures and the identity line take that wheel's
// edge for the reference row (Martingale on red), the rule's sentence
// pushing this game's plot down rather than under it.
void TestSystemsWindow::followsTheWheelAndRule_data() {
    QTest::addColumn<vq::Wheel>("wheel");
    QTest::addColumn<QString>("zeroRule");
    QTest::addColumn<QString>("edge");
    using vq::Wheel;
    using vq::WheelKind;
    using vq::ZeroRule;
    QTest::newRow("single zero, la partage")
        << Wheel(WheelKind::SingleZero, ZeroRule::LaPartage)
        << u"La partage: these figures take it that a zero loses every outside bet, but half of "
           "an even-chance stake comes back."_s
        << u"1/74"_s;
    QTest::newRow("single zero, en prison")
        << Wheel(WheelKind::SingleZero, ZeroRule::EnPrison)
        << u"En prison: these figures take it that a zero loses every outside bet, but an "
           "even-chance stake is held for one spin: back if that spin wins it, lost otherwise (a "
           "second zero too). The two spins are one bet of the progression, lost or pushed, and "
           "nothing new is staked on the second."_s
        << u"19/1369"_s;
    QTest::newRow("double zero") << Wheel(WheelKind::DoubleZero)
                                 << u"These figures take it that 0 and 00 both lose every outside "
                                    "bet."_s
                                 << u"2/38"_s;
    QTest::newRow("back to single zero")
        << Wheel() << u"These figures take it that a zero loses every outside bet."_s << u"1/37"_s;
}

void TestSystemsWindow::followsTheWheelAndRule() {
    QFETCH(vq::Wheel, wheel);
    QFETCH(QString, zeroRule);
    QFETCH(QString, edge);
    if (wheel == vq::Wheel()) // from another wheel back to the default
        m_game->replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    m_game->replaceWith(vq::Game(wheel));
    auto* houseEdge = vq::test::find<QLabel>(*m_window, u"HouseEdgeLabel"_s);
    QCOMPARE(houseEdge->text(), u"Whatever the progression, the expected result is −%1 of the "
                                "expected amount staked: the house edge."_s.arg(edge));
    showAndWait();
    auto* rule = vq::test::find<QLabel>(*m_window, u"ZeroRuleLabel"_s);
    QCOMPARE(rule->text(), zeroRule);
    QVERIFY(rule->geometry().bottom() <
            vq::test::find<QLabel>(*m_window, u"GameCaption"_s)->geometry().top());
    QVERIFY(rule->height() >= rule->heightForWidth(rule->width()));
    const QRect plot = vq::test::find<vq::GamePlot>(*m_window, u"GamePlot"_s)->geometry();
    QVERIFY(plot.height() > 0);
    QVERIFY(plot.bottom() < vq::test::find<QLabel>(*m_window, u"ReplayLabel"_s)->geometry().top());
    const vq::Figures& f = m_window->analysis()->figures;
    QCOMPARE(f.method, vq::Figures::Method::Exact);
    QCOMPARE(f.houseEdge.text(), edge);
    QVERIFY(std::abs(f.meanResult - f.houseEdgeResult()) < 1e-9);
    QVERIFY2(houseEdge->text().contains(u" = -%1 × "_s.arg(edge)), qPrintable(houseEdge->text()));
    QCOMPARE(m_window->replay().system().wheel, wheel);
}

// The bet box offers 0, 00, 1, 2 and 3 at a double-zero table, whose
// figures then take its edge, 3/38; back at single zero the bet is gone and
// the system bets red.
void TestSystemsWindow::fiveNumberBetAtDoubleZeroOnly() {
    auto* box = vq::test::find<QComboBox>(*m_window, u"BetBox"_s);
    const int five = int(vq::BetTarget::FiveNumber);
    QCOMPARE(box->findData(five), -1);
    m_game->replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    QCOMPARE(box->itemText(box->findData(five)), u"0, 00, 1, 2 and 3"_s);
    showAndWait();
    QSignalSpy shown(m_window.get(), &SystemsWindow::figuresShown);
    box->setCurrentIndex(box->findData(five));
    QVERIFY(heard(shown));
    const vq::Figures& f = m_window->analysis()->figures;
    QCOMPARE(f.houseEdge.text(), u"3/38"_s);
    QVERIFY(std::abs(f.meanResult - f.houseEdgeResult()) < 1e-9);
    QVERIFY(
        vq::test::find<QLabel>(*m_window, u"HouseEdgeLabel"_s)->text().contains(u" = -3/38 × "_s));
    QCOMPARE(m_window->replay().winning(),
             (vq::Wheel(vq::WheelKind::DoubleZero).zeros() | vq::Wheel::range(1, 3)).mask());
    m_game->replaceWith(vq::Game());
    QCOMPARE(box->findData(five), -1);
    QCOMPARE(box->currentData().toInt(), int(vq::BetTarget::Red));
    QCOMPARE(m_window->settings().target, vq::BetTarget::Red);
}

// At a double-zero table the number bet may be on 00, typed and shown so;
// at a single-zero table again, 00 becomes the zero that table has.
void TestSystemsWindow::doubleZeroAsANumber() {
    auto* bet = vq::test::find<QComboBox>(*m_window, u"BetBox"_s);
    auto* number = vq::test::find<QSpinBox>(*m_window, u"NumberBox"_s);
    QCOMPARE(number->maximum(), 36);
    m_game->replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    showAndWait();
    bet->setCurrentIndex(bet->findData(int(vq::BetTarget::Number)));
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, u"00"_s);
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(number->value(), vq::Wheel::DoubleZero);
    QCOMPARE(number->text(), u"00"_s);
    QCOMPARE(m_window->settings().number, vq::Wheel::DoubleZero);
    QCOMPARE(m_window->replay().winning(), vq::PocketSet().with(vq::Wheel::DoubleZero).mask());
    QTest::keyClick(number, Qt::Key_Down);
    QCOMPARE(number->text(), u"36"_s);
    QTest::keyClick(number, Qt::Key_Up);
    m_game->replaceWith(vq::Game());
    QCOMPARE(number->maximum(), 36);
    QCOMPARE(number->text(), u"0"_s);
    QCOMPARE(m_window->settings().number, 0);
}

// En prison, the Martingale on red over 0 then 2: the stake of 1 is held
// over the zero, then lost on black, and the Martingale doubles.
void TestSystemsWindow::replayHoldsTheStakeEnPrison() {
    m_game->replaceWith(vq::Game(vq::Wheel(vq::WheelKind::SingleZero, vq::ZeroRule::EnPrison)));
    showAndWait();
    auto* replay = vq::test::find<QLabel>(*m_window, u"ReplayLabel"_s);
    spin(0);
    QVERIFY2(replay->text().contains(u"staked 1.00 and be at 0.00"_s), qPrintable(replay->text()));
    QVERIFY2(replay->text().endsWith(u" A stake of 1.00 is held for the next spin."_s),
             qPrintable(replay->text()));
    spin(2);
    QVERIFY2(replay->text().contains(u"staked 1.00 and be at -1.00"_s), qPrintable(replay->text()));
    QVERIFY2(replay->text().endsWith(u" Next stake: 2.00."_s), qPrintable(replay->text()));
}

void TestSystemsWindow::spinsDoNotWaitForTheWork() {
    showAndWait();
    QTest::mouseClick(vq::test::find<QPushButton>(*m_window, u"CrossCheckButton"_s),
                      Qt::LeftButton);
    spin(2);
    spin(1);
    QVERIFY(vq::test::find<QLabel>(*m_window, u"ReplayLabel"_s)
                ->text()
                .startsWith(u"Over this game's 2 spins"_s));
    QVERIFY(!vq::test::find<QPushButton>(*m_window, u"CancelButton"_s)
                 ->isHidden()); // the simulation still runs
    QTest::mouseClick(vq::test::find<QPushButton>(*m_window, u"CancelButton"_s), Qt::LeftButton);
}

// The picture of the window in docs/guide/systems.md, taken only when asked for:
//   VELQUARD_SYSTEMS_SCREENSHOT=docs/images/systems.png xvfb-run
//       build/tests/systems/views/tst_systemswindow screenshot
// The reference row with its cross-check, over a game of 400 spins whose
// player bet 10 on red each spin.
void TestSystemsWindow::screenshot() {
    const QString path = qEnvironmentVariable("VELQUARD_SYSTEMS_SCREENSHOT");
    if (path.isEmpty())
        QSKIP("VELQUARD_SYSTEMS_SCREENSHOT names no file");
    std::mt19937 rng(7);
    double balance = 1000;
    for (int i = 0; i < 400; ++i) {
        const int n = int(rng() % 37);
        balance += (vq::winningMask(vq::BetTarget::Red, 0) >> n & 1) ? 10 : -10;
        spin(n, balance);
    }
    showAndWait();
    QSignalSpy checked(m_window.get(), &SystemsWindow::crossCheckShown);
    QTest::mouseClick(vq::test::find<QPushButton>(*m_window, u"CrossCheckButton"_s),
                      Qt::LeftButton);
    QVERIFY(heard(checked, 120'000));
    QVERIFY(m_window->grab().save(path));
}

QTEST_MAIN(TestSystemsWindow)
#include "tst_systemswindow.moc"
