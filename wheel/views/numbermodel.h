#pragma once
// The wheel's pockets as a table, row n for pocket n: the number, its hits, its
// share of the spins and the spins since it last came, the numbers away
// longest in bold (screen readers say "not come for 37 spins"). Every cell reads the figures as
// they are now; refresh() tells the views that they changed. Qt::UserRole gives each cell as a
// number, for sorting. A game on another wheel (38 pockets on double zero,
// pocket 37 named "00") resets it.

#include "roulette/wheel.h"

#include <QAbstractTableModel>
#include <QFont>

#include <array>
#include <cstdint>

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

    // Tells the views what changed since the last refresh: every share and
    // every absence (a spin moves them all), the hits of the numbers that
    // came or went, and the rows whose sleeper mark came or went; a reset
    // when the game's wheel has another number of pockets.
    void refresh();
    // The font of the view, made bold for the sleeper's row.
    void setViewFont(const QFont& font);

private:
    const WheelStats& m_stats;
    int m_rows = 0; // the pockets of the wheel the views were last told of
    QFont m_bold;
    std::array<std::int64_t, Wheel::MaxPockets> m_hits{}; // as the views were last told
    std::uint64_t m_sleepers = 0;                         // bit n: number n marked
};

} // namespace vq
