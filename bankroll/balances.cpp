// Balances and the money history.

#include "shell/tform2.h"
#include "tracking/game.h"

void TForm2::moneySample() {}

void TForm2::StartBalCheckBoxClick() {}

void TForm2::CurrBalCheckBoxClick() {}

void TForm2::setMoneySeriesActive(bool) {}
