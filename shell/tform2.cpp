#include "shell/tform2.h"

#include "bankroll/views/balancesview.h"
#include "bankroll/views/moneyhistory.h"
#include "bankroll/views/numericedit.h"
#include "bankroll/views/winlossview.h"
#include "maps/views/tform3.h"
#include "program/clock.h"
#include "program/program.h"
#include "shell/chartloader.h"
#include "skin/accessibility.h"
#include "skin/fonts.h"
#include "skin/note.h"
#include "skin/titlebar.h"
#include "tracking/game.h"
#include "tracking/views/chartplugin.h"
#include "tracking/views/diagrampanel.h"
#include "tracking/views/metersview.h"
#include "tracking/views/pernumberview.h"
#include "tracking/views/speedbutton.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QButtonGroup>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

TForm2::TForm2(vq::Program& program, vq::SpinQuestions& questions, vq::ChartSource& charts,
               QWidget* parent)
    : QWidget(parent), m_program(program), m_game(program.game()), m_questions(questions),
      m_clock(program.clock()), m_chartSource(charts) {
    vq::installAccessibility();
    setObjectName(u"Form2"_s);
    setWindowTitle(vq::Program::caption());
    setWindowIcon(vq::programIcon());
    m_titleBar = new vq::TitleBar(this, vq::TitleBar::Close | vq::TitleBar::Minimise |
                                            vq::TitleBar::RollUp);
    connect(m_titleBar, &vq::TitleBar::closeClicked, this, &QWidget::close);
    connect(m_titleBar, &vq::TitleBar::minimiseClicked, this, &QWidget::showMinimized);
    connect(m_titleBar, &vq::TitleBar::rollUpClicked, this, &TForm2::toggleRollUp);
    setFont(vq::tahoma(11));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    RzPanel5 = new QFrame(this);
    RzPanel5->setObjectName(u"RzPanel5"_s);
    RzPanel5->setFrameStyle(QFrame::WinPanel | QFrame::Raised);

    buildTable();
    DiagPanel = new vq::DiagramPanel(m_game, RzPanel5);
    vq::loadFonts();
    buildBottom();
    buildMenu();
    buildViews();
    if (!s_buildChartsLate)
        ensureDiagram();

    m_note = new vq::Note(this);
    setAcceptDrops(true);
    connect(&m_program, &vq::Program::noted, this, &TForm2::tellNote);
    connect(&m_program, &vq::Program::titleChanged, this, &TForm2::showGameFile);
    connect(&m_program, &vq::Program::newGameBegun, this, &TForm2::newGameBegun);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer1->start();

    // The program becoming the active application (not a switch between its
    // own windows, which keeps the application active).
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    ApplicationEvents1Activate();
            });

    resize(665, vq::TitleBar::Height + 645);
    layoutPanels();
    move(325, 53);
    FormCreate();
    showGameFile();
}

TForm2::~TForm2() {
    m_game.removeObserver(this);
}

void TForm2::FormCreate() {
    StartTime = m_clock.now();
    m_startElapsed = m_clock.elapsedMs();
    CompactView1->trigger(); // flips the mark on, then switches to the compact view
    // The money history starts empty (its line, when built, shows the game's).
}

// The views of each subsystem, over the controls built above.
void TForm2::buildViews() {
    m_meters = new vq::MetersView(m_game, meters, this);
    vq::PerPocket<vq::SpeedButton*> buttons{};
    for (int n = 0; n < vq::Wheel::MaxPockets; ++n)
        buttons[std::size_t(n)] = numberButton(n);
    m_perNumber = new vq::PerNumberView(m_game, buttons, SpeedButton38, this);
    m_balances = new vq::BalancesView(
        m_game, {StartBalCheckBox, RzNumericEdit1, CurrBalCheckBox, RzNumericEdit2}, this);
    m_winLoss = new vq::WinLossView(m_game, {WLCheckbox, RzButton1, RzButton2, Label4, Label5},
                                    this);
    m_game.addObserver(this);
    showTableZeros();
    showSpinDisplays();
}

