/*
 * Presents the stats' wheel regions as rows, with every figure read live from WheelStats when
 * data() is called. Only the wheel and the row count are cached. refresh() compares wheel kinds to
 * choose between a full reset, which also relabels the Name header, and announcing the changing
 * columns of every row. Name and Expected depend only on the wheel, so between resets they stay
 * unannounced.
 */
#include "wheel/views/sectormodel.h"

#include "wheel/views/wheeltext.h"
#include "wheel/wheelstats.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

SectorModel::SectorModel(const WheelStats& stats, QObject* parent)
    : QAbstractTableModel(parent), m_stats(stats), m_wheel(stats.wheel()),
      m_rows(stats.regions().count) {
}

int SectorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int SectorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SectorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Wheel wheel = m_stats.wheel();
    const WheelRegions& regions = m_stats.regions();
    const int r = index.row();
    const auto column = Column(index.column());
    if (role == Qt::TextAlignmentRole)
        return column == Name ? int(Qt::AlignLeft | Qt::AlignVCenter)
                              : int(Qt::AlignRight | Qt::AlignVCenter);
    // A region that never came is spoken as NeverCameSaid instead of being read as the NoFigure
    // mark.
    if (role == Qt::AccessibleTextRole && column == SpinsSince && m_stats.regionHits(r) == 0)
        return NeverCameSaid;
    // Rows beyond the stats' current region count get no data, for example when a view asks before
    // refresh() has reset the model to fewer regions.
    if (role != Qt::DisplayRole || r >= regions.count)
        return {};
    const QLocale locale;
    switch (column) {
    case Name:
        return regionName(wheel, regions, r);
    case Hits:
        return countText(m_stats.regionHits(r), locale);
    case Share:
        return shareText(m_stats.regionHits(r), m_stats.spins(), locale);
    case Expected:
        // For example, a region of 12 pockets on a 37-pocket wheel gives the share 12 of 37.
        return shareText(regions.pockets[std::size_t(r)].size(), wheel.pocketCount(), locale);
    case SpinsSince:
        return m_stats.regionHits(r) == 0 ? NoFigure
                                          : countText(m_stats.regionSpinsSince(r), locale);
    case ColumnCount:
        break;
    }
    return {};
}

QVariant SectorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (Column(section)) {
    case Name:
        return m_stats.regions().arcs ? u"Arc"_s : u"Sector"_s;
    case Hits:
        return u"Hits"_s;
    case Share:
        return u"Share"_s;
    case Expected:
        return u"Expected"_s;
    case SpinsSince:
        return u"Spins since"_s;
    case ColumnCount:
        break;
    }
    return {};
}

// The names and the fair shares change only with the wheel.
void SectorModel::refresh() {
    if (m_stats.wheel().kind() != m_wheel.kind()) {
        beginResetModel();
        m_wheel = m_stats.wheel();
        m_rows = m_stats.regions().count;
        endResetModel();
        // The Name header switches between Arc and Sector with the wheel, so its change is also
        // announced on its own.
        Q_EMIT headerDataChanged(Qt::Horizontal, Name, Name);
        return;
    }
    const int last = rowCount() - 1;
    // With no rows there is no valid index range to announce.
    if (last < 0)
        return;
    // Two ranges are needed to skip Expected, which sits between Share and SpinsSince.
    Q_EMIT dataChanged(index(0, Hits), index(last, Share));
    Q_EMIT dataChanged(index(0, SpinsSince), index(last, SpinsSince));
}

} // namespace vq
