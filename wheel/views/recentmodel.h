#pragma once
// The five numbers that came most often and the five that came least often in
// the recent spins (as many as the wheel has pockets) as a table: "Most
// often", its hits, "Least often", its hits. Empty cells where
// fewer numbers came than five. It holds the lists as refresh() last read
// them, since every paint reads each cell, and tells the views only the
// rows that changed.

#include <QAbstractTableModel>

#include <array>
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

    // Reads the lists again and tells the views the rows that changed.
    void refresh();

private:
    struct Entry {
        int number = -1; // -1: an empty cell
        int hits = 0;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    using List = std::array<Entry, 5>;
    List read(const std::vector<int>& numbers) const;
    const List& list(int column) const { return column < Coldest ? m_hottest : m_coldest; }

    const WheelStats& m_stats;
    List m_hottest;
    List m_coldest;
};

} // namespace vq
