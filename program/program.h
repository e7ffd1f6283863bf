#pragma once
// The program itself, apart from every window: it owns the game, the game's
// session (its file and its recovery copy), what the program remembers
// (Settings), the job its long work runs on, the table of rooms (the
// windows beside the main window) and the program's commands as actions
// (undo, redo, the game's files, the rooms, help). It is made first and
// outlives every window; the windows show it and build their menus from its
// actions. No widget: it asks the player through vq::Dialogs, tells what it
// did through noted(), and lets the windows show the progress of long work
// through longWork().
//
// The commands of the game's files: "New game", "Open game…", "Save game",
// "Save game as…", "Import spins…", "Export spins…", "Game details…" and
// "Recover unsaved game". Each asks for a name (and, before spins without a
// file would be lost, whether to go on), then calls the session; a file that
// cannot be read, imported or written gives a message naming it and why,
// and the game on screen stays as it was. Reading a game or a list runs on
// the program's job: for the first half second the windows only repaint
// (what the player types meanwhile waits), then longWork() lets a window
// show the progress with Cancel. A program asked to end meanwhile (SIGTERM)
// stops the work and ends once it has.

#include "program/rooms.h"
#include "storage/gamesession.h"
#include "tracking/game.h"
#include "tracking/gameobserver.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace vq {

class Dialogs;
class GameClock;
class Job;
class Progress;
class Settings;

class Program final : public QObject, public GameObserver {
    Q_OBJECT
public:
    explicit Program(GameClock& clock, QObject* parent = nullptr);
    ~Program() override;

    Game& game() { return m_game; }
    const Game& game() const { return m_game; }
    GameSession& session() { return *m_session; }
    Settings& settings() { return *m_settings; }
    GameClock& clock() { return m_clock; }
    // Where the player is asked and told; until set, every dialog is
    // cancelled and every message dropped.
    Dialogs& dialogs() { return *m_dialogs; }
    void setDialogs(Dialogs* dialogs);

    // "Velquard v2.40": the program's name and version, as the build gives it.
    static QString caption();
    // The main window's caption: caption(), then " — NAME.velquard" while
    // the game has a file, then " — " and the wheel's title when the game is
    // not played on the single-zero wheel where a zero loses.
    QString title() const;
    // "About Velquard": version, Qt version, licence.
    static QString aboutText();

    // ---- The table of rooms ----
    // Registers a window beside the main window: its menu item and key.
    void addRoom(Room room);
    const std::vector<Room>& rooms() const { return m_rooms; }
    // The menu item of the room `id`; null when there is none.
    QAction* roomAction(const QString& id) const;

    // ---- Actions, in the menu's groups ----
    // The rooms' items, in the order they were added.
    QList<QAction*> windowActions() const;
    // "Undo turn 12 (17)" (Ctrl+Z), "Redo turn 12 (17)" (Ctrl+Shift+Z, Ctrl+Y).
    QList<QAction*> undoActions() const { return {m_undoAction, m_redoAction}; }
    // The game's files, without "Open recent" (a menu of the windows', after
    // "Open game…").
    QList<QAction*> fileActions() const;
    // "Keys and help…" (F1) and "About Velquard": the windows show them.
    QList<QAction*> helpActions() const { return {m_helpAction, m_aboutAction}; }
    // Every action with a key, in the menu's order: the keys that work
    // wherever the focus is in the program's windows.
    QList<QAction*> keyedActions() const;

    QAction* undoAction() const { return m_undoAction; }
    QAction* redoAction() const { return m_redoAction; }
    QAction* newGameAction() const { return m_newGameAction; }
    QAction* openGameAction() const { return m_openGameAction; }
    QAction* saveGameAction() const { return m_saveGameAction; }
    QAction* saveGameAsAction() const { return m_saveGameAsAction; }
    QAction* importSpinsAction() const { return m_importSpinsAction; }
    QAction* exportSpinsAction() const { return m_exportSpinsAction; }
    QAction* gameDetailsAction() const { return m_gameDetailsAction; }
    QAction* recoverAction() const { return m_recoverAction; } // shown while there is one
    QAction* helpAction() const { return m_helpAction; }
    QAction* aboutAction() const { return m_aboutAction; }

