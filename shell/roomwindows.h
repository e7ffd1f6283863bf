#pragma once
// The windows beside the main window, one a room of the program's table
// (program/rooms.h). Each is made when the player first asks for it (its
// menu item or key), then only shown and hidden: it shows beside the main
// window without taking the keyboard from it, so the next number typed
// still records a spin; it takes the program's keys, and Esc in it hands the
// keyboard back to the number field; hidden by its own key while it had the
// keyboard, it hands the keyboard back too. Closing the main window closes
// them all. Nothing here knows a room by name: a new window is an entry of
// the table.
//
// A window shows where it covers neither the main window nor another shown
// window while the screen has room. The program keeps each window's place,
// size and whether it was shown in its settings, and the next run shows it
// there again, where that place lies whole on one of the present screens
// (else beside the main window, as at first).

#include <QObject>
#include <QString>

#include <map>

class QTimer;
class QWidget;
class TForm2;

namespace vq {

class Program;

class RoomWindows final : public QObject {
    Q_OBJECT
public:
    RoomWindows(Program& program, TForm2& mainWindow);
    ~RoomWindows() override;

    // The room's window once made; null before.
    QWidget* window(const QString& id) const;
    // Shows the room's window (made first if need be), or hides it.
    void toggle(const QString& id);
    // The windows shown at the end of the last run, shown again; the
    // keyboard stays where it is.
    void restore();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* make(const QString& id);
    void show(const QString& id, QWidget* w);
    QString idOf(const QObject* window) const;
    void rememberPlaces();

    bool m_closing = false; // the main window closes: hidden, not put away
    QTimer* m_placesLater = nullptr;

    Program& m_program;
    TForm2& m_main;
    std::map<QString, QWidget*> m_windows;
};

} // namespace vq
