#pragma once
// One program at a time keeps a game file. Two programs writing the same
// file would each put their own spins at the same turns, and each take the
// other's spins away on an undo; so the program that has a game file holds
// its lock, a hidden file beside it (".game.velquard.lock"), for as long as
// it writes the file, and another program asking for the file is told that
// it is in use and by which process.
//
// A lock left by a program that was killed, or that crashed, names a
// process that no longer runs and is taken over. A lock of another computer
// (a game on a shared folder) cannot be checked so: the message names the
// computer, the process and the lock file, and once it is older than a day
// the player may take it over. Within one program the
// lock is shared: opening or saving again the file the game already has
// keeps it. Where no lock file can be made (a folder that cannot be
// written), nothing is locked: nothing will be written there either.

#include "storage/fileproblem.h"

#include <QLockFile>
#include <QString>

#include <memory>

namespace vq {

class GameFileLock {
public:
    // The lock of the game file at `path`, shared with any holder in this
    // program; a problem (FileProblem::Kind::InUse) while another program
    // holds it. A null lock with no problem where the folder takes no lock.
    static std::shared_ptr<GameFileLock> take(const QString& path, FileProblem& problem);

    GameFileLock(const GameFileLock&) = delete;
    GameFileLock& operator=(const GameFileLock&) = delete;
    ~GameFileLock();

    // The lock file beside the game file `path`.
    static QString lockFileName(const QString& path);

    // True while this program holds the lock of `path`.
    static bool heldHere(const QString& path);

    // Removes the lock another program left on `path`, after the player
    // said that no Velquard runs there with the game any more.
    static bool takeOver(const QString& path);

private:
    explicit GameFileLock(const QString& lockFile);
    QString m_name;
    QLockFile m_lock;
};

} // namespace vq
