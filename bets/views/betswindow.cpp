/*
 * Builds one tab per bet family, each with a sortable, filterable table of its bets above a table
 * of the family as a whole, and keeps both in step with the game. A counted spin, a spin taken
 * back and a replaced game all go through betsChanged(), which marks every tab stale. showTab()
 * reads a tab's models again only when that tab is stale, then clears its bit. The rare-only
 * switch sets the filter of every tab's BetOrder at once, and showCount() redoes each tab's
 * "Shown" line.
 */
#include "bets/views/betswindow.h"

#include "bets/betstats.h"
#include "bets/views/betmodel.h"
#include "bets/views/betorder.h"
#include "bets/views/familymodel.h"
#include "program/program.h"
#include "skin/celldelegate.h"
#include "skin/fonts.h"
#include "text/figuretext.h"
#include "text/wordtext.h"
#include "tracking/game.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

constexpr int Width = 760;
constexpr int ClientHeight = 640;
// Without a main window to stand beside: where the main window stands,
// (325, 53), 665 wide, as the wheel window assumes.

QLabel* label(QWidget* parent, const char16_t* name, bool stands = false) {
    QLabel* l = toolLabel(parent, name, stands);
    l->setWordWrap(true);
    return l;
}

// A read-only table of `model` whose texts are laid out once, its header
// centred.
QTableView* table(QWidget* parent, const QString& name, const QString& said,
                  QAbstractItemModel* model, std::initializer_list<int> widths) {
    QTableView* t = toolTable(parent, name, said, model, widths);
    t->setItemDelegate(new CellDelegate(t));
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return t;
}

} // namespace

BetsWindow::BetsWindow(Program& program, QWidget* parent)
    : ToolWindow(u"BetsWindow"_s, u"Bets"_s, {Width, ClientHeight}, parent),
      m_game(program.game()) {
    // The figures hear the game first, then the window reads them.
    m_stats = std::make_unique<BetStats>(m_game);
    // build() comes before showFigures(), which writes into the labels and tabs that build()
    // makes. The window joins the game's observers last, so no event reaches half-built widgets.
    build();
    showFigures();
    m_game.addObserver(this);
}

BetsWindow::~BetsWindow() {
    // Leaving first keeps game events from reaching a window being torn down. m_stats, a member,
    // is destroyed right after this body and before the QWidget base deletes its children, and the
    // models hold a reference to it.
    m_game.removeObserver(this);
    // The tables read the figures; they go first.
    delete m_content;
}

void BetsWindow::build() {
    m_content = new QWidget(this);
    m_content->setObjectName(u"BetsContent"_s);
    setContent(m_content);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(10, 6, 10, 10);
    layout->setSpacing(6);

    // Set only here, so this line stays the same for every game.
    m_pastLabel = label(m_content, u"PastLabel", true);
    setLabelText(m_pastLabel, pastFiguresText());
    layout->addWidget(m_pastLabel);
    m_legendLabel = label(m_content, u"LegendLabel");
    layout->addWidget(m_legendLabel);
    const QLocale locale;
    m_rareOnlyBox = new QCheckBox(
        u"Only what a fair wheel shows on some bet of the table less than %1 of the time"_s.arg(
            percentText(RareChance, 0, locale)),
        m_content);
    m_rareOnlyBox->setObjectName(u"RareOnlyBox"_s);
    connect(m_rareOnlyBox, &QCheckBox::toggled, this, &BetsWindow::setRareOnly);
    layout->addWidget(m_rareOnlyBox, 0, Qt::AlignLeft);
    // What the switch answers for: the whole table, and what a fair wheel keeps.
    m_rareLabel = label(m_content, u"RareLabel");
    layout->addWidget(m_rareLabel);

    m_tabs = new QTabWidget(m_content);
    m_tabs->setObjectName(u"FamilyTabs"_s);
    // Tabs are added in BetFamilies order, while the models sit at each family's enum value.
    // showTab() uses the tab index as that value, so the two orders must match.
    for (BetFamily f : BetFamilies)
        m_tabs->addTab(buildPage(f), familyName(f));
    connect(m_tabs, &QTabWidget::currentChanged, this, &BetsWindow::showTab);
    layout->addWidget(m_tabs, 1);
    // Taller shows more rows; never narrower than the columns' figures.
    setResizable({Width, 420}, m_content);
    // Every tab starts stale, so the constructor's showFigures() reads the tab on screen.
    m_stale.set();
}

QString BetsWindow::pageName(BetFamily family) {
    // Removing the spaces turns a family name of several words into one word that can be used in
    // object names.
    return familyName(family).remove(u' ');
}

