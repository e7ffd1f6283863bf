// The game timer.

#include "shell/tform2.h"

void TForm2::Timer1Timer() {}
