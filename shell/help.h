#pragma once
// "Keys and help…": every key of the program in one list, taken from the
// actions themselves so that it always shows the keys that work.

class QWidget;
class TForm2;

namespace vq {

// The window of keys and help, beside the main window; made once, then shown.
QWidget* makeKeysAndHelp(TForm2& mainWindow);

} // namespace vq
