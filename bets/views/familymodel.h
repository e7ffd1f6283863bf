#pragma once
// A family as a whole, three rows: for the current delay, the longest delay
// and the longest run, the rarest figure of its bets (the smallest chance on
// a fair wheel, not the largest count: the bets may differ in size), which
// bets show it, and how often at most some bet of the family shows a figure
// that rare on a fair wheel (the bets times that chance, Bonferroni's
// bound). Worked out in refresh(), over the bets of the table the game's
// wheel has then.

#include "bets/betstats.h"

#include <QAbstractTableModel>

#include <array>

class QLocale;

namespace vq {

class FamilyModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Figure, Rarest, Bets, SomeBet, ColumnCount };

    FamilyModel(const BetStats& stats, BetFamily family, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void refresh();

private:
    QString text(int row, Column column) const;
    QString notComeSuffix(int row, const FamilyExtreme& extreme, const QLocale& locale) const;

    const BetStats& m_stats;
    BetFamily m_family;
    const BetLayout* m_layout; // the table the extremes are of
    std::array<FamilyExtreme, BetFigureCount> m_extremes;
};

} // namespace vq
