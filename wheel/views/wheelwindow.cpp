/*
 * Builds the wheel info tool window and keeps it in step with the game: the drawing, the sector
 * table and the fairness labels on the left, the number and recent tables on the right, and a note
 * under both. The window owns one WheelStats made from the game, and the drawing and the three
 * models all read it by reference. The widgets are built first, filled by showFigures(), and only
 * then does the window observe the game. A counted spin, a taken-back spin or a replaced game each
 * lead to figuresChanged().
 */
#include "wheel/views/wheelwindow.h"

#include "program/program.h"
#include "skin/celldelegate.h"
#include "skin/fonts.h"
#include "skin/titlebar.h"
#include "text/wordtext.h"
#include "tracking/game.h"
#include "wheel/views/numbermodel.h"
#include "wheel/views/recentmodel.h"
#include "wheel/views/sectormodel.h"
#include "wheel/views/wheeldrawing.h"
#include "wheel/views/wheeltext.h"
#include "wheel/wheelstats.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// The client size handed to ToolWindow; the right column's width is derived from Width: 700 - 362
// - 10 = 328.
constexpr int Width = 700;
constexpr int ClientHeight = 640;

// Captions and the verdict stand out: a size up, and bold.
QLabel* label(QWidget* parent, const char16_t* name, const QRect& rect, bool stands = false) {
    QLabel* l = toolLabel(parent, name, stands);
    l->setGeometry(rect);
    return l;
}

QLabel* caption(QWidget* parent, const char16_t* name, const QString& text, const QRect& rect) {
    QLabel* l = label(parent, name, rect, true);
    setLabelText(l, text);
    return l;
}

// A read-only table of `model` at (x, y), `width` wide. Given `rows`, it is
// exactly as high as its header and that many rows; else `height` high with a
// scroll bar. The columns take `widths`, the last one the rest.
QTableView* table(QWidget* parent, const char16_t* name, const QString& said,
                  QAbstractItemModel* model, QPoint at, int width, int rows, int height,
                  std::initializer_list<int> widths) {
    QTableView* t = toolTable(parent, QString::fromUtf16(name), said, model, widths);
    t->setItemDelegate(new CellDelegate(t));
    t->setVerticalScrollBarPolicy(rows > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    // A fixed row count gives a table that never scrolls: its header, the rows and the frame at
    // top and bottom.
    if (rows > 0)
        height =
            t->horizontalHeader()->sizeHint().height() + rows * ToolRowHeight + 2 * t->frameWidth();
    t->setGeometry(at.x(), at.y(), width, height);
    return t;
}

} // namespace

WheelWindow::WheelWindow(Program& program, QWidget* parent)
    : ToolWindow(u"WheelWindow"_s, u"Wheel info"_s, {Width, ClientHeight}, parent),
      m_game(program.game()) {
    // The figures hear the game first, then the window reads them.
    m_stats = std::make_unique<WheelStats>(m_game);
    // m_stats must exist before build(), whose widgets take it by reference, and build() must come
    // before showFigures(), which fills those widgets.
    build();
    showFigures();
    // Observing starts last, so no game event reaches a half-built window.
    m_game.addObserver(this);
}

WheelWindow::~WheelWindow() {
    // Observing stops before anything is torn down. m_content is deleted here because m_stats, a
    // member, is destroyed before the QWidget base deletes its children.
    m_game.removeObserver(this);
    // The tables and the drawing read the figures; they go first.
    delete m_content;
}

