#pragma once
// Why a game file could not be read or written, in the player's words. The
// windows put the reason into a message that names the file; tests look at
// the kind.

#include <QString>

class QSqlError;

namespace vq {

struct FileProblem {
    enum class Kind {
        None,
        Missing,     // no file of that name
        Unreadable,  // the file is there but cannot be read
        NotAGame,    // not a database, or another program's database
        Newer,       // a game of a format newer than this program reads
        Damaged,     // a game file whose content is broken
        NotWritable, // the folder or the file refuses writing
        DiskFull,    // no room left on the disk
        WriteFailed, // any other failure while writing
        TooLarge,    // an imported file larger than any list of spins
        BadList,     // an imported list with a value that is not a spin
        InUse,       // another program has the game file
        Cancelled,   // the player stopped it
        SameFile,    // another name of a file listed already
        Changed,     // no longer the game it was listed as
    };
    Kind kind = Kind::None;
    QString reason; // "it is not a Velquard game", "the disk is full", ...
    // InUse by a program on another computer whose lock is more than a day
    // old: it may have died there, and the player may take the file over.
    bool canTakeOver = false;

    explicit operator bool() const { return kind != Kind::None; }

    // What a failed statement of SQLite says, while reading or writing a game.
    static FileProblem fromSql(const QSqlError& error, bool writing);
};

} // namespace vq
