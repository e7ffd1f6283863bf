#pragma once
// The wheel's sectors as a table, in the order Voisins du zéro, Tiers du
// cylindre, Orphelins, Jeu zéro: hits, share of the spins, the share a fair
// wheel gives (the sector's pockets over the wheel's) and the spins since the
// sector last came.

#include <QAbstractTableModel>

namespace vq {

class WheelStats;

class SectorModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Hits, Share, Expected, SpinsSince, ColumnCount };

    explicit SectorModel(const WheelStats& stats, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void refresh();

private:
    const WheelStats& m_stats;
};

} // namespace vq
