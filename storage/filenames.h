#pragma once
// The names of game files as the file system has them. A file reached by
// two names (a symbolic link and its target) is one file: every operation
// on a game file goes through the one name resolved here, so that its lock,
// its writer and a save onto the link all mean the same file, and a link is
// kept as a link.
//
// Beside a game file SQLite keeps "-journal" and "-wal" files and Velquard
// its lock (".NAME.lock") and, while saving, "NAME.XXXXXX" with its own
// journal and lock: a name must leave room for these in the file system's
// 255 bytes.

#include "storage/fileproblem.h"

#include <QString>

class QFile;

namespace vq {

class FileNames {
public:
    // The longest name of a game file, in bytes of the file system.
    static constexpr int MaxNameBytes = 255 - 15; // "NAME.XXXXXX-journal"

    // The absolute name of the file `path` names, links followed to the
    // end (also for a file not made yet: its folder's real name, or the
    // target a link points to). A problem for a loop of links.
    static QString resolved(const QString& path, FileProblem* problem = nullptr);

    // Why a game file cannot have this name, if it cannot.
    static FileProblem nameProblem(const QString& path);

    // Removes what saves cut off left in `folder` ("NAME.velquard.XXXXXX"
    // with its journal), of Velquard's own, that no living program holds
    // and that has lain unchanged for a minute.
    static void removeLeftOvers(const QString& folder);

    // Opens `file` at `path` for reading only if it is a regular file (a
    // pipe or a device would wait for a writer, or never end); opening
    // itself never waits.
    static FileProblem openRegular(QFile& file, const QString& path);
    // Makes a new name in `folder` last through a power cut.
    static void syncFolder(const QString& folder);
};

} // namespace vq