QWidget* BetsWindow::buildPage(BetFamily family) {
    // The family's enum value indexes every per-tab array, so it must be below BetFamilyCount.
    const auto i = std::size_t(family);
    const QString name = familyName(family);
    const QString id = pageName(family);
    auto* page = new QWidget;
    page->setObjectName(id + u"Page"_s);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);

    // The models are children of the page and are deleted with it. Both read m_stats through a
    // reference, so m_stats must outlive them.
    m_bets[i] = new BetModel(*m_stats, family, page);
    m_betOrders[i] = new BetOrder(page);
    m_betOrders[i]->setObjectName(id + u"Order"_s);
    m_betOrders[i]->setSourceModel(m_bets[i]);
    m_betTables[i] =
        table(page, id + u"Table"_s, name, m_betOrders[i], {112, 46, 64, 50, 62, 62, 94, 40, 58});
    m_betTables[i]->setSortingEnabled(true);
    // Opens in ascending order of the Bet column's sort number.
    m_betTables[i]->sortByColumn(BetModel::Bet, Qt::AscendingOrder);
    layout->addWidget(m_betTables[i], 1);
    // While the switch is on: how many of the family's bets the table keeps.
    m_shownLabels[i] = label(page, u"ShownLabel");
    m_shownLabels[i]->setObjectName(id + u"Shown"_s);
    m_shownLabels[i]->hide();
    layout->addWidget(m_shownLabels[i]);

    m_captions[i] = label(page, u"FamilyCaption");
    m_captions[i]->setObjectName(id + u"Caption"_s);
    layout->addWidget(m_captions[i]);
    m_families[i] = new FamilyModel(*m_stats, family, page);
    m_familyTables[i] =
        table(page, id + u"Whole"_s, name + u" as a whole"_s, m_families[i], {110, 60, 300});
    m_familyTables[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no scroll bar, the height is fixed to the header, one ToolRowHeight per figure row and
    // the frame on both sides, so every row of the family shows.
    m_familyTables[i]->setFixedHeight(m_familyTables[i]->horizontalHeader()->sizeHint().height() +
                                      BetFigureCount * ToolRowHeight +
                                      2 * m_familyTables[i]->frameWidth());
    layout->addWidget(m_familyTables[i]);
    // Fills the Shown line now. It stays hidden while the switch is off.
    showCount(i);
    return page;
}

void BetsWindow::spinStep(SpinStep step, int) {
    // Only the Count step changes the figures. Every other step, and the detail, is ignored.
    if (step == SpinStep::Count)
        betsChanged();
}

void BetsWindow::spinTakenBack(const TakenBack&) {
    betsChanged();
}

void BetsWindow::gameReplaced() {
    betsChanged();
}

void BetsWindow::betsChanged() {
    // figuresChanged() is inherited. Stale tabs are read in showFigures().
    m_stale.set();
    figuresChanged();
}

void BetsWindow::showFigures() {
    const QLocale locale;
    const std::int64_t spins = m_stats->spins();
    const QString rare = percentText(RareChance, 0, locale);
    setLabelText(m_rareLabel,
                 u"It keeps a row when its rarest chance, times the table's %1 figures, is below "
                 u"%2: on a fair wheel it keeps any row in at most %2 of games, and at most %3 "
                 u"rows a game on average."_s.arg(countText(m_stats->tableFigures(), locale), rare,
                                                  decimalText(RareChance, 2, locale)));
    setLabelText(m_legendLabel,
                 u"Chance: how often a fair wheel shows at least as much in a game of %1. "
                 u"\u201CAt most\u201D: a bound on how often some bet of the family does."_s.arg(
                     spinCountText(spins, locale)));
    // The families of the game's table, with as many bets as it has of each.
    for (BetFamily f : BetFamilies) {
        const auto i = std::size_t(f);
        // A family with no bets on the game's table gets its tab hidden. setTabVisible is called
        // only when the visibility actually changes.
        const int count = m_stats->layout().betCount(f);
        setLabelText(m_captions[i],
                     u"%1 as a whole (%2 bets)"_s.arg(familyName(f), countText(count, locale)));
        if (m_tabs->isTabVisible(int(i)) != (count > 0))
            m_tabs->setTabVisible(int(i), count > 0);
    }
    // Any currentChanged raised while tabs were hidden also reaches showTab(), and the stale bit
    // keeps a tab from being read twice.
    showTab(m_tabs->currentIndex());
}

void BetsWindow::showTab(int tab) {
    // -1 means there is no current tab. A tab that is not stale is already up to date.
    if (tab < 0 || !m_stale.test(std::size_t(tab)))
        return;
    m_stale.reset(std::size_t(tab));
    m_bets[std::size_t(tab)]->refresh();
    m_families[std::size_t(tab)]->refresh();
    // The row count may change with the wheel, so the Shown line is redone after the models.
    showCount(std::size_t(tab));
}

void BetsWindow::setRareOnly(bool on) {
    // Every tab follows the switch, not only the one shown, and each tab's Shown line is redone
    // with it.
    for (std::size_t i = 0; i < m_betOrders.size(); ++i) {
        m_betOrders[i]->setRareOnly(on);
        showCount(i);
    }
}

void BetsWindow::showCount(std::size_t tab) {
    // The line shows only while the switch is on. The source model counts every bet of the family,
    // and the order counts only those that pass the filter. For example, 2 kept of 60 gives
    // "Shown: 2 of the 60 bets", and 0 kept gives "Shown: none of the 60 bets".
    QLabel* l = m_shownLabels[tab];
    l->setVisible(m_betOrders[tab]->rareOnly());
    const QLocale locale;
    const QString all = countText(m_bets[tab]->rowCount(), locale);
    const int kept = m_betOrders[tab]->rowCount();
    setLabelText(l, kept == 0 ? u"Shown: none of the %1 bets"_s.arg(all)
                              : u"Shown: %1 of the %2 bets"_s.arg(countText(kept, locale), all));
}

} // namespace vq
