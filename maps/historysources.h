#pragma once
// What the maps grids show, worked out from the game when a cell comes into
// view: nothing is copied. Item 0 is the oldest; a grid shows the newest on top.

#include "tracking/classification.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace vq {

class Game;

struct MapCell {
    bool painted = false;    // the cell has a colour of its own
    std::uint32_t rgb = 0;   // 0xRRGGBB, when painted
    QString text;
};

class MapSource {
public:
    virtual ~MapSource() = default;
    // The cell of one column for item `item` (0 = the first item inserted).
    virtual MapCell cell(std::size_t item, int column) const = 0;
    // Items so far: a grid holds one row for each.
    virtual std::size_t itemCount() const = 0;
};

// One family's grid, a row per spin: the column of the category hit is
// painted in its colour. The colour grid also shows the number in that cell,
// and "0" in both cells for a zero, which paints nothing.
class FamilyHistory final : public MapSource {
public:
    FamilyHistory(const Game& game, Family family) : m_game(game), m_family(family) {}
    MapCell cell(std::size_t spin, int column) const override;
    std::size_t itemCount() const override;

private:
    const Game& m_game;
    Family m_family;
};

// The win/loss grid: one row per decided spin, the "WIN" or "LOOSE" cell painted.
class WinLossHistory final : public MapSource {
public:
    explicit WinLossHistory(const Game& game) : m_game(game) {}
    MapCell cell(std::size_t record, int column) const override;
    std::size_t itemCount() const override;

private:
    const Game& m_game;
};

} // namespace vq
