#include "maps/historysources.h"

#include "tracking/game.h"

namespace vq {

HistoryCell FamilyHistory::cell(std::size_t spin, int column) const {
    if (spin >= m_game.spinCount())
        return {};
    const int number = m_game.numberAt(spin);
    const int category = categoryOf(m_family, number);
    HistoryCell c;
    if (category == column)
        c.colour = QColor::fromRgb(cellColour(m_family, category));
    if (m_family == Family::Colour && (category == column || number == 0))
        c.text = QString::number(number);
    return c;
}

std::size_t FamilyHistory::itemCount() const {
    return m_game.spinCount();
}

HistoryCell WinLossHistory::cell(std::size_t record, int column) const {
    if (record >= m_game.winLossCount())
        return {};
    const int won = m_game.winLossAt(record) == PendingResult::Won ? 0 : 1;
    HistoryCell c;
    if (column == won)
        c.colour = won == 0 ? QColor(0x00, 0x80, 0x00) : QColor(0x80, 0x80, 0x80);
    return c;
}

std::size_t WinLossHistory::itemCount() const {
    return m_game.winLossCount();
}

} // namespace vq
