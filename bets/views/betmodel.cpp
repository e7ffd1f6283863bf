/*
 * Presents one bet family's figures from BetStats as a Qt table model, with one row per bet of the
 * family and one column per figure or chance. readRows copies each bet's figures and chances into
 * m_rows. data() and sorting read only that copy, so the view shows the game as it stood at the
 * last refresh(). A row's bet is m_first plus the row. refresh() must be called after the stats
 * change; when a replaced game brings another table, it resets the model with the new layout's
 * rows.
 */
#include "bets/views/betmodel.h"

#include "text/figuretext.h"
#include "text/wordtext.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// The figure whose chance a column shows, if it shows one.
std::optional<BetFigure> chanceOf(BetModel::Column column) {
    switch (column) {
    case BetModel::DelayChance:
        return BetFigure::CurrentDelay;
    case BetModel::LongestDelayChance:
        return BetFigure::LongestDelay;
    case BetModel::LongestRunChance:
        return BetFigure::LongestRun;
    default:
        return std::nullopt;
    }
}

} // namespace

// m_rows is already sized to the family's bet count when readRows fills it.
BetModel::BetModel(const BetStats& stats, BetFamily family, QObject* parent)
    : QAbstractTableModel(parent), m_stats(stats), m_family(family), m_layout(&stats.layout()),
      m_first(stats.layout().firstBet(family)),
      m_rows(std::size_t(stats.layout().betCount(family))) {
    readRows();
}

// The model is a flat table: only the invisible root has rows and columns.
int BetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int BetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Chance columns show the stored chance, or NoFigure when there is none. The other columns format
// the row's counts in the user's locale.
QString BetModel::text(const Row& row, int bet, Column column) const {
    const QLocale locale;
    if (const auto figure = chanceOf(column)) {
        const std::optional<double> chance = row.chances[std::size_t(*figure)];
        return chance ? chanceText(seenChance(*chance), locale) : NoFigure;
    }
    switch (column) {
    case Bet:
        return betName(bet, *m_layout);
    case Hits:
        return countText(row.hits, locale);
    case Expected:
        return decimalText(row.expected, 1, locale);
    case Delay:
        // A current delay of -1 means there have been no spins yet.
        return row.delay < 0 ? NoFigure : countText(row.delay, locale);
    case LongestDelay:
        return countText(row.longestDelay, locale);
    case Run:
        return countText(row.run, locale);
    case LongestRun:
        return countText(row.longestRun, locale);
    default:
        return {};
    }
}

// Rows without a figure ("–", before the first spin) sort after every row
// with one.
QVariant BetModel::sortValue(const Row& row, int bet, Column column) const {
    if (const auto figure = chanceOf(column)) {
        const std::optional<double> c = row.chances[std::size_t(*figure)];
        // Chances are at most 1, so 2.0 places a missing one after every real one when sorting
        // ascending.
        return c ? *c : 2.0;
    }
    switch (column) {
    case Bet:
        // Bets sort by index, which is table order.
        return bet;
    case Hits:
        // 64-bit counts go in as qlonglong, which QVariant holds.
        return qlonglong(row.hits);
    case Expected:
        return row.expected;
    case Delay:
        return qlonglong(row.delay);
    case LongestDelay:
        return qlonglong(row.longestDelay);
    case Run:
        return qlonglong(row.run);
    case LongestRun:
        return qlonglong(row.longestRun);
    default:
        return {};
    }
}

