// Keyboard entry and the focus flow between the fields.

#include "shell/tform2.h"

void TForm2::RzNumericEdit1KeyDown() {}

void TForm2::RzNumericEdit2KeyDown() {}

void TForm2::RzNumericEdit3KeyDown() {}

void TForm2::ApplicationEvents1Activate() {}
