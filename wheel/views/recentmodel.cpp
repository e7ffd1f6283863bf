/*
 * Shows two five-entry lists, the hottest and the coldest numbers with their recent hits.
 * refresh() reads them from WheelStats and caches them, and data() serves cells from that cache
 * alone, so views see new figures only after a refresh(). Columns before Coldest read the hot
 * list, and the rest read the cold one.
 */
#include "wheel/views/recentmodel.h"

#include "text/figuretext.h"
#include "wheel/wheelstats.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

// List is a fixed array of five, so it must match the row count.
static_assert(WheelStats::HotColdCount == 5, "RecentModel::List holds five entries");

RecentModel::RecentModel(const WheelStats& stats, QObject* parent)
    : QAbstractTableModel(parent), m_stats(stats) {
    // Fills the cache before any view reads it. Entries that differ from the empty defaults emit
    // dataChanged() while no view is attached.
    refresh();
}

int RecentModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : WheelStats::HotColdCount;
}

int RecentModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecentModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const auto column = Column(index.column());
    if (role == Qt::TextAlignmentRole)
        return column == Hottest || column == Coldest ? int(Qt::AlignCenter)
                                                      : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const Entry& e = list(column)[std::size_t(index.row())];
    // Unfilled rows hold number -1 and show empty text in both of their columns.
    if (e.number < 0)
        return QString();
    if (column == Hottest || column == Coldest)
        return m_stats.wheel().name(e.number);
    return countText(e.hits, QLocale());
}

QVariant RecentModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (Column(section)) {
    case Hottest:
        return u"Most often"_s;
    case Coldest:
        return u"Least often"_s;
    case HottestHits:
    case ColdestHits:
        return u"Hits"_s;
    case ColumnCount:
        break;
    }
    return {};
}

RecentModel::List RecentModel::read(const std::vector<int>& numbers) const {
    List out;
    // Copies at most five numbers: a shorter list leaves the remaining entries empty, and a longer
    // list is cut.
    for (std::size_t i = 0; i < numbers.size() && i < out.size(); ++i)
        out[i] = {numbers[i], m_stats.recentHits(numbers[i])};
    return out;
}

void RecentModel::refresh() {
    const List hottest = read(m_stats.hottest());
    const List coldest = read(m_stats.coldest());
    for (int row = 0; row < WheelStats::HotColdCount; ++row) {
        const auto r = std::size_t(row);
        // Entries compare both number and hits, so a row is announced when either one changes.
        if (hottest[r] != m_hottest[r]) {
            m_hottest[r] = hottest[r];
            Q_EMIT dataChanged(index(row, Hottest), index(row, HottestHits));
        }
        if (coldest[r] != m_coldest[r]) {
            m_coldest[r] = coldest[r];
            Q_EMIT dataChanged(index(row, Coldest), index(row, ColdestHits));
        }
    }
}

} // namespace vq
