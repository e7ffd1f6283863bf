#pragma once
// The wheel's sectors as a table, in the order Voisins du zéro, Tiers du
// cylindre, Orphelins, Jeu zéro, or on a wheel without them its four arcs
// clockwise from 0 (wheel/wheelregions.h): hits, share of the spins, the share
// a fair wheel gives (the region's pockets over the wheel's) and the spins
// since the region last came.
//
// It keeps the wheel it last showed: when the game's wheel changes, refresh()
// resets it, as its names, fair shares and header change then.

#include "roulette/wheel.h"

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
    Wheel m_wheel;
    int m_rows = 0;
};

} // namespace vq
