#pragma once
// The game and its file: opening a game, saving it as a file, importing and
// exporting spins, with the file's lock and the writer that keeps the file
// up to date, and the recovery copy of a game that has no file. No widget:
// the windows ask the player for names, call these and show what went
// wrong; each operation returns it as a FileProblem.
//
// Whatever goes wrong, the game stays as it was: a file that cannot be read
// replaces nothing, a save that cannot start leaves the game with the file
// it had, an import with a bad value records nothing. Once writing fails
// later (a full disk, a file made read-only), the session drops the file,
// tells writingFailed() and the game goes on in memory.
//
// Every operation works on the one name a file has (FileNames::resolved):
// a link to a game file is that game file. Nothing writes over a file that
// this or another Velquard keeps a game in.
//
// Details: the casino, table, wheel and notes the player gives the game are
// the session's, not the game's spins: undo leaves them alone. They go into
// the game's file and the recovery copy with the next commit, come with a
// game opened or recovered, and a new game has none.
//
// Recovery: with a recovery folder set (the program sets Velquard's own
// data folder), a game that has spins and no file is kept there, from its
// first spin, by a writer of its own, so that it outlives the program (a
// close, a crash, a kill). The next program offers every copy that holds
// spins, newest first, until the player recovers it or discards it: a copy
// is never removed because a newer one exists. Saving the game as a file
// ends its copy once the new file holds the game (complete, under its name,
// on the disk); leaving it for another (new, opened, recovered) game ends
// it too, once the player said to let the spins go. The recovery folder is
// Velquard's own: only regular files named as its copies are read there,
// and removing one removes its name, never what a link points to. When no
// copy can be kept, recoveryUnavailable() says so once.

#include "storage/fileproblem.h"
#include "storage/gamefile.h"
#include "storage/gameheader.h"
#include "tracking/game.h"
#include "tracking/gameobserver.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vq {

class GameFileLock;
class GameWriter;

// A game read from a file, not yet the game on screen: what reading on a
// thread of its own hands back.
struct ReadGame {
    QString path; // resolved
    Game game;
    GameHeader header;
    FileProblem problem;
    std::shared_ptr<GameFileLock> lock;
};

// An unsaved game a program left in the recovery folder.
struct Recoverable {
    QString path; // its name in the folder (or where it was moved aside)
    qint64 spins = 0;
    QDateTime written; // local time
    QString damage;    // why it cannot be read; empty for a copy that can
};

class GameSession final : public QObject, public GameObserver {
    Q_OBJECT
public:
    // `began`: when the game on screen began (the program's start).
    GameSession(Game& game, const QDateTime& began, QObject* parent = nullptr);
    ~GameSession() override;

    Game& game() { return m_game; }
    bool hasFile() const { return m_writer != nullptr; }
    // The game's file, as an absolute name; empty while it has none.
    QString fileName() const;
    GameWriter* writer() const { return m_writer.get(); }
    // When the game began: the program's start, or as the file opened says.
    const QDateTime& began() const { return m_began; }
    // Spins that no file holds: leaving the game would lose them.
    bool hasUnsavedSpins() const;

    const GameDetails& details() const { return m_details; }
    // Tidied (GameDetails::tidied) and kept; written to the game's file and
    // its recovery copy, if it has them.
    void setDetails(const GameDetails& details);

    // The game in `path` replaces the game, and the file becomes its file.
    // With `takeOver`, a lock another computer left on it is removed first.
    FileProblem open(const QString& path, bool takeOver = false);
    // The same in two steps, so that the reading runs on a thread of its
    // own: beginOpen() on the game's thread, read() on any thread (told of
    // its progress, which may stop it), adopt() on the game's thread again.
    void beginOpen();
    static ReadGame read(const QString& path, bool takeOver, const Progress& progress);
    FileProblem adopt(ReadGame&& read);

