#pragma once
// Keeps a game's file up to date as the game goes: every spin, spin taken
// back or put back, spins imported, option and decision goes into the file
// as it happens, without the player ever waiting for the disk.
//
// The writer observes the game on the GUI thread and only queues what
// changed: a spin at its turn, "the spins after turn N are gone", the game
// row (controls and decision), the details the player gives the game and
// the game's wheel (which changes only while the game has no spin). A thread of its own, with
// its own connection, takes the queue and commits it as one transaction, at once when it has been
// idle, else 250 ms after its last commit: a spin is on disk within about a quarter of a second,
// and the disk sees a few commits a second at most however fast spins come. The file is in WAL mode
// meanwhile, so a program killed at any moment leaves the file as of its
// last commit.
//
// Nothing here touches the whole history on a spin: a spin queues itself,
// spins taken back one number. Spins imported go over in pieces of at most
// 50,000, each committed at once after the one before, so a long import
// costs little memory, and spins recorded after it follow it in order.
// A change of the controls that a spin makes before it is recorded (the
// lock of a typed first spin) is written with that spin, never before it.
//
// A file of an older format that the writer resumes is made this format
// when it opens it, in one transaction (GameFile::upgrade).
//
// When writing fails (the folder or the file cannot be written, the disk is
// full), the writer stops, tells failed() on the thread that made it, and
// writes nothing more: the game goes on in memory.

#include "storage/fileproblem.h"
#include "storage/gamedetails.h"
#include "tracking/game.h"
#include "tracking/gameobserver.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

namespace vq {

class GameWriter final : public QObject, public GameObserver {
    Q_OBJECT
public:
    // Writes the whole game into a new file at `path` (save as), replacing a
    // file of that name once the new one is complete, then keeps it up to date.
    static std::unique_ptr<GameWriter> saveAs(Game& game, const QString& path,
                                              const QDateTime& began,
                                              const GameDetails& details = {});
    // Keeps up to date the file the game was just read from, with the
    // details read from it.
    static std::unique_ptr<GameWriter> resume(Game& game, const QString& path,
                                              const GameDetails& details = {});
    // Writes what is queued, then lets the file go.
    ~GameWriter() override;

    // The file, as an absolute name.
    const QString& path() const { return m_path; }
    // Returns once everything queued so far is in the file, or writing failed.
    void flush();
    // Why writing failed; nothing from then on.
    FileProblem problem() const;
    // The file holds the game as it was made: complete, under its name and
    // on the disk (for saveAs(), once the new file has taken its name; for
    // resume(), from the start).
    bool holdsGame() const;
    // The game's details changed: they go into the file with the next commit.
    void setDetails(const GameDetails& details);

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void controlsChanged() override;
    void decisionChanged() override;
    void gameReplaced() override;

Q_SIGNALS:
    // Writing failed; told on the thread that made the writer.
    void failed(const vq::FileProblem& problem);
    // holdsGame() became true; told on the thread that made the writer.
    void saved();

private:
    struct Worker;
    GameWriter(Game& game, const QString& path, const QDateTime& began, const GameDetails& details,
               bool whole);
    void queueHeader();
    void feed();

    Game& m_game;
    QString m_path;
    std::size_t m_queued = 0;  // the spins the file holds once the queue is written
    Game::SpinReader m_reader; // where handing over goes on (spin m_queued)
    std::unique_ptr<Worker> m_worker;
};

} // namespace vq
