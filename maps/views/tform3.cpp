/*
 * Builds the maps window: a strip of check boxes over a black panel holding six HistoryGrid views,
 * each reading a source owned here (five family histories and one win/loss history) that works
 * cells out from the game. As an observer of the game it adds a top row to a grid on each spin
 * step, removes top rows when a spin is taken back, and re-reads every grid's row count when the
 * game is replaced. Unchecking a box hides its grid, and the visible grids close up from the left.
 */
#include "maps/views/tform3.h"

#include "maps/views/historygrid.h"
#include "maps/historysources.h"
#include "skin/accessibility.h"
#include "skin/fonts.h"
#include "skin/titlebar.h"
#include "tracking/game.h"

#include <QCheckBox>
#include <QFrame>

using namespace Qt::StringLiterals;

namespace {

constexpr int PanelHeight = 25;
// GridTop plus GridHeight plus the bottom border fills the panel's 437 pixels: 1 + 435 + 1.
constexpr int GridTop = 1;
constexpr int GridHeight = 435;

// Everything that differs between the six grids, handed to the make lambda in buildGrids.
struct GridSpec {
    const char16_t* name;
    int width;
    QColor top;
    QColor lines;
    QStringList headers;
};

const QColor Silver{0xC0, 0xC0, 0xC0};
const QColor MoneyGreen{0xC0, 0xDC, 0xC0};
const QColor InfoBk{0xFF, 0xFF, 0xE1};
const QColor GradientActiveCaption{0xB9, 0xD1, 0xEA};
const QColor Lime{0x00, 0xFF, 0x00};

} // namespace

TForm3::TForm3(vq::Game& game, QWidget* parent) : QWidget(parent), m_game(game) {
    vq::installAccessibility();
    vq::loadFonts();
    setObjectName(u"Form3"_s);
    // Makes it a separate top-level window even though it may have a parent.
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowTitle(u"Diagramm info"_s);
    setFont(vq::tahoma(11));
    // The grids take this palette, so their header captions, drawn in WindowText, come out black.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    // Closing it only hides it; the main window shows it again, and only the
    // main window ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Our own frame: close (only hides), minimise, maximise and minimise to
    // tray. No tray icon is set up, so that button does nothing.
    setWindowIcon(vq::programIcon());
    auto* titleBar = new vq::TitleBar(this, vq::TitleBar::Close | vq::TitleBar::Minimise |
                                                vq::TitleBar::Maximise |
                                                vq::TitleBar::MinimiseToTray);
    connect(titleBar, &vq::TitleBar::closeClicked, this, &QWidget::hide);
    connect(titleBar, &vq::TitleBar::minimiseClicked, this, &QWidget::showMinimized);
    connect(titleBar, &vq::TitleBar::maximiseClicked, this,
            [this] { isMaximized() ? showNormal() : showMaximized(); });
    // The client area (482 x 462) lies under the title bar; the size is fixed.
    setFixedSize(482, vq::TitleBar::Height + 462);
    move(403, 142);

    // Grids first, since layoutGrids walks m_order; the observer is added last, so no spin step
    // arrives before every grid exists.
    buildGrids();
    buildCheckBoxes();
    layoutGrids();
    m_game.addObserver(this);
}

TForm3::~TForm3() {
    // Removed first, so no notification reaches a window half torn down.
    m_game.removeObserver(this);
    // The grids read from the histories below; they go first.
    delete MapsPanel;
}

void TForm3::buildGrids() {
    MapsPanel = new QFrame(this);
    MapsPanel->setObjectName(u"MapsPanel"_s);
    MapsPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    MapsPanel->setLineWidth(1);
    // Placed under the title bar and the 25-pixel strip; 25 + 437 fills the 462-pixel client
    // height.
    MapsPanel->setGeometry(0, vq::TitleBar::Height + PanelHeight, 482, 437);
    MapsPanel->setAutoFillBackground(true);
    QPalette black = MapsPanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    MapsPanel->setPalette(black);

    // Indexed by the family's enum value, the same index the family lambda below reads.
    for (vq::Family f : vq::Families)
        m_families[static_cast<std::size_t>(f)] = std::make_unique<vq::FamilyHistory>(m_game, f);
    m_winLoss = std::make_unique<vq::WinLossHistory>(m_game);

    const QFont small = vq::tahoma(7);
    auto make = [&](const GridSpec& s, const vq::MapSource& source, const QFont& textFont,
                    const QColor& textColour) {
        auto* g = new vq::HistoryGrid(
            source, vq::HistoryGridStyle{s.headers, s.top, s.lines, textFont, textColour},
            MapsPanel);
        g->setObjectName(QString::fromUtf16(s.name));
        g->setFont(vq::tahoma(8));
        g->resize(s.width, GridHeight);
        // A window made mid-game shows every spin the game already holds.
        g->showAllRows();
        return g;
    };
    auto family = [&](vq::Family f) -> const vq::FamilyHistory& {
        return *m_families[static_cast<std::size_t>(f)];
    };
    // Widths 102 + 98 + 68 + 68 + 72 + 72 = 480; starting at x = 1, the last grid ends at 481,
    // inside the 482-pixel panel.
    ColGrid = make({u"ColGrid", 102, QColor(0xF3, 0xF3, 0xF3), Silver, {u"1c"_s, u"2c"_s, u"3c"_s}},
                   family(vq::Family::Columns), small, Lime);
    DGrid =
        make({u"DGrid", 98, QColor(0x79, 0xFF, 0xFF), MoneyGreen, {u"1st"_s, u"2st"_s, u"3st"_s}},
             family(vq::Family::Dozens), small, Lime);
    // The colour grid writes the spin's number in its cells, so its text font is larger than the
    // others' (13 against 7).
    BRGrid = make({u"BRGrid", 68, MoneyGreen, Silver, {u"Black"_s, u"Red"_s}},
                  family(vq::Family::Colour), vq::tahoma(13, true), Lime);
    EOGrid = make({u"EOGrid", 68, InfoBk, Silver, {u"Even"_s, u"Odd"_s}},
                  family(vq::Family::Parity), small, Lime);
    BSGrid = make({u"BSGrid", 72, GradientActiveCaption, Silver, {u"1-18"_s, u"19-36"_s}},
                  family(vq::Family::Halves), small, Lime);
    WLGrid = make({u"WLGrid", 72, QColor(0xFF, 0xFF, 0xAE), Silver, {u"WIN"_s, u"LOOSE"_s}},
                  *m_winLoss, small, Lime);
    // Left-to-right order, used by layoutGrids and gameReplaced.
    m_order = {ColGrid, DGrid, BRGrid, EOGrid, BSGrid, WLGrid};
}