    // The game into a new file at `path`, which becomes its file.
    FileProblem saveAs(const QString& path);
    // The spins listed in `path` (CSV or a list of numbers) after the
    // current ones, as one step for undo; all of them or none.
    FileProblem importSpins(const QString& path);
    // The same in two steps: the list read on any thread, its spins
    // recorded on the game's thread.
    struct ReadList {
        FileProblem problem;
        std::vector<RecordedSpin> spins;
    };
    // Numbers are read as `wheel` names its pockets (that of the game they
    // go to). Only a regular file is read; `progress` is told how far the
    // reading got, and once stopped it ends (FileProblem::Kind::Cancelled).
    static ReadList readList(const QString& path, Wheel wheel = Wheel(),
                             const Progress& progress = Progress());
    FileProblem importList(ReadList&& list);
    // Every spin of the game as CSV into `path` (00 written "00").
    FileProblem exportSpins(const QString& path);
    // The game, while it has no spin, goes to another table: it becomes an
    // empty game of `wheel` with the same balance controls and decision, and
    // keeps its file (which holds the new wheel with the next commit) and
    // its details. False, and nothing changes, once the game has a spin.
    bool setWheel(Wheel wheel);
    // A new game, empty as at the program's start, without a file; the
    // file the game had is complete and let go, and so is the recovery
    // copy of a game without one. `began`: now; `wheel`: the table it is played at.
    void newGame(const QDateTime& began, Wheel wheel = Wheel());

    // ---- Recovery ----
    // Where unsaved games are kept; empty (the default): nowhere.
    void setRecoveryFolder(const QString& folder);
    const QString& recoveryFolder() const { return m_recoveryFolder; }
    // The file this game is kept in while it has none of its own; empty when none.
    QString recoveryFileName() const;
    GameWriter* recoveryWriter() const { return m_recovery.get(); }
    // The unsaved games other programs left in `folder`, newest first, other
    // than the file `own` (this program's copy) and those a living program
    // keeps. Each is checked as opening it checks it; one that fails is
    // listed once with its reason (`damage`) and moved aside into the
    // folder's "damaged" folder; empty ones are removed. Links and anything
    // else not a regular file are left alone. Reads the folder and its
    // files: not for the game's thread.
    static std::vector<Recoverable> findRecoverables(const QString& folder,
                                                     const QString& own = {});
    // The copy `path` in the recovery folder read as a game: only a regular
    // file, never through a link; `path` stays the name in the folder.
    static ReadGame readRecovered(const QString& path, const Progress& progress);
    // A copy the player let go: its name in the folder is removed (with its
    // journal and log), unless a living program keeps it.
    static FileProblem discardRecovered(const QString& path);
    // A copy found damaged when read whole goes where findRecoverables()
    // moves those it finds so; returns where it went.
    static QString setAsideRecovered(const QString& path);
    // A game read by readRecovered() becomes the game, without a file; the
    // copy it came from goes on as this program's copy of it.
    FileProblem adoptRecovered(ReadGame&& read);

    // A name chosen without the suffix of its kind gets it: ".velquard" for
    // a game; ".csv" for a list, which may end in ".txt" as well. Any other
    // dot is part of the name ("game 13.12" becomes "game 13.12.velquard").
    static QString withGameSuffix(const QString& name);
    static QString withListSuffix(const QString& name);

    // The recovery copy starts after the spin that needs it.
    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack&) override {}
    void gameReplaced() override;

Q_SIGNALS:
    // Writing the file failed: the file is dropped, later changes are not written.
    void writingFailed(const QString& path, const vq::FileProblem& problem);
    // The game's file changed (saved as, opened, dropped).
    void fileChanged();
    // The details changed: set, or those of another game (new, opened, recovered).
    void detailsChanged();
    // No copy of the unsaved game can be kept in `folder`; told once.
    void recoveryUnavailable(const QString& folder, const QString& reason);

private:
    void keepWriting(std::unique_ptr<GameWriter> writer);
    void writerFailed(const FileProblem& problem);
    // Nothing may write over a file a game is kept in.
    FileProblem heldAsGame(const QString& resolved) const;
    void keepRecovery();
    void startRecovery();
    void watchRecovery();
    void recoveryFailed(const QString& reason);
    // The copy is let go; its file is removed only when `remove` (the game
    // it holds is in a file of its own, or the player let it go).
    void endRecovery(bool remove = true);
    // Leaving the game for another: the copy goes when the file the game
    // was being saved to holds it, or when it had none (the player said to
    // let the spins go); it stays to be offered when that save failed.
    void leaveRecovery();
    void adoptDetails(const GameDetails& details);

    Game& m_game;
    QDateTime m_began;
    GameDetails m_details;
    std::shared_ptr<GameFileLock> m_lock; // the game's file is this program's
    std::unique_ptr<GameWriter> m_writer; // while the game has a file
    QString m_recoveryFolder;
    std::shared_ptr<GameFileLock> m_recoveryLock;
    std::unique_ptr<GameWriter> m_recovery; // while the game has spins and no file
    bool m_recoveryPending = false;
    bool m_recoveryToldUnavailable = false;
};

} // namespace vq
