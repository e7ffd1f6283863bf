/*
 * Mirrors the game's balance samples onto the money line: each Money step adds a point, a
 * take-back drops the last, and a replaced game redraws all.
 */
#include "bankroll/views/moneyhistory.h"

#include "tracking/game.h"
#include "tracking/views/chartplugin.h"

namespace vq {

MoneyHistory::MoneyHistory(Game& game, MoneyLineView* line, QObject* parent)
    : QObject(parent), m_game(game), m_line(line) {
    m_game.addObserver(this);
    m_line->showAll();
}

MoneyHistory::~MoneyHistory() { m_game.removeObserver(this); }

void MoneyHistory::spinStep(SpinStep step, int) {
    // Plots the newest balance sample against the current turn.
    if (step == SpinStep::Money)
        m_line->append(double(m_game.currentTurn()), m_game.moneyAt(m_game.moneyCount() - 1));
}

void MoneyHistory::spinTakenBack(const TakenBack&) { m_line->removeLast(); }

void MoneyHistory::gameReplaced() { m_line->showAll(); }

} // namespace vq
