#include "tracking/views/pernumberview.h"

#include "tracking/game.h"
#include "tracking/views/speedbutton.h"

namespace vq {

PerNumberView::PerNumberView(Game& game, const NumberButtons& numberButtons,
                             SpeedButton* turnsHistory, QObject* parent)
    : QObject(parent), m_game(game), m_buttons(numberButtons), m_turnsHistory(turnsHistory) {
    // Released by its group, the toggle's handler does not run: the numbers
    // come back at once, so the table never shows counts that no longer follow.
    connect(m_turnsHistory, &QAbstractButton::toggled, this, [this](bool down) {
        if (!down)
            showCaptions(false);
    });
    m_game.addObserver(this);
}

PerNumberView::~PerNumberView() { m_game.removeObserver(this); }

bool PerNumberView::countsShown() const { return m_turnsHistory->isChecked(); }

void PerNumberView::turnsHistoryClicked() { showCaptions(countsShown()); }

void PerNumberView::spinStep(SpinStep step, int number) {
    if (step == SpinStep::Count)
        showCaption(number);
}

void PerNumberView::showCaption(int number) {
    if (countsShown())
        m_buttons[static_cast<std::size_t>(number)]->setText(
            QString::number(m_game.hits(number)));
}

// The pockets of the game's wheel; a button of no pocket of it is hidden.
void PerNumberView::showCaptions(bool counts) {
    const Wheel wheel = m_game.wheel();
    for (int n = 0; n < wheel.pocketCount(); ++n)
        m_buttons[static_cast<std::size_t>(n)]->setText(counts ? QString::number(m_game.hits(n))
                                                               : wheel.name(n));
}

} // namespace vq