    // ---- Commands of the game's files ----
    void newGame();
    void openGame();
    // The game in `path` (a recent game, a file dropped), asking first as
    // "Open game…" does.
    void openGameAsking(const QString& path);
    void saveGame();
    void saveGameAs();
    void importSpins();
    void exportSpins();
    void editGameDetails();
    // The same with the name given; true when it was done.
    bool openGameFile(const QString& path);
    bool saveGameAsFile(const QString& path);
    bool importSpinsFile(const QString& path);
    bool exportSpinsFile(const QString& path);
    // The file given to the program at its start: a message says so if it
    // cannot be opened, and the program starts with an empty game.
    bool openGameAtStart(const QString& path);
    // The unsaved games earlier programs left in the session's recovery
    // folder: looked for on the job's thread, then offered by
    // recoverAction() ("Recover unsaved game (N spins, DATE)", the newest),
    // which lists them all, newest first, to recover one or discard it
    // (asking first). A copy that cannot be read is listed once, with why.
    void lookForUnsavedGame();
    void recoverUnsavedGame();
    // The game's file, as an absolute name; empty while it has none.
    QString gameFileName() const;
    GameWriter* gameWriter() const;

    // ---- Long work the player waits for ----
    // Runs `work` on the program's job and returns once it is over, the
    // windows painted meanwhile: true when it ran to its end, false when it
    // was cancelled or the program is ending. `label` says what it does.
    bool runWaiting(const QString& label, const std::function<void(const Progress&)>& work);

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override;
    void controlsChanged() override;

Q_SIGNALS:
    // What a command did ("511 spins imported"), for a window to say.
    void noted(const QString& text);
    // The game's file changed (saved as, opened, dropped): the caption follows.
    void fileChanged();
    // What title() gives may have changed: the game's file or its wheel.
    void titleChanged();
    // A new game has begun: the windows start over as at the program's start.
    void newGameBegun();
    // Work the player waits for has run for half a second: a window may show
    // its progress with a Cancel that cancels `job`; longWorkOver() when it
    // is over.
    void longWork(const QString& label, vq::Job* job);
    void longWorkOver();

private:
    void buildActions();
    void updateUndoActions();
    void tellBigStep(std::size_t spins, bool undone);
    // True when there are no spins without a file, or the player says to go on.
    bool mayLoseUnsavedSpins(const QString& title, const QString& doing);
    bool openGameFile(const QString& path, const QString& otherwise);
    ReadGame readWaiting(const QString& path, bool takeOver, bool* stopped);
    ReadGame readWaiting(const QString& path, const std::function<ReadGame(const Progress&)>& read,
                         bool* stopped);
    void writingFailed(const QString& path, const FileProblem& problem);
    void offerUnsavedGames(std::vector<Recoverable> found);
    void recoverUnsavedGame(const Recoverable& copy);
    void discardUnsavedGame(const Recoverable& copy);
    void recoveryUnavailable(const QString& folder, const QString& reason);

    GameClock& m_clock;
    Game m_game;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<Dialogs> m_noDialogs;
    Dialogs* m_dialogs = nullptr;
    GameSession* m_session = nullptr; // a child: the game and its file
    Job* m_job = nullptr;             // a child: reading and importing
    Job* m_finder = nullptr;          // a child: the unsaved games of earlier programs
    std::vector<Room> m_rooms;
    QList<QAction*> m_roomActions;
    std::vector<Recoverable> m_recoverables; // newest first
    bool m_lookedForUnsaved = false;         // the first look told in a note
    bool m_toldNoRecovery = false;
    Wheel m_titleWheel; // the wheel title() last gave

    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
    QAction* m_newGameAction = nullptr;
    QAction* m_openGameAction = nullptr;
    QAction* m_saveGameAction = nullptr;
    QAction* m_saveGameAsAction = nullptr;
    QAction* m_importSpinsAction = nullptr;
    QAction* m_exportSpinsAction = nullptr;
    QAction* m_gameDetailsAction = nullptr;
    QAction* m_recoverAction = nullptr;
    QAction* m_helpAction = nullptr;
    QAction* m_aboutAction = nullptr;
};

} // namespace vq
