#pragma once
// The game and its file: opening a game, saving it as a file, importing and
// exporting spins, with the file's lock and the writer that keeps the file
// up to date. No widget: the windows ask the player for names, call these
// and show what went wrong; each operation returns it as a FileProblem.
//
// Whatever goes wrong, the game stays as it was: a file that cannot be read
// replaces nothing, a save that cannot start leaves the game with the file
// it had, an import with a bad value records nothing. Once writing fails
// later (a full disk, a file made read-only), the session drops the file,
// tells writingFailed() and the game goes on in memory.

#include "storage/fileproblem.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

namespace vq {

class Game;
class GameFileLock;
class GameWriter;

class GameSession final : public QObject {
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
    // Spins that no file holds: opening another game would lose them.
    bool hasUnsavedSpins() const;

    // The game in `path` replaces the game, and the file becomes its file.
    FileProblem open(const QString& path);
    // The game into a new file at `path`, which becomes its file.
    FileProblem saveAs(const QString& path);
    // The spins listed in `path` (CSV or a list of numbers) after the
    // current ones, as one step for undo; all of them or none.
    FileProblem importSpins(const QString& path);
    // Every spin of the game as CSV into `path`.
    FileProblem exportSpins(const QString& path);

    // A new game, empty as at the program's start, without a file; the
    // file the game had is complete and let go. `began`: now.
    void newGame(const QDateTime& began);

    // A name chosen without the suffix of its kind gets it: ".velquard" for
    // a game; ".csv" for a list, which may end in ".txt" as well. Any other
    // dot is part of the name ("game 13.12" becomes "game 13.12.velquard").
    static QString withGameSuffix(const QString& name);
    static QString withListSuffix(const QString& name);

Q_SIGNALS:
    // Writing the file failed: the file is dropped, later changes are not written.
    void writingFailed(const QString& path, const vq::FileProblem& problem);

private:
    void keepWriting(std::unique_ptr<GameWriter> writer);
    void writerFailed(const FileProblem& problem);

    Game& m_game;
    QDateTime m_began;
    std::shared_ptr<GameFileLock> m_lock; // the game's file is this program's
    std::unique_ptr<GameWriter> m_writer; // while the game has a file
};

} // namespace vq
