#include "tracking/game.h"

#include <algorithm>

namespace vq {

void Game::beginTurn(int number) {
    m_numbers.push_back(static_cast<std::uint8_t>(number));
    ++m_turn;
}

void Game::addMoneySample(double balance) { m_money.push_back(balance); }

void Game::countNumber(int number) { ++m_hits[static_cast<std::size_t>(number)]; }

void Game::raiseMeters(int number) {
    if (number == 0)
        return; // a zero is no move for any category
    for (int& m : m_meters)
        m = std::min(m + 1, MeterMax);
}

int Game::recordFamily(Family f, int number) {
    const int category = categoryOf(f, number);
    if (category < 0)
        return -1;
    ++m_tallies[static_cast<std::size_t>(chartOf(f))][static_cast<std::size_t>(category)];
    m_meters[static_cast<std::size_t>(meterOf(f, category))] = 0;
    return category;
}

void Game::recordWinLoss(PendingResult result) {
    const bool won = result == PendingResult::Won;
    ++m_tallies[static_cast<std::size_t>(ChartId::WinLoss)][won ? 0 : 1];
    m_winLoss.push_back(won ? PendingResult::Won : PendingResult::Lost);
}

std::int64_t Game::chartTotal(ChartId c) const {
    const auto& bars = m_tallies[static_cast<std::size_t>(c)];
    return bars[0] + bars[1] + bars[2];
}

std::int64_t Game::difference(int i) const {
    const ChartId c = DifferenceCharts[static_cast<std::size_t>(i)];
    return tally(c, 1) - tally(c, 0);
}

void Game::updateExtremes() {
    for (int i = 0; i < DifferenceCount; ++i) {
        Extremes& e = m_extremes[static_cast<std::size_t>(i)];
        const std::int64_t d = difference(i);
        e.maxNew = d > e.max;
        if (e.maxNew)
            e.max = d;
        e.minNew = d < e.min;
        if (e.minNew)
            e.min = d;
    }
}

void Game::recordSpin(int number, double balance, bool winLossOn, PendingResult answer) {
    beginTurn(number);
    addMoneySample(balance);
    countNumber(number);
    raiseMeters(number);
    for (Family f : Families)
        recordFamily(f, number);
    if (winLossOn) {
        if (m_pending == PendingResult::None)
            m_pending = answer == PendingResult::Won ? PendingResult::Won : PendingResult::Lost;
        recordWinLoss(m_pending);
    }
    clearPending();
    updateDifferences();
    updateExtremes();
}

void Game::reserve(std::size_t spins) {
    m_numbers.reserve(spins);
    m_money.reserve(spins);
    m_winLoss.reserve(spins);
}

} // namespace vq
