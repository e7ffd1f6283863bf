// Per-number hit counts: the count view on the table buttons and the "Bet"
// bars of the overlay chart.

#include "shell/tform2.h"
#include "tracking/game.h"

void TForm2::countStep(int number, QAbstractButton*) { m_game.countNumber(number); }

void TForm2::betChartStep(int) {}

void TForm2::SpeedButton38Click() {}

void TForm2::setBetSeriesActive(bool) {}
