// The commands of the game's files: the program asks for the names and
// shows what went wrong; the session (vq::GameSession) does the rest.

#include "jobs/job.h"
#include "program/clock.h"
#include "program/dialogs.h"
#include "program/program.h"
#include "program/settings.h"
#include "storage/gamesession.h"
#include "storage/gamewriter.h"
#include "text/figuretext.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// A file as a message names it.
QString shown(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString spins(qulonglong count) {
    return spinCountText(qint64(count), QLocale());
}

} // namespace

QString Program::gameFileName() const {
    return m_session->fileName();
}

GameWriter* Program::gameWriter() const {
    return m_session->writer();
}

// A game with spins and no file would be lost: the player says first.
bool Program::mayLoseUnsavedSpins(const QString& title, const QString& doing) {
    if (!m_session->hasUnsavedSpins())
        return true;
    const auto count = qulonglong(m_game.spinCount());
    const QString text =
        u"The %1 on screen %2 not been saved and would be lost.\n\nSave them before you %3?"_s.arg(
            count == 1 ? u"spin"_s : spins(count), count == 1 ? u"has"_s : u"have"_s, doing);
    switch (m_dialogs->askUnsaved(title, text)) {
    case Dialogs::SaveFirst::Save: {
        // Only once they are safe in their file; a save cancelled or failed
        // leaves everything as it was.
        const QString name = m_dialogs->fileName(Dialogs::Purpose::SaveGame);
        return !name.isEmpty() && saveGameAsFile(GameSession::withGameSuffix(name));
    }
    case Dialogs::SaveFirst::Discard:
        return true;
    case Dialogs::SaveFirst::Cancel:
        break;
    }
    return false;
}

// The empty game of a start: no spin, the options as at a start, no file,
// at the same table (its wheel and zero rule; "Game details…" changes them
// while the new game has no spin). The game timer goes on: it counts the
// time at the table.
void Program::newGame() {
    if (!mayLoseUnsavedSpins(u"New game"_s, u"begin a new game"_s))
        return;
    m_session->newGame(m_clock.now(), m_game.wheel());
    Q_EMIT newGameBegun();
}

void Program::openGame() {
    if (!mayLoseUnsavedSpins(u"Open game"_s, u"open another game"_s))
        return;
    const QString name = m_dialogs->fileName(Dialogs::Purpose::OpenGame);
    if (!name.isEmpty())
        openGameFile(name);
}

void Program::openGameAsking(const QString& path) {
    if (mayLoseUnsavedSpins(u"Open game"_s, u"open another game"_s))
        openGameFile(path);
}

// A game with a file has every spin in it already: saving only commits
// what is queued, now.
void Program::saveGame() {
    GameWriter* writer = m_session->writer();
    if (!writer) {
        saveGameAs();
        return;
    }
    writer->flush();
    Q_EMIT noted(u"Every spin is already saved in %1"_s.arg(QFileInfo(writer->path()).fileName()));
}

void Program::saveGameAs() {
    const QString name = m_dialogs->fileName(Dialogs::Purpose::SaveGame);
    if (!name.isEmpty())
        saveGameAsFile(GameSession::withGameSuffix(name));
}

void Program::importSpins() {
    const QString name = m_dialogs->fileName(Dialogs::Purpose::ImportSpins);
    if (!name.isEmpty())
        importSpinsFile(name);
}

void Program::exportSpins() {
    const QString name = m_dialogs->fileName(Dialogs::Purpose::ExportSpins);
    if (!name.isEmpty())
        exportSpinsFile(GameSession::withListSuffix(name));
}

