#pragma once
// The five hottest and the five coldest numbers of the recent spins (the last
// 37) as a table: "Hottest", its hits, "Coldest", its hits. Empty cells where
// fewer numbers came than five. It holds the lists as refresh() last read
// them, since every paint reads each cell.

#include <QAbstractTableModel>

#include <vector>

namespace vq {

class WheelStats;

class RecentModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Hottest, HottestHits, Coldest, ColdestHits, ColumnCount };

    explicit RecentModel(const WheelStats& stats, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Reads the lists again from the figures.
    void refresh();

private:
    const WheelStats& m_stats;
    std::vector<int> m_hottest;
    std::vector<int> m_coldest;
};

} // namespace vq
