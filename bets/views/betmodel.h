#pragma once
// One family's bets as a table, a row per bet in table order: its name, hits,
// expected hits, current delay with its chance, longest delay with its
// chance, current run, longest run with its chance. The figures are read
// from the core and their chances worked out in refresh(), once per change,
// so that painting and sorting only look them up. SortRole gives each cell as
// a number; RareRole says whether the row is rare for the whole table: some
// figure of the table as rare as its rarest shows on a fair wheel at most
// RareChance of the time (BetStats::tableChance).
// Every cell's accessible name is its text.
//
// It keeps the table of bets it last read: when the game's wheel changes, the
// family's bets change with it (38 numbers and the splits with 00 on double
// zero; no sectors there), and refresh() resets it.

#include "bets/betlayout.h"
#include "bets/betstats.h"

#include <QAbstractTableModel>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace vq {

// A fair wheel's chance of at least what the game showed is never none: one
// too small for a double, worked out as 0, is shown as the smallest there is
// ("< 0.01 %", not "0 %").
inline double seenChance(double chance) {
    return std::max(chance, std::numeric_limits<double>::denorm_min());
}

class BetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Bet,
        Hits,
        Expected,
        Delay,
        DelayChance,
        LongestDelay,
        LongestDelayChance,
        Run,
        LongestRun,
        LongestRunChance,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int RareRole = Qt::UserRole + 1;

    BetModel(const BetStats& stats, BetFamily family, QObject* parent = nullptr);

    BetFamily family() const { return m_family; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Reads the figures anew and tells the views that they changed.
    void refresh();

private:
    struct Row {
        std::int64_t hits = 0;
        double expected = 0;
        std::int64_t delay = -1, longestDelay = 0, run = 0, longestRun = 0;
        bool came = false; // its delay is the whole game while it has not come
        std::optional<double> tableChance; // BetStats::tableChance
        std::array<std::optional<double>, BetFigureCount> chances{};
    };
    QString text(const Row& row, int bet, Column column) const;
    QVariant sortValue(const Row& row, int bet, Column column) const;
    void readRows();

    const BetStats& m_stats;
    BetFamily m_family;
    const BetLayout* m_layout; // the table the rows are of
    int m_first;
    std::vector<Row> m_rows;
};

} // namespace vq
