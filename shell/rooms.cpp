/*
 * Registers with the program each window beside the main window, as a room holding an id, a menu
 * text, a Ctrl+Shift shortcut, a Markdown file name and a factory. The rooms are added in table
 * order: wheel, bets, systems, dossier.
 */
#include "shell/rooms.h"

#include "bets/views/betswindow.h"
#include "dossier/views/dossierwindow.h"
#include "program/program.h"
#include "systems/views/systemswindow.h"
#include "wheel/views/wheelwindow.h"

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// The factory a room holds. It builds the room's window from the program, with the main window
// passed as its parent.
template <typename Window> QWidget* make(Program& program, QWidget* mainWindow) {
    return new Window(program, mainWindow);
}

} // namespace

void addRooms(Program& program) {
    const Room rooms[] = {
        {u"wheel"_s, u"Show/Hide wheel panel"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
         u"wheel.md"_s, make<WheelWindow>},
        {u"bets"_s, u"Show/Hide bets panel"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B),
         u"bets.md"_s, make<BetsWindow>},
        {SystemsWindow::RoomId, u"Show/Hide systems panel"_s,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y), u"systems.md"_s, make<SystemsWindow>},
        {u"dossier"_s, u"Wheel dossier"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
         u"dossier.md"_s, make<DossierWindow>},
    };
    for (const Room& room : rooms)
        program.addRoom(room);
}

} // namespace vq
