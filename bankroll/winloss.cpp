// The win/loss record.

#include "shell/tform2.h"
#include "tracking/game.h"

void TForm2::winLossStep() {}

void TForm2::WLCheckboxClick() {}

void TForm2::RzButton1Click() {}

void TForm2::RzButton2Click() {}