// The details go with the game: into its file (or the copy of an unsaved
// game) with the next commit; undo leaves them alone. The wheel and zero
// rule change only while the game has no spin: the game becomes an empty
// game of that wheel, with its balance controls and its file.
void Program::editGameDetails() {
    GameDetails details = m_session->details();
    Wheel wheel = m_game.wheel();
    const bool wheelFree = m_game.spinCount() == 0 && !m_game.spinning();
    if (!m_dialogs->editDetails(details, wheel, wheelFree))
        return;
    const bool changed = !(details.tidied() == m_session->details());
    m_session->setDetails(details);
    const bool wheelChanged = wheelFree && wheel != m_game.wheel() && m_session->setWheel(wheel);
    if (!changed && !wheelChanged)
        return;
    const QString file = m_session->fileName();
    QString said = file.isEmpty() ? u"Game details kept; they are saved with the game"_s
                                  : u"Game details saved in %1"_s.arg(QFileInfo(file).fileName());
    if (wheelChanged)
        said = u"Wheel set: %1"_s.arg(m_game.wheel().title()) +
               (file.isEmpty() ? QString() : u"; saved in %1"_s.arg(QFileInfo(file).fileName()));
    Q_EMIT noted(said);
}

bool Program::openGameFile(const QString& path) {
    return openGameFile(path, u"The game on screen stays as it was."_s);
}

// Before the window has a game of its own it begins with the empty one.
bool Program::openGameAtStart(const QString& path) {
    return openGameFile(path, u"Velquard starts with an empty game."_s);
}

// The reading of a game on the program's job, told how far it got and
// stopped by its Cancel.
ReadGame Program::readWaiting(const QString& path, bool takeOver, bool* stopped) {
    return readWaiting(
        path,
        [path, takeOver](const Progress& progress) {
            return GameSession::read(path, takeOver, progress);
        },
        stopped);
}

ReadGame Program::readWaiting(const QString& path,
                              const std::function<ReadGame(const Progress&)>& reading,
                              bool* stopped) {
    ReadGame read;
    const QString label = u"Opening “%1”…"_s.arg(QFileInfo(path).fileName());
    *stopped = !runWaiting(
        label, [&read, reading](const Progress& progress) { read = reading(progress); });
    return read;
}

// The game on screen stays until the file is read whole. A lock another
// computer left long ago may be taken over, once the player says so.
bool Program::openGameFile(const QString& path, const QString& otherwise) {
    for (bool takeOver = false;;) {
        m_session->beginOpen();
        bool stopped = false;
        ReadGame read = readWaiting(path, takeOver, &stopped);
        if (stopped)
            return false; // cancelled: nothing changes
        if (read.problem.canTakeOver && !takeOver &&
            m_dialogs->confirm(
                u"Open game"_s,
                u"“%1” is marked as open in a Velquard on another computer since more than a "
                "day.\n\n%2.\n\nTake the game over? Do so only if no Velquard runs there with "
                "it any more."_s.arg(shown(path), read.problem.reason))) {
            takeOver = true;
            continue;
        }
        const FileProblem p = m_session->adopt(std::move(read));
        if (p) {
            m_dialogs->problem(u"Open game"_s,
                               u"Velquard could not open the game “%1”: %2.\n\n%3"_s.arg(
                                   shown(path), p.reason, otherwise));
            return false;
        }
        m_settings->addRecentGame(m_session->fileName());
        return true;
    }
}

bool Program::saveGameAsFile(const QString& path) {
    const FileProblem p = m_session->saveAs(path);
    if (p) {
        m_dialogs->problem(u"Save game as"_s,
                           u"Velquard could not save the game as “%1”: %2.\n\nNothing was "
                           "written; the game goes on as before."_s.arg(shown(path), p.reason));
        return false;
    }
    m_settings->addRecentGame(m_session->fileName());
    Q_EMIT noted(u"%1 saved in %2; later spins go there as they come"_s.arg(
        spins(m_game.spinCount()), QFileInfo(path).fileName()));
    return true;
}

// The file is dropped and the game goes on in memory.
void Program::writingFailed(const QString& path, const FileProblem& problem) {
    m_dialogs->problem(u"Game file"_s,
                       u"Velquard could not write the game to “%1”: %2.\n\n"
                       "The game goes on without the file: later spins are not written "
                       "to it."_s.arg(shown(path), problem.reason));
}

