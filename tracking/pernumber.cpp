// Per-number hit counts: the count view on the table buttons and the "Bet"
// bars of the overlay chart. The counts live in the game; the buttons show
// them exactly while "Turns hisory" is down, and their numbers otherwise.

#include "shell/chartkit.h"
#include "shell/tform2.h"
#include "tracking/game.h"
#include "tracking/speedbutton.h"

void TForm2::buildBetChart() {
    if (!Chart1)
        return;
    m_betChart = m_chartKit->betChart(m_game, Chart1);
    m_chartKit->setBetActive(m_betChart, false);
}

void TForm2::countStep(int number, QAbstractButton*) {
    m_game.countNumber(number);
    if (SpeedButton38->isChecked())
        numberButtons[static_cast<std::size_t>(number)]->setText(
            QString::number(m_game.hits(number)));
}

void TForm2::betChartStep(int number) {
    if (m_betChart)
        m_chartKit->showHits(m_betChart, number);
}

void TForm2::SpeedButton38Click() {
    showCountCaptions(SpeedButton38->isChecked());
}

// Pressing another toggle of the group releases "Turns hisory" without its
// click handler; the numbers come back at once, so the table never shows
// counts that no longer follow the spins.
void TForm2::turnsHistoryToggled(bool down) {
    if (!down)
        showCountCaptions(false);
}

void TForm2::showCountCaptions(bool counts) {
    for (int n = 0; n < vq::Game::NumberCount; ++n)
        numberButtons[static_cast<std::size_t>(n)]->setText(
            QString::number(counts ? m_game.hits(n) : n));
}

void TForm2::setBetSeriesActive(bool active) {
    if (m_betChart)
        m_chartKit->setBetActive(m_betChart, active);
}
