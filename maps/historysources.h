#pragma once
// Where the history grids read their cells: the spins and the win/loss record
// held by the game. Nothing is copied; a cell is worked out when it is shown.

#include "maps/historygrid.h"
#include "tracking/classification.h"

namespace vq {

class Game;

// One family's grid: the column of the category hit is painted in its colour.
// The colour grid also shows the number in that cell, and "0" in both cells
// for a zero, which paints nothing.
class FamilyHistory final : public HistorySource {
public:
    FamilyHistory(const Game& game, Family family) : m_game(game), m_family(family) {}
    HistoryCell cell(std::size_t spin, int column) const override;
    std::size_t itemCount() const;

private:
    const Game& m_game;
    Family m_family;
};

// The win/loss grid: one row per decided spin, the "WIN" or "LOOSE" cell painted.
class WinLossHistory final : public HistorySource {
public:
    explicit WinLossHistory(const Game& game) : m_game(game) {}
    HistoryCell cell(std::size_t record, int column) const override;
    std::size_t itemCount() const;

private:
    const Game& m_game;
};

} // namespace vq