bool Program::importSpinsFile(const QString& path) {
    const std::size_t before = m_game.spinCount();
    GameSession::ReadList list;
    const QString label = u"Reading “%1”…"_s.arg(QFileInfo(path).fileName());
    const Wheel wheel = m_game.wheel();
    if (!runWaiting(label, [&list, path, wheel](const Progress& progress) {
            list = GameSession::readList(path, wheel, progress);
        }))
        return false;
    const FileProblem p = m_session->importList(std::move(list));
    if (p) {
        m_dialogs->problem(u"Import spins"_s,
                           u"Velquard could not import spins from “%1”: %2.\n\n"
                           "No spin was recorded."_s.arg(shown(path), p.reason));
        return false;
    }
    Q_EMIT noted(u"%1 imported"_s.arg(spins(m_game.spinCount() - before)));
    return true;
}

bool Program::exportSpinsFile(const QString& path) {
    const FileProblem p = m_session->exportSpins(path);
    if (p) {
        m_dialogs->problem(u"Export spins"_s,
                           u"Velquard could not export the spins to “%1”: %2.\n\n"
                           "Nothing was written."_s.arg(shown(path), p.reason));
        return false;
    }
    Q_EMIT noted(u"%1 written to %2"_s.arg(spins(m_game.spinCount()), shown(path)));
    return true;
}

// ---- Unsaved games of earlier programs ----

// Looked for on a thread of its own: the folder and its files are read.
void Program::lookForUnsavedGame() {
    const QString folder = m_session->recoveryFolder();
    if (folder.isEmpty() || m_finder->isRunning())
        return;
    const QString own = m_session->recoveryFileName();
    m_finder->start(
        [folder, own](const Progress&) { return GameSession::findRecoverables(folder, own); },
        [this](std::vector<Recoverable> found) { offerUnsavedGames(std::move(found)); });
}

namespace {

// One copy as the list of unsaved games shows it.
QString unsavedLine(const Recoverable& copy) {
    const QString when = dateTimeText(copy.written, QLocale());
    if (!copy.damage.isEmpty())
        return u"Damaged copy (%1): %2; moved to “%3”"_s.arg(when, copy.damage, shown(copy.path));
    return u"%1, %2"_s.arg(spins(qulonglong(copy.spins)), when);
}

} // namespace

// "Recover unsaved game (N spins, DATE)" in the file group, while there is
// one, naming the newest; the others are in the list it shows.
void Program::offerUnsavedGames(std::vector<Recoverable> found) {
    m_recoverables = std::move(found);
    m_recoverAction->setVisible(!m_recoverables.empty());
    const bool first = !m_lookedForUnsaved;
    m_lookedForUnsaved = true;
    if (m_recoverables.empty())
        return;
    const Recoverable& newest = m_recoverables.front();
    const QString more =
        m_recoverables.size() > 1
            ? u"; %1 more"_s.arg(countText(qint64(m_recoverables.size() - 1), QLocale()))
            : QString();
    // Once, as the program starts: the player hears of it without looking in
    // the menu (a note, which takes no keyboard).
    if (first)
        Q_EMIT noted(
            newest.damage.isEmpty()
                ? u"An unsaved game can be recovered (%1, %2%3): “Recover unsaved game” in the menu"_s
                      .arg(spins(qulonglong(newest.spins)), dateTimeText(newest.written, QLocale()),
                           more)
                : u"A copy of an unsaved game is damaged%1: “Recover unsaved game” in the menu says why"_s
                      .arg(more));
    m_recoverAction->setText(
        newest.damage.isEmpty()
            ? u"Recover unsaved game (%1, %2%3)"_s.arg(
                  spins(qulonglong(newest.spins)), dateTimeText(newest.written, QLocale()), more)
            : u"Recover unsaved game (a damaged copy%1)"_s.arg(more));
}