// The charts, their labels and the overlay: the costly part of the window,
// hidden in the compact view the program starts in. The charts come from the
// plugin; without it the panel says why and the game goes on without charts.
void TForm2::ensureDiagram() {
    if (DiagPanel->isBuilt())
        return;
    QString why;
    vq::ChartPlugin* plugin = m_chartSource.charts(&why);
    DiagPanel->build(plugin, why);
    m_charts = DiagPanel->charts;
    BRChart1 = chart(vq::ChartId::BlackRed);
    EOChart = chart(vq::ChartId::EvenOdd);
    BSChart = chart(vq::ChartId::Halves);
    ColChart = chart(vq::ChartId::Columns);
    DChart = chart(vq::ChartId::Dozens);
    WLChart = chart(vq::ChartId::WinLoss);
    differenceLabels = DiagPanel->differenceLabels;
    minLabels = DiagPanel->minLabels;
    maxLabels = DiagPanel->maxLabels;
    RzPanel1 = DiagPanel->RzPanel1;
    if (DiagPanel->Chart1) {
        Chart1 = DiagPanel->Chart1->widget();
        attachPopupMenu(Chart1);
        m_money = new vq::MoneyHistory(m_game, plugin->moneyLine(m_game, DiagPanel->Chart1), this);
        Series2 = m_money->line();
    }
}

bool TForm2::event(QEvent* event) {
    // Built late, the charts come right after the window's first paint, so
    // the player sees the window first and finds them ready at the first spin.
    if (event->type() == QEvent::Paint && !DiagPanel->isBuilt())
        QTimer::singleShot(0, this, &TForm2::ensureDiagram);
    // An unsaved game an earlier program left, once the window is up.
    if (event->type() == QEvent::Paint && !m_lookedForUnsaved) {
        m_lookedForUnsaved = true;
        QTimer::singleShot(0, &m_program, &vq::Program::lookForUnsavedGame);
    }
    return QWidget::event(event);
}

void TForm2::ButtonBet(int Number, QAbstractButton* Sender) {
    recordSpin(Number, Sender, std::nullopt);
}

// A click has pressed the table button of the number already; a typed spin
// leaves the pressed button as it is.
void TForm2::recordSpin(int number, QAbstractButton* sender, std::optional<double> typedStart) {
    ensureDiagram();
    vq::SpinInput input;
    input.number = number;
    input.currentBalance = RzNumericEdit2->value();
    input.clicked = sender && sender->isChecked();
    input.typedStartBalance = typedStart;
    m_game.spin(input, m_questions);
}

void TForm2::spinStep(vq::SpinStep step, int number) {
    if (step == vq::SpinStep::Number) {
        showNumber(number);
        showPressedButton(); // a click has pressed it already; a spin put back has not
    } else if (step == vq::SpinStep::Turn) {
        CurrTurnLabel->setText(u"Current Turn: "_s + QString::number(m_game.currentTurn()));
    }
}

void TForm2::spinTakenBack(const vq::TakenBack&) {
    showSpinDisplays();
}

// A game opened, spins imported, a new game: the number field shows the
// last number, selected if the player is in it, so the next number typed
// replaces it.
void TForm2::gameReplaced() {
    showTableZeros(); // the new game may be on another wheel
    showSpinDisplays();
    if (RzNumericEdit3->hasFocus())
        RzNumericEdit3->selectAll();
}

// The number field and display show the last number, the turn label the
// turn ("Current turn: 0", with a small t, before the first spin), and the
// button of the last clicked spin is shown pressed.
void TForm2::showSpinDisplays() {
    showNumber(m_game.lastNumber());
    CurrTurnLabel->setText(m_game.spinCount() == 0
                               ? u"Current turn: 0"_s
                               : u"Current Turn: "_s + QString::number(m_game.currentTurn()));
    showPressedButton();
}

