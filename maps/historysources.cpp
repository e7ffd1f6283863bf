/*
 * Both sources work out each cell from the game when it is asked for, and an index at or past the
 * game's count gives an empty cell. FamilyHistory paints the column equal to the spin's category
 * in that family's colour; WinLossHistory paints column 0 green for a win and column 1 grey
 * otherwise.
 */
#include "maps/historysources.h"

#include "tracking/game.h"

namespace vq {

MapCell FamilyHistory::cell(std::size_t spin, int column) const {
    if (spin >= m_game.spinCount())
        return {};
    const int number = m_game.numberAt(spin);
    const int category = categoryOf(m_family, number);
    MapCell c;
    if (category == column) {
        c.painted = true;
        c.rgb = cellColour(m_family, category);
    }
    // For a zero the number goes into every column asked, whatever its category.
    if (m_family == Family::Colour && (category == column || Wheel::isZero(number)))
        c.text = m_game.wheel().name(number);
    return c;
}

std::size_t FamilyHistory::itemCount() const { return m_game.spinCount(); }

MapCell WinLossHistory::cell(std::size_t record, int column) const {
    if (record >= m_game.winLossCount())
        return {};
    // Any result other than Won counts as lost and lands in column 1.
    const int lost = m_game.winLossAt(record) == PendingResult::Won ? 0 : 1;
    MapCell c;
    if (column == lost) {
        c.painted = true;
        c.rgb = lost == 0 ? 0x008000 : 0x808080;
    }
    return c;
}

std::size_t WinLossHistory::itemCount() const { return m_game.winLossCount(); }

} // namespace vq
