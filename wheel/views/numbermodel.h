#pragma once
// The 37 numbers as a table, row n for number n: the number, its hits, its
// share of the spins and the spins since it last came, the sleeper marked
// "(sleeper)" in bold. Every cell reads the figures as they are now;
// refresh() tells the views that they changed. Qt::UserRole gives each cell
// as a number, for sorting.

#include <QAbstractTableModel>
#include <QFont>

namespace vq {

class WheelStats;

class NumberModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Hits, Share, SpinsSince, ColumnCount };
    static constexpr int SortRole = Qt::UserRole;

    explicit NumberModel(const WheelStats& stats, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Every figure may have changed: a spin moves every number's absence.
    void refresh();
    // The font of the view, made bold for the sleeper's row.
    void setViewFont(const QFont& font);

private:
    const WheelStats& m_stats;
    QFont m_bold;
};

} // namespace vq
