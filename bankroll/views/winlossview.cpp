/*
 * Keeps the bottom panel's win/loss widgets in step with the game as its observer: the option and
 * both decision buttons follow the game's controls, the counters follow its wins and losses, and
 * clicking the option passes the new state to the game.
 */
#include "bankroll/views/winlossview.h"

#include "tracking/game.h"

#include <QCheckBox>
#include <QLabel>

namespace vq {

WinLossView::WinLossView(Game& game, const WinLossWidgets& widgets, QObject* parent)
    : QObject(parent), m_game(game), m_w(widgets) {
    connect(m_w.option, &QCheckBox::clicked, this, &WinLossView::WLCheckboxClick);
    m_game.addObserver(this);
    // Shows the current controls at once; the counters wait for a spin or a replaced game.
    controlsChanged();
}

WinLossView::~WinLossView() { m_game.removeObserver(this); }

void WinLossView::WLCheckboxClick() { m_game.setWinLossOption(m_w.option->isChecked()); }

void WinLossView::spinStep(SpinStep step, int) {
    if (step != SpinStep::WinLoss)
        return;
    // Only the counter of the spin's outcome is written.
    if (m_game.winLossAt(m_game.winLossCount() - 1) == PendingResult::Won)
        m_w.wins->setText(QString::number(m_game.wins()));
    else
        m_w.losses->setText(QString::number(m_game.losses()));
}

void WinLossView::spinTakenBack(const TakenBack& spin) {
    // Both counters are rewritten, as the taken-back outcome is gone from the record.
    if (spin.winLoss)
        showCounters();
}

void WinLossView::controlsChanged() {
    const bool on = m_game.controls().winLossChecked;
    m_w.option->setChecked(on);
    m_w.win->setEnabled(on);
    m_w.loss->setEnabled(on);
}

void WinLossView::gameReplaced() {
    controlsChanged();
    showCounters();
}

void WinLossView::showCounters() {
    m_w.wins->setText(QString::number(m_game.wins()));
    m_w.losses->setText(QString::number(m_game.losses()));
}

} // namespace vq
