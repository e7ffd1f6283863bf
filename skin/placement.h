#pragma once
// Where the program's tool windows stand (the wheel window, and any window
// shown beside the main window): beside the main window where the screen
// has room, so that they cover none of it, and never taking the keyboard
// from it when they show. A place the player gives such a window by moving
// it stays its place while the program runs; nothing of it is stored.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace vq {

// The room left between a tool window and the main window.
inline constexpr int PlacementGap = 8;

// The top-left corner of a window of `size` beside `main`, inside `room`
// (the screen's available area), PlacementGap apart: below `main` (left
// edges in line), to its right or left (top edges in line) or above it,
// the first of these that fits inside `room`. Where none fits, the place
// inside `room` that covers least of `main` (of equal cover, the one
// nearest to it). A window larger than `room` takes its top-left corner.
QPoint placeBeside(const QSize& size, const QRect& main, const QRect& room);

// Moves `window` (a top-level window) beside `mainWindow` on its screen.
void placeBeside(QWidget* window, const QWidget* mainWindow);

// Shows `window` beside `mainWindow` without activating it: the keyboard
// focus stays where it was. It is placed anew each time unless the player
// has moved it since it was last placed; then it keeps the player's place.
void showToolWindow(QWidget* window, const QWidget* mainWindow);

} // namespace vq
