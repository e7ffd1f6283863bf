#pragma once
// Where the program's tool windows stand (the wheel window, and any window
// shown beside the main window): beside the main window where the screen
// has room, so that they cover none of it nor one another, and never taking
// the keyboard from it when they show. A place the player gives such a window
// by moving it stays its place; the program keeps it from one run to the next
// (shell/roomwindows.cpp).

#include <QList>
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

// The same among windows already shown (`taken`): the place inside `room`
// that covers least of `main`, then least of `taken`; of equal cover, beside
// `main` first (in the order above), then beside one of `taken`, then the
// nearest to `main`. With nothing taken, placeBeside().
QPoint placeAmong(const QSize& size, const QRect& main, const QList<QRect>& taken,
                  const QRect& room);

// Where a window that may be made smaller stands among the windows shown:
// at its `natural` size where a place covers none of `main` nor of `taken`
// (placeAmong()); else in the largest part of `room` clear of them all
// (PlacementGap apart), as large as that part lets it be up to `natural`,
// in line with `main` where it can; where no clear part takes `minimum`, at
// its natural size where placeAmong() puts it. Its place and size.
QRect tileAmong(const QSize& natural, const QSize& minimum, const QRect& main,
                const QList<QRect>& taken, const QRect& room);

// Places for tool windows shown one more: `shown` are the places of those
// the program placed (the player has not moved them), `wholes` their whole
// sizes and, last, the new one's; `fixed` the places of windows the player
// put. The new window takes its whole size where that covers nothing
// (the others stay); else all of them share the largest part of `room`
// clear of `main` and `fixed`, cut into a grid, each at most its whole size
// and at least `least`; where no grid has room for that, the new window
// alone takes tileAmong()'s place. The places of all, the new one last.
QList<QRect> placeNext(const QList<QRect>& shown, const QList<QSize>& wholes, const QSize& least,
                       const QRect& main, const QList<QRect>& fixed, const QRect& room);

// Moves `window` (a top-level window) beside `mainWindow` on its screen.
void placeBeside(QWidget* window, const QWidget* mainWindow);

// Shows `window` beside `mainWindow` without activating it: the keyboard
// focus stays where it was. It is placed anew each time unless the player
// has moved it since it was last placed; then it keeps the player's place.
// It keeps clear of the windows `beside` that are shown; where the screen
// has no room for its whole size, the tool windows the program placed share
// the room (placeNext()), made smaller.
void showToolWindow(QWidget* window, const QWidget* mainWindow, const QList<QWidget*>& beside = {});

// The window's present place is the player's own (kept from an earlier
// run): showToolWindow() leaves it there.
void keepPlayersPlace(QWidget* window);

} // namespace vq
