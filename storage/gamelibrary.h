#pragma once
// The games in a folder, as the wheel dossier lists them: each game file
// (*.velquard, not in subfolders) with what its game row says (the details,
// when the game began and was last written) and the spins it claims, read
// without a single spin, so that a folder of hundreds of long games is
// listed in a moment; and the games grouped by the name of their wheel.
//
// A file that is not a game, is damaged, of a newer format, open in another
// Velquard, or another name of a file listed already, is listed with its
// reason and never fails the whole list. The count is the file's last turn,
// as a reader takes it (GameFile::readSummary): a file whose turns have a
// gap is found out only when its spins are read.
//
// Listing reads only; it writes nothing into the folder (the look at another
// program's lock takes it for a moment only where a lock file is there).

#include "jobs/progress.h"
#include "storage/fileproblem.h"
#include "roulette/wheel.h"
#include "storage/gamedetails.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace vq {

struct LibraryGame {
    QString path;        // absolute, as named in the folder
    QString name;        // the file's name; for a game in memory what the window calls it
    FileProblem problem; // why its spins cannot be pooled; none when they can
    int format = 0;
    GameDetails details;
    Wheel wheel; // single zero for every file before format 3
    qint64 spins = 0;
    QDateTime began;       // when the game began; null when the file does not say
    QDateTime lastWritten; // as the file says, else the file's modification time
    bool heldHere = false; // this program keeps a game in it (the game on screen)
    bool inMemory = false; // not a file: the game on screen, taken from memory
};

// The games of one wheel, in the order they were played.
struct WheelGroup {
    QString key;  // GameLibrary::wheelKey
    QString name; // as the earliest of its games writes it; "Wheel not named" for none
    std::vector<std::size_t> games; // into the list grouped
    qint64 spins = 0;
};

struct Listing {
    QString folder;      // absolute
    FileProblem problem; // the folder itself cannot be listed
    bool cancelled = false;
    std::vector<LibraryGame> games; // by file name
};

class GameLibrary {
public:
    // `progress` is told the share of the files listed after each; once
    // stopped, the listing ends (Listing::cancelled) and holds no game.
    static Listing list(const QString& folder, const Progress& progress = Progress());

    // What the games of one wheel share: the wheel's name without blanks at
    // its ends or doubled inside, in any case ("Wheel 7", " wheel  7").
    static QString wheelKey(const QString& wheel);
    static QString wheelName(const QString& wheel);

    // The games whose spins can be pooled, by wheel; the groups in the
    // order of their names, the unnamed wheel last.
    static std::vector<WheelGroup> groups(const std::vector<LibraryGame>& games);
    // The order games were played in: by when they began (a game that does
    // not say, by when it was last written), then by name.
    static bool playedBefore(const LibraryGame& a, const LibraryGame& b);
};

} // namespace vq