// A number shows as its value, as typed when the text already reads it
// ("017"); 00 shows as its name, and a number after it by its value again.
void TForm2::showNumber(int number) {
    const vq::Wheel wheel = m_game.wheel();
    const std::optional<int> typed =
        wheel.pocketNamed(QStringView(RzNumericEdit3->text()).trimmed());
    const auto pastNumbers = [](int p) { return p > vq::Wheel::HighestNumber; };
    if (pastNumbers(number) || (typed && pastNumbers(*typed))) {
        if (typed != number)
            RzNumericEdit3->setText(wheel.name(number));
    } else {
        RzNumericEdit3->setValue(number);
    }
    RzLabel14->setText(wheel.name(number));
}

void TForm2::showPressedButton() {
    const int pressed = m_game.pressedNumber();
    for (int n = 0; n < vq::Wheel::MaxPockets; ++n)
        if (vq::SpeedButton* b = numberButton(n); b && n != pressed && b->isChecked())
            b->setChecked(false);
    if (vq::SpeedButton* b = numberButton(pressed))
        b->setChecked(true);
}

void TForm2::RzCheckBox3Click() { m_meters->setShown(RzCheckBox3->isChecked()); }

void TForm2::SpeedButton38Click() { m_perNumber->turnsHistoryClicked(); }

void TForm2::layoutPanels() {
    if (!RzPanel5)
        return;
    // The content column stands under the title bar and fills the rest.
    const int top = vq::TitleBar::Height;
    RzPanel5->setGeometry(0, top, 665, std::max(0, height() - top));
    RzPanel3->setGeometry(2, 2, 661, 208);
    DiagPanel->setGeometry(2, 210, 661, 337);
    // The bottom panel keeps to the bottom edge; in a short window it lies over
    // the lower part of the panel above it.
    RzPanel2->setGeometry(2, RzPanel5->height() - 2 - 97, 661, 97);
    RzPanel2->raise();
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPanels();
}

// Closing the main window ends the program, the maps window with it (and
// the windows beside it: shell/roomwindows.h).
void TForm2::closeEvent(QCloseEvent* event) {
    if (m_maps)
        m_maps->close();
    QWidget::closeEvent(event);
}

int TForm2::outerHeight() const { return frameGeometry().height(); }

void TForm2::setOuterHeight(int h) {
    m_outerHeight = h;
    m_rolledUp = false;
    applyOuterHeight();
}

void TForm2::toggleRollUp() {
    m_rolledUp = !m_rolledUp;
    applyOuterHeight();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (fieldTakesUndoKey(watched, event))
        return true;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // A file dropped on a field is the window's, not text for the field.
        if (droppedFile(static_cast<QDropEvent*>(event)->mimeData()).isEmpty())
            break;
        if (event->type() == QEvent::Drop)
            dropEvent(static_cast<QDropEvent*>(event));
        else
            static_cast<QDropEvent*>(event)->acceptProposedAction();
        return true;
    default:
        break;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // What was typed is taken: Ctrl+Z after Enter takes back a spin,
            // not the typing.
            if (auto* field = qobject_cast<vq::NumericEdit*>(watched))
                field->setText(field->text());
            if (watched == RzNumericEdit1)
                RzNumericEdit1KeyDown();
            else if (watched == RzNumericEdit2)
                RzNumericEdit2KeyDown();
            else if (watched == RzNumericEdit3)
                RzNumericEdit3KeyDown();
        }
    }
    return QWidget::eventFilter(watched, event);
}


// Screen readers keep what they were told of a window: they hear the new
// caption as its new name.
void TForm2::showGameFile() {
    const QString caption = m_program.title();
    if (caption == windowTitle())
        return;
    setWindowTitle(caption);
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

// Over the lower edge of the table (the diagram in the full view), above
// the bottom panel: what the player types and clicks stays in view.
void TForm2::tellNote(const QString& text) {
    const QRect content = RzPanel5->geometry();
    m_note->say(text, QRect(content.left(), content.top(), content.width(),
                            RzPanel2->mapTo(this, QPoint(0, 0)).y() - content.top()));
}

// A balance typed but not fixed is not the new game's; the focus goes where
// the first input is due.
void TForm2::newGameBegun() {
    RzNumericEdit1->setValue(0);
    ApplicationEvents1Activate();
}
