#pragma once
// A room: a window beside the main window (the wheel window, the bets
// window, ...), registered once with the program as one entry of the table
// of rooms. The program makes its menu item and key from the entry; the
// windows' side (shell/roomwindows.h) makes the window from it when the
// player first asks for it, shows it beside the main window, hides it and
// remembers its place. A new window is one entry and its own library.

#include <QKeySequence>
#include <QString>

#include <functional>

class QWidget;

namespace vq {

class Program;

struct Room {
    QString id;       // its name among the rooms, the window's settings key
    QString title;    // its menu item, "Show/Hide wheel panel"
    QKeySequence key; // its menu item's key
    QString guidePage; // its page of the player's guide ("wheel.md")
    // Makes the window, a top-level window of `mainWindow`'s (its parent).
    std::function<QWidget*(Program& program, QWidget* mainWindow)> make;
};

} // namespace vq