QVariant BetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // Values come from the copy that readRows made, not from the stats directly.
    const Row& row = m_rows[std::size_t(index.row())];
    const int bet = m_first + index.row();
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(row, bet, column);
    case Qt::AccessibleDescriptionRole:
        // Screen readers are told why a cell is empty, or what the delay of a bet that has not
        // come means. chances[0] is the current delay's chance, since CurrentDelay is the first
        // BetFigure.
        if (column == Delay && row.delay < 0)
            return u"no spins yet"_s;
        if (column == DelayChance && !row.chances[0])
            return u"no delay yet"_s;
        if (column == Delay && !row.came)
            return notComeInText(row.delay, QLocale());
        return {};
    case SortRole:
        return sortValue(row, bet, column);
    case RareRole:
        // A row counts as rare when the table-wide bound for its rarest figure is under 1 %.
        return row.tableChance && *row.tableChance < RareChance;
    case Qt::ToolTipRole:
        // Only a bet that has not come gets this tooltip, since its delay is then the whole game.
        if (column == Delay && row.delay >= 0 && !row.came)
            return notComeInText(row.delay, QLocale());
        if (column == Bet) {
            QString tip = u"%1: %2"_s.arg(betName(bet, *m_layout), betNumbers(bet, *m_layout));
            // The table-wide bound is added only once there has been a spin.
            if (row.tableChance)
                tip +=
                    u"\nSome figure of the table as rare as its rarest, on a fair wheel: %1"_s.arg(
                        chanceBoundText(seenChance(*row.tableChance), QLocale()));
            return tip;
        }
        return {};
    case Qt::TextAlignmentRole:
        // Bet names are left-aligned; all the figure columns are right-aligned.
        return column == Bet ? int(Qt::AlignLeft | Qt::AlignVCenter)
                             : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant BetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Rows are numbered from 1.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const bool shown = role == Qt::DisplayRole;
    // Shown on two lines; said and hinted on one.
    const QString sep = shown ? u"\n"_s : u" "_s;
    // Only the display, accessible-text and tooltip roles get header text.
    if (!shown && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    // Columns not listed here get no tooltip rather than their name.
    if (role == Qt::ToolTipRole) {
        switch (Column(section)) {
        case Delay:
            return u"Spins since it last came; the whole game if it has not come"_s;
        case DelayChance:
            return u"How often a fair wheel keeps it away that long: (1 − p)^delay"_s;
        case LongestDelay:
            return u"The longest stretch of spins without it, the current one included"_s;
        case LongestDelayChance:
            return u"How often a fair wheel shows a delay that long in a game of this many spins"_s;
        case Run:
            return u"Spins in a row up to the last one on which it came"_s;
        case LongestRunChance:
            return u"How often a fair wheel shows a run that long in a game of this many spins"_s;
        default:
            return {};
        }
    }
    switch (Column(section)) {
    case Bet:
        return u"Bet"_s;
    case Hits:
        return u"Hits"_s;
    case Expected:
        return u"Expected"_s;
    case Delay:
        return u"Delay"_s;
    case DelayChance:
        return u"Delay"_s + sep + u"chance"_s;
    case LongestDelay:
        return u"Longest"_s + sep + u"delay"_s;
    case LongestDelayChance:
        return u"Longest delay"_s + sep + u"chance"_s;
    case Run:
        return u"Run"_s;
    case LongestRun:
        return u"Longest"_s + sep + u"run"_s;
    case LongestRunChance:
        return u"Longest run"_s + sep + u"chance"_s;
    // ColumnCount is not a column; it is listed so the switch covers the whole enum.
    case ColumnCount:
        break;
    }
    return {};
}

void BetModel::refresh() {
    // A replaced game on another wheel brings another layout, which changes the family's first bet
    // and count. The rows are therefore rebuilt inside a reset, so views drop every index they
    // held.
    if (&m_stats.layout() != m_layout) {
        beginResetModel();
        m_layout = &m_stats.layout();
        m_first = m_layout->firstBet(m_family);
        m_rows.assign(std::size_t(m_layout->betCount(m_family)), Row());
        readRows();
        endResetModel();
        return;
    }
    readRows();
    // With no rows, index(-1, …) would be invalid, so nothing is signalled. The range starts at
    // Hits, because a bet's name does not change while the layout stays the same.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, Hits), index(rowCount() - 1, ColumnCount - 1));
}

// Copies every figure and chance once per refresh, so painting and sorting never recompute the run
// chances.
void BetModel::readRows() {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const int bet = m_first + int(i);
        Row& r = m_rows[i];
        r.hits = m_stats.hits(bet);
        r.expected = m_stats.expectedHits(bet);
        r.delay = m_stats.currentDelay(bet);
        r.came = m_stats.hasCome(bet);
        r.tableChance = m_stats.tableChance(bet);
        r.longestDelay = m_stats.longestDelay(bet);
        r.run = m_stats.currentRun(bet);
        r.longestRun = m_stats.longestRun(bet);
        for (BetFigure f :
             {BetFigure::CurrentDelay, BetFigure::LongestDelay, BetFigure::LongestRun})
            r.chances[std::size_t(f)] = m_stats.chance(bet, f);
    }
}

} // namespace vq
