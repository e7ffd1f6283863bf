/*
 * Lists the game files of a folder and groups the usable ones by wheel name. list() checks the
 * folder first, then resolves each file's real path, marks second names of the same file, reads
 * its summary and looks for another program's lock. Each file carries its own problem, and a
 * problem never stops the listing. groups() keeps only games without a problem, puts them in
 * played order and collects them by wheelKey. The group indices point into the vector passed in,
 * so that vector must not change while the groups are in use.
 */
#include "storage/gamelibrary.h"

#include "storage/filenames.h"
#include "storage/gamefile.h"
#include "storage/gamefilelock.h"
#include "storage/gameheader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

using Kind = FileProblem::Kind;

// A lock file beside a game is another program's only while that program
// runs: taken for a moment it says so, and a lock a dead program left goes.
FileProblem heldElsewhere(const QString& path) {
    // With no lock file there is nothing to probe, and nothing is written.
    if (!QFileInfo::exists(GameFileLock::lockFileName(path)))
        return {};
    FileProblem p;
    // The lock is let go when probe goes out of scope at the return; p is set only when another
    // program holds it.
    const auto probe = GameFileLock::take(path, p);
    return p;
}

// The moment a game stands for in the order of play.
QDateTime playedAt(const LibraryGame& g) {
    return g.began.isValid() ? g.began : g.lastWritten;
}

} // namespace

Listing GameLibrary::list(const QString& folder, const Progress& progress) {
    Listing listing;
    const QFileInfo info(folder);
    listing.folder = info.absoluteFilePath();
    if (!info.exists()) {
        listing.problem = {Kind::Missing, u"the folder does not exist"_s};
        return listing;
    }
    if (!info.isDir() || !info.isReadable()) {
        listing.problem = {Kind::Unreadable, u"it is not a folder that can be read"_s};
        return listing;
    }
    // Hidden files are listed too, and the case-blind name order is the order of Listing::games.
    const QFileInfoList files = QDir(listing.folder)
                                    .entryInfoList({u"*.velquard"_s}, QDir::Files | QDir::Hidden,
                                                   QDir::Name | QDir::IgnoreCase);
    std::map<QString, QString> seen; // a file's one name, and the name it was listed by
    const int total = int(files.size());
    for (int i = 0; i < total; ++i) {
        const QFileInfo& file = files[i];
        LibraryGame g;
        g.path = file.absoluteFilePath();
        g.name = file.fileName();
        const QString real = FileNames::resolved(g.path, &g.problem);
        if (!g.problem) {
            // The first name in that order keeps the file; any later name resolving to the same
            // real path is marked SameFile with that first name.
            const auto [at, fresh] = seen.emplace(real, g.name);
            if (!fresh)
                g.problem = {Kind::SameFile, u"it is another name of “%1”"_s.arg(at->second)};
        }
        if (!g.problem) {
            GameHeader header;
            g.problem = GameFile::readSummary(real, header, g.spins);
            // A file that cannot be read claims no spins, so its count is never added to a group.
            if (g.problem)
                g.spins = 0;
            g.format = header.format;
            g.details = header.details;
            g.wheel = header.wheel;
            g.began = header.began;
            g.lastWritten = header.written.isValid() ? header.written : file.lastModified();
            g.heldHere = GameFileLock::heldHere(real);
            // Its spins change while that program records them: listed, not pooled.
            if (!g.problem && !g.heldHere)
                g.problem = heldElsewhere(real);
        }
        listing.games.push_back(std::move(g));
        progress.report(i + 1, total);
        // A stopped listing returns no games at all, never a partial list.
        if (progress.stopped()) {
            listing.cancelled = true;
            listing.games.clear();
            return listing;
        }
    }
    return listing;
}

QString GameLibrary::wheelKey(const QString& wheel) {
    return wheel.simplified().toCaseFolded();
}

QString GameLibrary::wheelName(const QString& wheel) {
    const QString name = wheel.simplified();
    return name.isEmpty() ? u"Wheel not named"_s : name;
}

bool GameLibrary::playedBefore(const LibraryGame& a, const LibraryGame& b) {
    const QDateTime ta = playedAt(a), tb = playedAt(b);
    if (ta.isValid() != tb.isValid())
        return ta.isValid(); // a game that says when first
    if (ta.isValid() && ta != tb)
        return ta < tb;
    return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
}

std::vector<WheelGroup> GameLibrary::groups(const std::vector<LibraryGame>& games) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < games.size(); ++i)
        if (!games[i].problem)
            order.push_back(i);
    // A stable sort keeps equal games in list order, which is name order.
    std::stable_sort(order.begin(), order.end(), [&games](std::size_t a, std::size_t b) {
        return playedBefore(games[a], games[b]);
    });
    std::vector<WheelGroup> groups;
    for (std::size_t i : order) {
        // " wheel  7" and "Wheel 7" both give the key "wheel 7".
        const QString key = wheelKey(games[i].details.wheel);
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&key](const WheelGroup& g) { return g.key == key; });
        if (it == groups.end()) {
            // The name comes from the first game met in played order, so the earliest game names
            // the group.
            groups.push_back({key, wheelName(games[i].details.wheel), {}, 0});
            it = groups.end() - 1;
        }
        it->games.push_back(i);
        it->spins += games[i].spins;
    }
    std::sort(groups.begin(), groups.end(), [](const WheelGroup& a, const WheelGroup& b) {
        if (a.key.isEmpty() != b.key.isEmpty())
            return b.key.isEmpty(); // the unnamed wheel last
        return a.key < b.key;
    });
    return groups;
}

} // namespace vq
