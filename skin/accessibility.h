#pragma once
// What screen readers get of the program's own windows and boxes, where
// Qt's default would mislead them:
// - a window of the program (the main window, the maps window, a window
//   beside them) is a frame, named by its title, so a screen reader says
//   which window the keyboard is in; a plain top-level widget would be a
//   "filler" with no name;
// - a combo box is named by its caption (its accessible name) and says its
//   current item as its value; on Linux Qt names it by its current item,
//   so "Bet: Red" would be heard as "Red".
// Installed once, before any of them is asked for; each window installs it.

namespace vq {

void installAccessibility();

} // namespace vq
