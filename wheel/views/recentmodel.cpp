#include "wheel/views/recentmodel.h"

#include "wheel/views/wheeltext.h"
#include "wheel/wheelstats.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

RecentModel::RecentModel(const WheelStats& stats, QObject* parent)
    : QAbstractTableModel(parent), m_stats(stats) {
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
    const std::vector<int>& list = column < Coldest ? m_hottest : m_coldest;
    const auto row = std::size_t(index.row());
    if (row >= list.size())
        return QString();
    const int n = list[row];
    if (column == Hottest || column == Coldest)
        return QString::number(n);
    return countText(m_stats.recentHits(n), QLocale());
}

QVariant RecentModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (Column(section)) {
    case Hottest:
        return u"Hottest"_s;
    case Coldest:
        return u"Coldest"_s;
    case HottestHits:
    case ColdestHits:
        return u"Hits"_s;
    case ColumnCount:
        break;
    }
    return {};
}

void RecentModel::refresh() {
    m_hottest = m_stats.hottest();
    m_coldest = m_stats.coldest();
    Q_EMIT dataChanged(index(0, 0), index(WheelStats::HotColdCount - 1, ColumnCount - 1));
}

} // namespace vq
