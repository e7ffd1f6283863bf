/*
 * Keeps the balance widgets in step with the game's BalanceControls: clicks go to the game, which
 * decides the new state, and every controlsChanged redraws the check marks and enabled states from
 * it. The view itself only manages the current field's value around fixing, spins and spins taken
 * back.
 */
#include "bankroll/views/balancesview.h"

#include "bankroll/views/numericedit.h"
#include "tracking/game.h"

#include <QCheckBox>

namespace vq {

BalancesView::BalancesView(Game& game, const BalanceWidgets& widgets, QObject* parent)
    : QObject(parent), m_game(game), m_w(widgets) {
    // Connected to clicked, not toggled, so the check marks this view sets from the game do not
    // echo back as clicks.
    connect(m_w.startOption, &QCheckBox::clicked, this, &BalancesView::StartBalCheckBoxClick);
    connect(m_w.currentOption, &QCheckBox::clicked, this, &BalancesView::CurrBalCheckBoxClick);
    m_game.addObserver(this);
    controlsChanged();
}

BalancesView::~BalancesView() { m_game.removeObserver(this); }

void BalancesView::StartBalCheckBoxClick() {
    m_game.clickStartOption(m_w.startOption->isChecked());
}

void BalancesView::CurrBalCheckBoxClick() {
    m_game.clickCurrentOption(m_w.currentOption->isChecked());
}

void BalancesView::fixStartBalance() {
    const double start = m_w.start->value();
    const double current = m_w.current->value();
    if (!m_game.fixStartBalance(start))
        return;
    // Read before the fix, since setValue below overwrites the field; controlsChanged restores it
    // once the fix is taken back.
    m_currentBeforeFix = current;
    m_w.current->setValue(start);
}

// The money sample has read the current balance: it served its spin.
void BalancesView::spinStep(SpinStep step, int) {
    if (step == SpinStep::Money)
        m_w.current->setValue(0);
}

// The field holds again what the spin taken back found there.
void BalancesView::spinTakenBack(const TakenBack& spin) {
    m_w.current->restoreValue(spin.fieldValue);
}

void BalancesView::controlsChanged() {
    const BalanceControls& c = m_game.controls();
    // A start balance taken back: the current field holds again what it did.
    if (!c.fixed && m_currentBeforeFix) {
        m_w.current->restoreValue(*m_currentBeforeFix);
        m_currentBeforeFix.reset();
    }
    m_w.startOption->setChecked(c.startChecked);
    m_w.startOption->setEnabled(c.startEnabled);
    m_w.start->setEnabled(c.startFieldEnabled);
    m_w.currentOption->setChecked(c.currentChecked);
    m_w.currentOption->setEnabled(c.currentEnabled);
    m_w.current->setEnabled(c.currentFieldEnabled);
}

void BalancesView::gameReplaced() {
    // A value saved before a fix belongs to the replaced game, so it is dropped before the redraw
    // could restore it.
    m_currentBeforeFix.reset();
    controlsChanged();
    const BalanceControls& c = m_game.controls();
    if (c.fixed)
        m_w.start->setValue(c.startBalance);
    m_w.current->setValue(0);
}

} // namespace vq