// The list of the copies: one recovered, or discarded once the player says so.
void Program::recoverUnsavedGame() {
    if (m_recoverables.empty())
        return;
    QStringList lines;
    for (const Recoverable& copy : m_recoverables)
        lines << unsavedLine(copy);
    const Dialogs::UnsavedChoice choice = m_dialogs->chooseUnsaved(lines);
    if (choice.index < 0 || choice.index >= int(m_recoverables.size()))
        return;
    const Recoverable copy = m_recoverables[std::size_t(choice.index)];
    if (choice.what == Dialogs::Unsaved::Recover)
        recoverUnsavedGame(copy);
    else if (choice.what == Dialogs::Unsaved::Discard)
        discardUnsavedGame(copy);
}

// The game comes back as it was left, without a file; saving it is the
// player's choice.
void Program::recoverUnsavedGame(const Recoverable& copy) {
    const auto drop = [this, &copy] {
        std::vector<Recoverable> rest = m_recoverables;
        std::erase_if(rest, [&copy](const Recoverable& r) { return r.path == copy.path; });
        offerUnsavedGames(std::move(rest));
    };
    if (!copy.damage.isEmpty()) {
        m_dialogs->problem(
            u"Recover unsaved game"_s,
            u"Velquard could not recover the unsaved game “%1”: %2.\n\n"
            "The copy was moved there, out of the way."_s.arg(shown(copy.path), copy.damage));
        drop();
        return;
    }
    if (!mayLoseUnsavedSpins(u"Recover unsaved game"_s, u"recover the unsaved game"_s))
        return;
    const QString path = copy.path;
    bool stopped = false;
    ReadGame read = readWaiting(
        path,
        [path](const Progress& progress) { return GameSession::readRecovered(path, progress); },
        &stopped);
    if (stopped)
        return;
    const FileProblem p = m_session->adoptRecovered(std::move(read));
    if (p) {
        // A copy that cannot be read is not offered again: it is moved out
        // of the way, where it can still be looked at.
        using Kind = FileProblem::Kind;
        const bool damaged = p.kind == Kind::Damaged || p.kind == Kind::NotAGame;
        const QString aside = damaged ? GameSession::setAsideRecovered(path) : path;
        m_dialogs->problem(u"Recover unsaved game"_s,
                           u"Velquard could not recover the unsaved game “%1”: %2.\n\n%3"_s.arg(
                               shown(path), p.reason,
                               aside != path
                                   ? u"The copy was moved to “%1”, out of the way; the game on "
                                     "screen stays as it was."_s.arg(shown(aside))
                                   : u"The game on screen stays as it was."_s));
        if (aside != path)
            drop();
        return;
    }
    drop();
    Q_EMIT noted(u"%1 recovered; the game has no file yet"_s.arg(spins(m_game.spinCount())));
}

void Program::discardUnsavedGame(const Recoverable& copy) {
    const QString what =
        copy.damage.isEmpty()
            ? u"the unsaved game of %1 (%2)"_s.arg(spins(qulonglong(copy.spins)),
                                                   dateTimeText(copy.written, QLocale()))
            : u"the damaged copy “%1”"_s.arg(shown(copy.path));
    if (!m_dialogs->confirm(u"Discard unsaved game"_s,
                            u"Discard %1? Its spins cannot be brought back."_s.arg(what)))
        return;
    if (const FileProblem p = GameSession::discardRecovered(copy.path)) {
        m_dialogs->problem(u"Discard unsaved game"_s, u"Velquard could not discard “%1”: %2."_s.arg(
                                                          shown(copy.path), p.reason));
        return;
    }
    std::vector<Recoverable> rest = m_recoverables;
    std::erase_if(rest, [&copy](const Recoverable& r) { return r.path == copy.path; });
    offerUnsavedGames(std::move(rest));
}

// Said once: the player should not believe the game outlives a crash.
void Program::recoveryUnavailable(const QString& folder, const QString& reason) {
    if (m_toldNoRecovery)
        return;
    m_toldNoRecovery = true;
    Q_EMIT noted(u"No copy of this unsaved game can be kept in %1 (%2): save it as a file to keep "
                 "it safe from a crash"_s.arg(shown(folder), reason));
}

} // namespace vq
