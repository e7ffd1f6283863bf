#include "shell/roomwindows.h"

#include "program/program.h"
#include "shell/tform2.h"
#include "skin/placement.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace vq {

RoomWindows::RoomWindows(Program& program, TForm2& mainWindow)
    : QObject(&mainWindow), m_program(program), m_main(mainWindow) {
    for (const Room& room : m_program.rooms())
        connect(m_program.roomAction(room.id), &QAction::triggered, this,
                [this, id = room.id] { toggle(id); });
    m_main.installEventFilter(this);
}

RoomWindows::~RoomWindows() = default;

QWidget* RoomWindows::window(const QString& id) const {
    const auto at = m_windows.find(id);
    return at == m_windows.end() ? nullptr : at->second;
}

// A window of the main window's, so that it goes with it; it shows the
// whole game when made.
QWidget* RoomWindows::make(const QString& id) {
    for (const Room& room : m_program.rooms()) {
        if (room.id != id)
            continue;
        QWidget* w = room.make(m_program, &m_main);
        w->addActions(m_main.programKeys());
        auto* back = new QAction(u"Back to the number field"_s, w);
        back->setObjectName(u"backToNumberField"_s);
        back->setShortcut(QKeySequence(Qt::Key_Escape));
        connect(back, &QAction::triggered, &m_main, &TForm2::handFocusBack);
        w->addAction(back);
        m_windows[id] = w;
        return w;
    }
    return nullptr;
}

void RoomWindows::toggle(const QString& id) {
    QWidget* w = window(id);
    if (!w && !(w = make(id)))
        return;
    if (w->isHidden()) {
        showToolWindow(w, &m_main);
        return;
    }
    const bool hadKeyboard = w->isActiveWindow();
    w->hide();
    if (hadKeyboard)
        m_main.handFocusBack();
}

// Closing the main window ends the program, the windows beside it with it.
bool RoomWindows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_main && event->type() == QEvent::Close)
        for (const auto& [id, w] : m_windows)
            w->close();
    return QObject::eventFilter(watched, event);
}

} // namespace vq
