#include "wheel/views/sectormodel.h"

#include "wheel/views/wheeltext.h"
#include "wheel/wheelstats.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

SectorModel::SectorModel(const WheelStats& stats, QObject* parent)
    : QAbstractTableModel(parent), m_stats(stats) {
}

int SectorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_stats.wheel().sectorCount();
}

int SectorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SectorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Wheel wheel = m_stats.wheel();
    const Sector s = wheel.sectorAt(index.row());
    const auto column = Column(index.column());
    if (role == Qt::TextAlignmentRole)
        return column == Name ? int(Qt::AlignLeft | Qt::AlignVCenter)
                              : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::AccessibleTextRole && column == SpinsSince && m_stats.sectorHits(s) == 0)
        return NeverCameSaid;
    if (role != Qt::DisplayRole)
        return {};
    const QLocale locale;
    switch (column) {
    case Name:
        return Wheel::sectorName(s);
    case Hits:
        return countText(m_stats.sectorHits(s), locale);
    case Share:
        return shareText(m_stats.sectorHits(s), m_stats.spins(), locale);
    case Expected:
        return shareText(wheel.sectorPockets(s).size(), wheel.pocketCount(), locale);
    case SpinsSince:
        return m_stats.sectorHits(s) == 0 ? NoFigure
                                          : countText(m_stats.sectorSpinsSince(s), locale);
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
        return u"Sector"_s;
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

// The names and the fair shares never change.
void SectorModel::refresh() {
    const int last = rowCount() - 1;
    if (last < 0)
        return;
    Q_EMIT dataChanged(index(0, Hits), index(last, Share));
    Q_EMIT dataChanged(index(0, SpinsSince), index(last, SpinsSince));
}

} // namespace vq
