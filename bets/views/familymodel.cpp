/*
 * Shows one row per bet figure of a family: the rarest value among its bets, the bets that show
 * it, and a bound on how often some bet shows it. refresh() caches the layout and each figure's
 * FamilyExtreme from BetStats, then signals the cells that changed. text() formats only from that
 * cache, so the view reflects the game as of the last refresh().
 */
#include "bets/views/familymodel.h"

#include "bets/views/betmodel.h"
#include "text/figuretext.h"
#include "text/wordtext.h"

#include <QLocale>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// The Bets column names at most this many bets and counts the rest.
constexpr int NamesShown = 3;

} // namespace

FamilyModel::FamilyModel(const BetStats& stats, BetFamily family, QObject* parent)
    : QAbstractTableModel(parent), m_stats(stats), m_family(family), m_layout(&stats.layout()) {
    // Fills the cache, so the rows can be read before anyone else calls refresh().
    refresh();
}

int FamilyModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : BetFigureCount;
}

int FamilyModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// A delay as long as the game is that of bets not come at all: said so.
QString FamilyModel::notComeSuffix(int row, const FamilyExtreme& e, const QLocale& locale) const {
    // A delay equal to the game's spin count means the bets never came. Values of 0 or less get no
    // suffix, so an empty game (0 spins, delay 0) is not reported as "not come".
    const bool delay = row == int(BetFigure::CurrentDelay) || row == int(BetFigure::LongestDelay);
    if (!delay || e.value <= 0 || e.value != m_stats.spins())
        return {};
    return u": "_s + notComeInText(e.value, locale);
}

QString FamilyModel::text(int row, Column column) const {
    const QLocale locale;
    const FamilyExtreme& e = m_extremes[std::size_t(row)];
    switch (column) {
    case Figure: {
        static const std::array<QString, BetFigureCount> names{
            u"Current delay"_s, u"Longest delay"_s, u"Longest run"_s};
        return names[std::size_t(row)];
    }
    case Rarest:
        return e.value < 0 ? NoFigure : countText(e.value, locale);
    case Bets: {
        if (e.bets.empty())
            return NoFigure;
        const auto count = int(e.bets.size());
        // When every bet of the family shares the extreme, the text says so: a single bet gives
        // its name, and more give "all N".
        if (count == m_layout->betCount(m_family))
            return (count == 1 ? betName(e.bets.front(), *m_layout)
                               : u"all %1"_s.arg(countText(count, locale))) +
                   notComeSuffix(row, e, locale);
        QStringList names;
        // Five bets, for example, give the first three names followed by " and 2 more".
        for (int i = 0; i < std::min(count, NamesShown); ++i)
            names << betName(e.bets[std::size_t(i)], *m_layout);
        QString out = names.join(u", "_s);
        if (count > NamesShown)
            out += u" and %1 more"_s.arg(countText(count - NamesShown, locale));
        return out + notComeSuffix(row, e, locale);
    }
    case SomeBet:
        // seenChance() turns a bound of 0 into the smallest double, so the text never reads as
        // zero.
        return e.value < 0 ? NoFigure : chanceBoundText(seenChance(e.atMost), locale);
    case ColumnCount:
        break;
    }
    return {};
}

QVariant FamilyModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(index.row(), column);
    case Qt::TextAlignmentRole:
        // Only the count column is right-aligned. Names and chance texts read from the left.
        return column == Rarest ? int(Qt::AlignRight | Qt::AlignVCenter)
                                : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant FamilyModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::ToolTipRole && section == Rarest)
        return u"The figure a fair wheel shows least often for its bet: the smallest chance, "
               u"as bets of different sizes differ"_s;
    if (role == Qt::ToolTipRole && section == SomeBet)
        return u"A bound: the family's bets times the rarest chance, at most 1"_s;
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (Column(section)) {
    case Figure:
        return u"Figure"_s;
    case Rarest:
        return u"Rarest"_s;
    case Bets:
        return u"Shown by"_s;
    case SomeBet:
        return u"Some bet, on a fair wheel"_s;
    case ColumnCount:
        break;
    }
    return {};
}

void FamilyModel::refresh() {
    // The wheel may have changed since the last refresh, and with it the table of bets that the
    // names and counts come from.
    m_layout = &m_stats.layout();
    for (BetFigure f : {BetFigure::CurrentDelay, BetFigure::LongestDelay, BetFigure::LongestRun})
        m_extremes[std::size_t(f)] = m_stats.familyExtreme(m_family, f);
    // The row count never changes, so no reset is needed. The Figure column holds fixed text and
    // is left out of the range.
    Q_EMIT dataChanged(index(0, Rarest), index(BetFigureCount - 1, ColumnCount - 1));
}

} // namespace vq
