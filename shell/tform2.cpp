#include "shell/tform2.h"

#include "bankroll/numericedit.h"
#include "maps/tform3.h"
#include "shell/fonts.h"
#include "shell/interaction.h"
#include "shell/overlaychart.h"
#include "shell/titlebar.h"
#include "tracking/game.h"
#include "tracking/speedbutton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QButtonGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

TForm2::TForm2(vq::Game& game, vq::SpinQuestions& questions, vq::GameClock& clock,
               QWidget* parent)
    : QWidget(parent), m_game(game), m_questions(questions), m_clock(clock) {
    setObjectName(u"Form2"_s);
    setWindowTitle(u"Velquard v2.40"_s);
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
    buildDiagram();
    vq::loadFonts();
    buildBottom();
    buildMenu();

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
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
    StartTime = m_clock.now();
    m_startElapsed = m_clock.elapsedMs();
    CompactView1->trigger(); // flips the mark on, then switches to the compact view
    buildBankroll();         // the money history starts empty
}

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

// Closing the main window ends the program, the maps window with it.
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
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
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

void TForm2::buildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    CompactView1 = PopupMenu1->addAction(u"Compact/Full View"_s);
    CompactView1->setObjectName(u"CompactView1"_s);
    CompactView1->setCheckable(true);
    PopupMenu1->addSeparator()->setObjectName(u"N1"_s);
    ShowHidemapspanel1 = PopupMenu1->addAction(u"Show/Hide maps panel"_s);
    ShowHidemapspanel1->setObjectName(u"ShowHidemapspanel1"_s);
    ShowHideDiagramPanel1 = PopupMenu1->addAction(u"Show/Hide Diagram Panel"_s);
    ShowHideDiagramPanel1->setObjectName(u"ShowHideDiagramPanel1"_s);
    PopupMenu1->addSeparator()->setObjectName(u"N2"_s);
    Close1 = PopupMenu1->addAction(u"Close"_s);
    Close1->setObjectName(u"Close1"_s);

    connect(CompactView1, &QAction::triggered, this, &TForm2::CompactView1Click);
    connect(ShowHidemapspanel1, &QAction::triggered, this, &TForm2::ShowHidemapspanel1Click);
    connect(ShowHideDiagramPanel1, &QAction::triggered, this,
            &TForm2::ShowHideDiagramPanel1Click);
    connect(Close1, &QAction::triggered, this, &TForm2::Close1Click);

    for (QWidget* w : {static_cast<QWidget*>(RzPanel3), static_cast<QWidget*>(RzPanel2),
                       static_cast<QWidget*>(Chart1)})
        attachPopupMenu(w);
}

void TForm2::attachPopupMenu(QWidget* w) {
    if (!w)
        return; // a chart built late gets the menu when it is built
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& pos) { PopupMenu1->popup(w->mapToGlobal(pos)); });
}
