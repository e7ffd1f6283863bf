#include "wheel/views/sectormodel.h"

#include "wheel/views/wheeltext.h"
#include "wheel/wheelstats.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

QString sectorName(Sector s) {
    switch (s) {
    case Sector::Voisins:
        return u"Voisins du zéro"_s;
    case Sector::Tiers:
        return u"Tiers du cylindre"_s;
    case Sector::Orphelins:
        return u"Orphelins"_s;
    case Sector::JeuZero:
        return u"Jeu zéro"_s;
    }
    return {};
}

} // namespace

SectorModel::SectorModel(const WheelStats& stats, QObject* parent)
    : QAbstractTableModel(parent), m_stats(stats) {
}

int SectorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SectorCount;
}

int SectorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SectorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Sector s = Sectors[static_cast<std::size_t>(index.row())];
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
        return sectorName(s);
    case Hits:
        return countText(m_stats.sectorHits(s), locale);
    case Share:
        return shareText(m_stats.sectorHits(s), m_stats.spins(), locale);
    case Expected:
        return shareText(sectorSet(s).size(), PocketCount, locale);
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
    Q_EMIT dataChanged(index(0, Hits), index(SectorCount - 1, Share));
    Q_EMIT dataChanged(index(0, SpinsSince), index(SectorCount - 1, SpinsSince));
}

} // namespace vq
