/*
 * Makes, shows, hides and places the windows of the program's rooms, keyed by room id in
 * m_windows. Each room's menu action calls toggle, which makes the window on first use through the
 * room's factory and then shows or hides it. At startup, restore does the same for the rooms the
 * settings mark as shown. One event filter watches the main window and every window made here. It
 * records the shown state on show and hide, and records places once moves settle through a
 * single-shot timer. When the main window closes, it saves the places and closes the rest with
 * m_closing set, so their hiding is not saved as the player's choice.
 */
#include "shell/roomwindows.h"

#include "program/program.h"
#include "shell/tform2.h"
#include "skin/placement.h"

#include "program/settings.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

const QString PlaceKey = u"place"_s;
const QString ShownKey = u"shown"_s;

// Whole on one of the present screens.
bool onAScreen(const QRect& place) {
    const auto screens = QGuiApplication::screens();
    // contains() needs the whole rectangle inside one screen's available area, so a window
    // straddling two screens counts as off-screen.
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen* s) { return s->availableGeometry().contains(place); });
}

} // namespace

RoomWindows::RoomWindows(Program& program, TForm2& mainWindow)
    : QObject(&mainWindow), m_program(program), m_main(mainWindow) {
    // Actions are connected only for the rooms registered when this object is made.
    for (const Room& room : m_program.rooms())
        connect(m_program.roomAction(room.id), &QAction::triggered, this,
                [this, id = room.id] { toggle(id); });
    m_main.installEventFilter(this);
    // A window being dragged moves many times a second; its place is
    // written once it rests.
    m_placesLater = new QTimer(this);
    m_placesLater->setSingleShot(true);
    // Each Move or Resize restarts the timer, so places are written 400 ms after the last one.
    m_placesLater->setInterval(400);
    connect(m_placesLater, &QTimer::timeout, this, &RoomWindows::rememberPlaces);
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
        // Routes this window's moves, resizes, shows and hides to eventFilter.
        w->installEventFilter(this);
        // From here on window() returns it, so later toggles reuse the same widget instead of
        // making another.
        m_windows[id] = w;
        return w;
    }
    // An id with no room gives null, and toggle and restore then do nothing for it.
    return nullptr;
}

void RoomWindows::toggle(const QString& id) {
    QWidget* w = window(id);
    if (!w && !(w = make(id)))
        return;
    if (w->isHidden()) {
        show(id, w);
        return;
    }
    // Read before hide(), since hiding the window takes the activation away from it.
    const bool hadKeyboard = w->isActiveWindow();
    w->hide();
    if (hadKeyboard)
        m_main.handFocusBack();
}

// Clear of the main window and of the other windows shown.
void RoomWindows::show(const QString& id, QWidget* w) {
    QList<QWidget*> others;
    // Every other window made so far is passed, hidden or not.
    for (const auto& [otherId, other] : m_windows)
        if (otherId != id)
            others.append(other);
    showToolWindow(w, &m_main, others);
}

void RoomWindows::restore() {
    Settings& settings = m_program.settings();
    for (const Room& room : m_program.rooms()) {
        if (!settings.roomValue(room.id, ShownKey).toBool())
            continue;
        QWidget* w = window(room.id);
        if (!w && !(w = make(room.id)))
            continue;
        const QRect place = settings.roomValue(room.id, PlaceKey).toRect();
        if (place.isValid()) {
            // Resizing first lets the widget's own size limits apply; the fitted rectangle then
            // uses the size it actually took.
            w->resize(place.size());
            const QRect fitted(place.topLeft(), w->size());
            // A saved place not whole on a present screen is ignored, and show() places the window
            // as on a first showing.
            if (onAScreen(fitted)) {
                w->move(fitted.topLeft());
                keepPlayersPlace(w);
            }
        }
        show(room.id, w);
    }
}

QString RoomWindows::idOf(const QObject* window) const {
    for (const auto& [id, w] : m_windows)
        if (w == window)
            return id;
    return {};
}

// Minimised or hidden windows keep the place last written for them.
void RoomWindows::rememberPlaces() {
    for (const auto& [id, w] : m_windows)
        if (w->isVisible() && !w->isMinimized())
            m_program.settings().setRoomValue(id, PlaceKey, w->geometry());
}

// Closing the main window ends the program, the windows beside it with it;
// which of them were shown is kept for the next run.
bool RoomWindows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_main) {
        if (event->type() == QEvent::Close) {
            rememberPlaces();
            // Set while the room windows close, so the filter does not overwrite their saved shown
            // state with false.
            m_closing = true;
            for (const auto& [id, w] : m_windows)
                w->close();
            m_closing = false;
        }
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (static_cast<QWidget*>(watched)->isVisible())
            m_placesLater->start();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // A window minimised by the desktop is still shown.
        if (!m_closing && !event->spontaneous()) {
            const QString id = idOf(watched);
            if (!id.isEmpty()) {
                // The place is written at once on hiding, because rememberPlaces skips windows
                // that are no longer visible.
                if (event->type() == QEvent::Hide)
                    m_program.settings().setRoomValue(id, PlaceKey,
                                                      static_cast<QWidget*>(watched)->geometry());
                m_program.settings().setRoomValue(id, ShownKey, event->type() == QEvent::Show);
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vq