void TForm3::buildCheckBoxes() {
    RzPanel1 = new QFrame(this);
    RzPanel1->setObjectName(u"RzPanel1"_s);
    RzPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    RzPanel1->setGeometry(0, vq::TitleBar::Height, 482, PanelHeight);

    auto box = [this](const char16_t* name, const QString& text, int left, int width,
                      void (TForm3::*handler)()) {
        auto* b = new QCheckBox(text, RzPanel1);
        b->setObjectName(QString::fromUtf16(name));
        b->setGeometry(left, 5, width, 15);
        // Every grid starts shown, so each box starts checked.
        b->setChecked(true);
        // A narrow gap after the box, so the captions fit their widths.
        b->setStyleSheet(u"QCheckBox { spacing: 2px; }"_s);
        // clicked is not sent by setChecked above, so building the boxes runs no handler.
        connect(b, &QCheckBox::clicked, this, handler);
        return b;
    };
    // Created left to right, which is also their tab order.
    RzCheckBox1 = box(u"RzCheckBox1", u"Columns"_s, 8, 59, &TForm3::RzCheckBox1Click);
    RzCheckBox2 = box(u"RzCheckBox2", u"Dozens"_s, 103, 54, &TForm3::RzCheckBox2Click);
    RzCheckBox3 = box(u"RzCheckBox3", u"Colors"_s, 201, 49, &TForm3::RzCheckBox3Click);
    RzCheckBox4 = box(u"RzCheckBox4", u"Even/Odd"_s, 275, 67, &TForm3::RzCheckBox4Click);
    RzCheckBox5 = box(u"RzCheckBox5", u"><"_s, 368, 35, &TForm3::RzCheckBox5Click);
    RzCheckBox6 = box(u"RzCheckBox6", u"Wins"_s, 430, 42, &TForm3::RzCheckBox6Click);
}

void TForm3::layoutGrids() {
    // With every grid shown, ColGrid sits at 1, DGrid at 103 and BRGrid at 201; with DGrid hidden,
    // BRGrid moves to 103.
    int x = 1; // inside the panel's border
    for (vq::HistoryGrid* g : m_order) {
        // isHidden rather than isVisible: this runs in the constructor before the window is shown,
        // when isVisible is false for every grid.
        if (g->isHidden())
            continue;
        g->move(x, GridTop);
        x += g->width();
    }
}

void TForm3::showGrid(vq::HistoryGrid* grid, QCheckBox* box) {
    // The box has already changed its state when clicked arrives, so the grid follows the new
    // state.
    grid->setVisible(box->isChecked());
    layoutGrids();
}

void TForm3::RzCheckBox1Click() {
    showGrid(ColGrid, RzCheckBox1);
}
void TForm3::RzCheckBox2Click() {
    showGrid(DGrid, RzCheckBox2);
}
void TForm3::RzCheckBox3Click() {
    showGrid(BRGrid, RzCheckBox3);
}
void TForm3::RzCheckBox4Click() {
    showGrid(EOGrid, RzCheckBox4);
}
void TForm3::RzCheckBox5Click() {
    showGrid(BSGrid, RzCheckBox5);
}
void TForm3::RzCheckBox6Click() {
    showGrid(WLGrid, RzCheckBox6);
}

// Maps each of the five families to its grid; the win/loss grid has no family.
vq::HistoryGrid* TForm3::grid(vq::Family family) const {
    switch (family) {
    case vq::Family::Colour:
        return BRGrid;
    case vq::Family::Parity:
        return EOGrid;
    case vq::Family::Halves:
        return BSGrid;
    case vq::Family::Columns:
        return ColGrid;
    case vq::Family::Dozens:
        return DGrid;
    }
    // Reached only for a value outside the five families listed.
    return nullptr;
}

void TForm3::spinStep(vq::SpinStep step, int detail) {
    // For a family step, detail carries the family's enum value; steps other than Family and
    // WinLoss leave the grids alone.
    if (step == vq::SpinStep::Family)
        grid(vq::Family(detail))->insertTopRow();
    else if (step == vq::SpinStep::WinLoss)
        WLGrid->insertTopRow();
}

void TForm3::spinTakenBack(const vq::TakenBack& spin) {
    // All five family grids lose their top row; the win/loss grid loses one only when the spin
    // taken back had a win/loss record.
    for (vq::Family f : vq::Families)
        grid(f)->removeTopRow();
    if (spin.winLoss)
        WLGrid->removeTopRow();
}

void TForm3::gameReplaced() {
    // Each grid takes its row count again from its source, so rows left from the old game go.
    for (vq::HistoryGrid* g : m_order)
        g->showAllRows();
}