void WheelWindow::build() {
    m_content = new QWidget(this);
    m_content->setObjectName(u"WheelContent"_s);
    setContent(m_content);
    QWidget* c = m_content;

    // Left: the wheel, the sectors and the test of fairness.
    const int left = 10, leftWidth = 340;
    // 340 wide and 360 high, so the drawing's square wheel plus its legend fit the left column.
    m_drawing = new WheelDrawing(*m_stats, c);
    m_drawing->setGeometry(left, 6, leftWidth, 360);

    m_sectorCaption = caption(c, u"SectorCaption", u"Sectors"_s, {left, 372, leftWidth, 18});
    m_sectors = new SectorModel(*m_stats, c);
    // MaxRegions rows, so every sector or arc fits with no scroll bar.
    m_sectorTable = table(c, u"SectorTable", u"Sectors"_s, m_sectors, {left, 390}, leftWidth,
                          MaxRegions, 0, {110, 46, 56, 62});

    // Taken from the table's actual geometry, so the fairness block follows whatever height the
    // header and rows give the table.
    const int fairnessTop = m_sectorTable->geometry().bottom() + 9;
    caption(c, u"FairnessCaption", u"Fairness: chi-square test against a fair wheel"_s,
            {left, fairnessTop, leftWidth, 18});
    constexpr int line = 18; // a label's height for one line of text
    m_statisticLabel = label(c, u"StatisticLabel", {left, fairnessTop + line, 160, line});
    m_degreesLabel =
        label(c, u"DegreesLabel", {left + 170, fairnessTop + line, leftWidth - 170, line});
    m_pValueLabel = label(c, u"PValueLabel", {left, fairnessTop + 2 * line, leftWidth, line});
    // The two-line verdict starts at 56, just under the p-value line, which ends at 3 × 18 = 54.
    m_verdictLabel = label(c, u"VerdictLabel", {left, fairnessTop + 56, leftWidth, 2 * line}, true);
    m_verdictLabel->setWordWrap(true);
    m_verdictLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Right: the numbers and the recent spins.
    const int right = 362, rightWidth = Width - right - 10;
    caption(c, u"NumberCaption", u"Numbers"_s, {right, 6, rightWidth, 18});
    m_awayLabel = label(c, u"AwayLabel", {right, 24, rightWidth, 18});
    m_numbers = new NumberModel(*m_stats, c);
    // The proxy sorts by NumberModel::SortRole rather than by the shown text, and starts ascending
    // by number.
    m_numberOrder = new QSortFilterProxyModel(c);
    m_numberOrder->setObjectName(u"NumberOrder"_s);
    m_numberOrder->setSortRole(NumberModel::SortRole);
    m_numberOrder->setSourceModel(m_numbers);
    m_numberTable = table(c, u"NumberTable", u"Numbers"_s, m_numberOrder, {right, 44}, rightWidth,
                          0, 400, {58, 66, 70});
    m_numberTable->setSortingEnabled(true);
    m_numberTable->sortByColumn(NumberModel::Number, Qt::AscendingOrder);
    m_numbers->setViewFont(m_numberTable->font());

    m_recentLabel = label(c, u"RecentLabel", {right, 452, rightWidth, 18}, true);
    m_recent = new RecentModel(*m_stats, c);
    // No accessible name yet: showFigures() sets it from the recent window, which depends on the
    // game's wheel.
    m_recentTable = table(c, u"RecentTable", QString(), m_recent, {right, 470}, rightWidth,
                          WheelStats::HotColdCount, 0, {86, 76, 86});

    // Under both halves: what the figures are, and what they are not.
    m_pastLabel = label(c, u"PastLabel", {left, 598, Width - 2 * left, 2 * line});
    m_pastLabel->setWordWrap(true);
    m_pastLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setLabelText(m_pastLabel, pastFiguresText());
}

void WheelWindow::spinStep(SpinStep step, int) {
    // Only the Count step refreshes; the other steps of a spin leave the figures alone.
    if (step == SpinStep::Count)
        figuresChanged();
}

void WheelWindow::spinTakenBack(const TakenBack&) {
    figuresChanged();
}

void WheelWindow::gameReplaced() {
    figuresChanged();
}

void WheelWindow::showFigures() {
    const QLocale locale;
    const WheelStats& s = *m_stats;
    // The drawing and the models refresh before the labels are rewritten from the same figures.
    m_drawing->refresh();
    m_sectors->refresh();
    m_numbers->refresh();
    m_recent->refresh();

    // A wheel without named sectors shows its arcs; the recent window is one
    // spin per pocket of the game's wheel.
    const QString regions = s.regions().arcs ? u"Arcs"_s : u"Sectors"_s;
    setLabelText(m_sectorCaption, regions);
    m_sectorTable->setAccessibleName(regions);
    m_recentTable->setAccessibleName(
        u"Numbers that came most and least often in the last %1 spins"_s.arg(s.recentWindow()));

    QString away;
    const std::vector<int> sleepers = s.sleepers();
    // No sleepers only before the first spin. A single sleeper is named, with how long it has been
    // away if it ever came, else with the spins it has missed. Several are given by their count.
    if (sleepers.empty())
        away = u"Away longest: none before the first spin"_s;
    else if (sleepers.size() == 1)
        away = u"Away longest: %1, %2"_s.arg(s.wheel().name(sleepers.front()),
                                             s.hasCome(sleepers.front())
                                                 ? notComeForText(s.longestAway(), locale)
                                                 : notComeInText(s.spins(), locale));
    else
        away = u"%1 numbers %2"_s.arg(countText(std::int64_t(sleepers.size()), locale),
                                      notComeInText(s.spins(), locale));
    setLabelText(m_awayLabel, away);
    QString recent = u"Last %1 spins"_s.arg(s.recentWindow());
    // At zero spins the window's count is kept with "none yet". While fewer spins than the window
    // have come, the actual number is shown instead, for example 12 spins of a 37-spin window.
    if (s.spins() == 0)
        recent += u": none yet"_s;
    else if (s.recentSpins() < s.recentWindow())
        recent = u"Last %1 (all so far)"_s.arg(spinCountText(s.recentSpins(), locale));
    setLabelText(m_recentLabel, recent);

    const Fairness f = s.fairness();
    // No statistic at zero spins; the p-value is withheld until the test has its minimum spins,
    // which the label then gives.
    setLabelText(m_statisticLabel, s.spins() == 0
                                       ? u"Chi-square: none yet"_s
                                       : u"Chi-square: "_s + decimalText(f.statistic, 2, locale));
    setLabelText(m_degreesLabel, u"Degrees of freedom: %1"_s.arg(countText(f.degrees, locale)));
    setLabelText(m_pValueLabel,
                 f.verdict == Verdict::TooFewSpins
                     ? u"p-value: not given below %1"_s.arg(spinCountText(f.minSpins, locale))
                     : u"p-value: "_s + pValueText(f.pValue, locale));
    setLabelText(m_verdictLabel, verdictText(f, locale));
}

} // namespace vq
