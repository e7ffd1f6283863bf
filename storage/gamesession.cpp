#include "storage/gamesession.h"

#include "storage/filenames.h"
#include "storage/gamefilelock.h"
#include "storage/gamewriter.h"
#include "storage/spinlist.h"
#include "storage/sqlconnection.h"
#include "text/figuretext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

using Kind = FileProblem::Kind;

// A name keeps its suffix only if it is one of `kept` (in any case): a dot
// in a name ("game 13.12") makes no suffix of its own.
QString withSuffix(const QString& name, std::initializer_list<QStringView> kept) {
    for (QStringView suffix : kept)
        if (name.endsWith(u'.' + suffix.toString(), Qt::CaseInsensitive))
            return name;
    const QString first = kept.begin()->toString();
    return name.endsWith(u'.') ? name + first : name + u'.' + first;
}

const QString RecoveryPrefix = u"unsaved-"_s;

void removeGameFile(const QString& path) {
    for (const QString& suffix : {u""_s, u"-journal"_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(path + suffix);
}

} // namespace

GameSession::GameSession(Game& game, const QDateTime& began, QObject* parent)
    : QObject(parent), m_game(game), m_began(began) {
    m_game.addObserver(this);
}

GameSession::~GameSession() {
    m_game.removeObserver(this);
    // The writers first (what they queued goes into their files), then the
    // locks. A copy stays for the next program unless a file holds its game.
    if (m_writer && m_recovery)
        leaveRecovery();
    m_writer.reset();
    m_recovery.reset();
}

QString GameSession::fileName() const {
    return m_writer ? m_writer->path() : QString();
}

QString GameSession::recoveryFileName() const {
    return m_recovery ? m_recovery->path() : QString();
}

bool GameSession::hasUnsavedSpins() const {
    return m_game.spinCount() > 0 && !m_writer;
}

void GameSession::setDetails(const GameDetails& details) {
    const GameDetails tidied = details.tidied();
    // Details that cannot be kept whole are refused where they are typed;
    // none is ever kept cut.
    if (tidied == m_details || !tidied.problem().isEmpty())
        return;
    m_details = tidied;
    if (m_writer)
        m_writer->setDetails(m_details);
    if (m_recovery)
        m_recovery->setDetails(m_details);
    Q_EMIT detailsChanged();
}

// Another game's details, which its file or copy holds already.
void GameSession::adoptDetails(const GameDetails& details) {
    if (details == m_details)
        return;
    m_details = details;
    Q_EMIT detailsChanged();
}

QString GameSession::withGameSuffix(const QString& name) {
    return withSuffix(name, {u"velquard"});
}

QString GameSession::withListSuffix(const QString& name) {
    return withSuffix(name, {u"csv", u"txt"});
}


FileProblem GameSession::open(const QString& path, bool takeOver) {
    beginOpen();
    return adopt(read(path, takeOver, {}));
}

// The game's own file must hold everything before any file is read: it may
// be the same one.
void GameSession::beginOpen() {
    if (m_writer)
        m_writer->flush();
}

// The game in r.path, its lock taken for as long as it is the game's.
static void readLocked(ReadGame& r, const Progress& progress) {
    r.lock = GameFileLock::take(r.path, r.problem);
    if (!r.problem)
        r.problem = GameFile::read(r.path, r.game, r.header, progress);
    if (r.problem)
        r.lock.reset();
}

ReadGame GameSession::read(const QString& path, bool takeOver, const Progress& progress) {
    ReadGame r;
    r.path = FileNames::resolved(path, &r.problem);
    if (r.problem)
        return r;
    if (QFileInfo::exists(r.path))
        r.problem = FileNames::nameProblem(r.path); // it could not be kept up to date
    if (r.problem)
        return r;
    if (takeOver)
        GameFileLock::takeOver(r.path);
    readLocked(r, progress);
    return r;
}

FileProblem GameSession::adopt(ReadGame&& read) {
    if (read.problem)
        return read.problem;
    leaveRecovery();
    m_writer.reset(); // the old file is complete, and let go
    m_lock = std::move(read.lock);
    m_game.replaceWith(std::move(read.game));
    m_began = read.header.began.isValid() ? read.header.began : QDateTime::currentDateTime();
    adoptDetails(read.header.details);
    keepWriting(GameWriter::resume(m_game, read.path, m_details));
    return {};
}

FileProblem GameSession::heldAsGame(const QString& resolved) const {
    if (m_writer && m_writer->path() == resolved)
        return {Kind::InUse, u"it is the file this game is kept in"_s};
    if (m_recovery && m_recovery->path() == resolved)
        return {Kind::InUse, u"it is the file this game is kept in until it is saved"_s};
    FileProblem p;
    const auto probe = GameFileLock::take(resolved, p); // let go again at once
    return p;
}

FileProblem GameSession::saveAs(const QString& path) {
    FileProblem p;
    const QString target = FileNames::resolved(path, &p);
    if (p)
        return p;
    if (FileProblem name = FileNames::nameProblem(target))
        return name;
    // A folder that cannot be written says so at once, and the game keeps
    // the file it had, if any.
    const QString folder = QFileInfo(target).absolutePath();
    QTemporaryFile probe(QDir(folder).filePath(u".velquard-XXXXXX"_s));
    if (!probe.open()) {
        probe.setAutoRemove(false); // there is nothing to remove
        return {Kind::NotWritable, u"its folder cannot be written (%1)"_s.arg(probe.errorString())};
    }
    probe.close();
    // Another program writing that file would lose its spins to this game.
    std::shared_ptr<GameFileLock> lock = GameFileLock::take(target, p);
    if (p)
        return p;
    m_writer.reset(); // the old file is complete, and let go
    FileNames::removeLeftOvers(folder);
    m_lock = std::move(lock);
    keepWriting(GameWriter::saveAs(m_game, target, m_began, m_details));
    // The copy goes once the new file holds the game, not before: until then
    // it is the only record of the spins.
    if (m_recovery)
        connect(m_writer.get(), &GameWriter::saved, this, [this] {
            if (m_writer && m_writer->holdsGame())
                endRecovery();
        });
    return {};
}

void GameSession::keepWriting(std::unique_ptr<GameWriter> writer) {
    m_writer = std::move(writer);
    connect(m_writer.get(), &GameWriter::failed, this, &GameSession::writerFailed);
    Q_EMIT fileChanged();
}

// The writer is told from within itself, so it goes once that is over.
void GameSession::writerFailed(const FileProblem& problem) {
    if (!m_writer)
        return;
    const QString path = m_writer->path();
    GameWriter* writer = m_writer.release();
    writer->setParent(this);
    writer->deleteLater();
    m_lock.reset(); // it writes nothing more
    Q_EMIT fileChanged();
    Q_EMIT writingFailed(path, problem);
    keepRecovery(); // the game has spins and no file now
}

FileProblem GameSession::importSpins(const QString& path) {
    return importList(readList(path, m_game.wheel()));
}

GameSession::ReadList GameSession::readList(const QString& path, Wheel wheel,
                                            const Progress& progress) {
    ReadList r;
    const QString source = FileNames::resolved(path, &r.problem);
    if (r.problem)
        return r;
    QFile file;
    if ((r.problem = FileNames::openRegular(file, source)))
        return r;
    // Read in pieces, so that a slow disk shows how far it got and a Cancel
    // ends the reading at once; the text is then a third of the work.
    constexpr qint64 Piece = 1024 * 1024;
    const Progress reading = progress.part(0, 0.3);
    const qint64 size = file.size();
    QByteArray text;
    text.reserve(qsizetype(std::min(size, SpinList::MaxBytes) + 1)); // no copies as it grows
    for (;;) {
        if (progress.stopped()) {
            r.problem = {Kind::Cancelled, u"the reading was cancelled"_s};
            return r;
        }
        const QByteArray piece = file.read(Piece);
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError) {
                r.problem = {Kind::Unreadable,
                             u"the file cannot be read (%1)"_s.arg(file.errorString())};
                return r;
            }
            break;
        }
        text += piece;
        if (text.size() > SpinList::MaxBytes) {
            r.problem = {Kind::TooLarge,
                         u"it is larger than %1 MiB, more than any list of spins"_s.arg(
                             countText(SpinList::MaxBytes / (1024 * 1024), QLocale()))};
            return r;
        }
        reading.report(text.size(), std::max(size, qint64(text.size())));
    }
    SpinListReading read = SpinList::read(text, wheel, progress.part(0.3, 1));
    if (read.stopped)
        r.problem = {Kind::Cancelled, u"the reading was cancelled"_s};
    else if (!read.problem.isEmpty())
        r.problem = {Kind::BadList, read.line > 0
                                        ? u"line %1: %2"_s.arg(read.line).arg(read.problem)
                                        : read.problem};
    else
        r.spins = std::move(read.spins);
    return r;
}

FileProblem GameSession::importList(ReadList&& list) {
    if (list.problem)
        return list.problem;
    m_game.importSpins(list.spins);
    return {};
}

FileProblem GameSession::exportSpins(const QString& path) {
    FileProblem p;
    const QString target = FileNames::resolved(path, &p);
    if (p)
        return p;
    if (FileProblem held = heldAsGame(target))
        return held;
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly) && SpinList::write(m_game, file) && file.commit())
        return {};
    return {Kind::WriteFailed, file.errorString()};
}

bool GameSession::setWheel(Wheel wheel) {
    if (m_game.spinCount() > 0 || m_game.spinning())
        return false;
    if (wheel == m_game.wheel())
        return true;
    Game other(wheel);
    other.setControls(m_game.controls(), m_game.controlsBeforeLock());
    other.decide(m_game.pendingResult());
    m_game.replaceWith(std::move(other));
    return true;
}

void GameSession::newGame(const QDateTime& began, Wheel wheel) {
    leaveRecovery();
    m_writer.reset();
    m_lock.reset();
    m_game.replaceWith(Game(wheel));
    m_began = began;
    adoptDetails({});
    Q_EMIT fileChanged();
}

// ---- Recovery ----

void GameSession::setRecoveryFolder(const QString& folder) {
    m_recoveryFolder = folder;
    keepRecovery();
}

void GameSession::spinStep(SpinStep step, int) {
    if (step == SpinStep::Extremes)
        keepRecovery();
}

void GameSession::gameReplaced() {
    keepRecovery();
}

// A writer may not become an observer while the game tells its observers:
// the copy starts once the spin is over, and writes the whole game then.
void GameSession::keepRecovery() {
    if (m_recovery || m_recoveryPending || m_writer || m_recoveryFolder.isEmpty() ||
        m_game.spinCount() == 0)
        return;
    m_recoveryPending = true;
    QMetaObject::invokeMethod(this, &GameSession::startRecovery, Qt::QueuedConnection);
}

void GameSession::startRecovery() {
    m_recoveryPending = false;
    // A spin under way (a question open) comes back here at its last step.
    if (m_recovery || m_writer || m_recoveryFolder.isEmpty() || m_game.spinCount() == 0 ||
        m_game.spinning())
        return;
    if (!QDir().mkpath(m_recoveryFolder)) {
        recoveryFailed(u"the folder cannot be made"_s);
        return;
    }
    const QString path =
        QDir(m_recoveryFolder)
            .filePath(RecoveryPrefix +
                      QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss-zzz"_s) +
                      u"-%1.velquard"_s.arg(QCoreApplication::applicationPid()));
    FileProblem p;
    m_recoveryLock = GameFileLock::take(path, p);
    if (p) {
        recoveryFailed(p.reason);
        return;
    }
    m_recovery = GameWriter::saveAs(m_game, path, m_began, m_details);
    watchRecovery();
}

// A copy that cannot be written is no copy; the game goes on.
void GameSession::watchRecovery() {
    connect(m_recovery.get(), &GameWriter::failed, this, [this](const FileProblem& problem) {
        if (!m_recovery)
            return;
        GameWriter* writer = m_recovery.release();
        writer->setParent(this);
        writer->deleteLater();
        m_recoveryLock.reset();
        recoveryFailed(problem.reason);
    });
}

void GameSession::recoveryFailed(const QString& reason) {
    if (m_recoveryToldUnavailable)
        return;
    m_recoveryToldUnavailable = true;
    Q_EMIT recoveryUnavailable(m_recoveryFolder, reason);
}

void GameSession::endRecovery(bool remove) {
    if (!m_recovery)
        return;
    const QString path = m_recovery->path();
    m_recovery.reset();
    if (remove)
        removeGameFile(path);
    m_recoveryLock.reset();
}

void GameSession::leaveRecovery() {
    const bool saved = !m_writer || (m_writer->flush(), m_writer->holdsGame());
    endRecovery(saved);
}

namespace {

// The file `path` itself, never what a link points to: a regular file.
bool isRegularFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A journal left beside a copy by a program killed in the middle of a
// change (its switch to WAL mode): the copy is Velquard's own and nobody
// holds it, so it is rolled back as SQLite does when it opens it to write.
bool rollBack(const QString& path) {
    if (QFileInfo(path + u"-journal"_s).size() == 0 || !isRegularFile(path + u"-journal"_s))
        return false;
    SqlConnection c(path, SqlConnection::Mode::ReadWrite);
    if (!c.open())
        return false;
    QSqlQuery q(c.db());
    return q.exec(u"SELECT count(*) FROM sqlite_master"_s) && q.next();
}

// A copy that cannot be read goes into the folder's "damaged" folder, with
// what SQLite keeps beside it, under its own name.
QString moveAside(const QString& path) {
    const QFileInfo info(path);
    const QString aside = QDir(info.absolutePath()).filePath(u"damaged"_s);
    if (!QDir().mkpath(aside))
        return path;
    const QString to = QDir(aside).filePath(info.fileName());
    for (const QString& suffix : {u"-journal"_s, u"-wal"_s, u"-shm"_s, u""_s})
        if (suffix.isEmpty() || isRegularFile(path + suffix))
            std::rename(QFile::encodeName(path + suffix).constData(),
                        QFile::encodeName(to + suffix).constData());
    return isRegularFile(to) ? to : path;
}

} // namespace

std::vector<Recoverable> GameSession::findRecoverables(const QString& folder, const QString& own) {
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({RecoveryPrefix + u"*.velquard"_s},
                      QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    std::vector<Recoverable> found;
    for (const QString& name : names) {
        const QString path = dir.absoluteFilePath(name);
        if (path == own || !isRegularFile(path))
            continue; // this program's copy; a link or a pipe is none of ours
        FileProblem busy;
        const auto lock = GameFileLock::take(path, busy);
        if (busy)
            continue; // a living program's game
        GameHeader header;
        qint64 spins = 0;
        FileProblem p = GameFile::readSummary(path, header, spins);
        if (p && rollBack(path)) // a program killed while it changed the copy's mode
            p = GameFile::readSummary(path, header, spins);
        const QDateTime written = header.written.isValid() ? header.written.toLocalTime()
                                                           : QFileInfo(path).lastModified();
        if (p) {
            found.push_back({moveAside(path), 0, written, p.reason});
            continue;
        }
        if (spins == 0) {
            removeGameFile(path); // an empty copy is none
            continue;
        }
        found.push_back({path, spins, written, {}});
    }
    std::stable_sort(found.begin(), found.end(), [](const Recoverable& a, const Recoverable& b) {
        return a.written > b.written;
    });
    return found;
}

ReadGame GameSession::readRecovered(const QString& path, const Progress& progress) {
    ReadGame r;
    r.path = QFileInfo(path).absoluteFilePath();
    if (!isRegularFile(r.path)) {
        r.problem = QFileInfo::exists(r.path) || QFileInfo(r.path).isSymLink()
                        ? FileProblem{Kind::NotAGame, u"it is not a file of its own"_s}
                        : FileProblem{Kind::Missing, u"the file does not exist"_s};
        return r;
    }
    readLocked(r, progress);
    return r;
}

QString GameSession::setAsideRecovered(const QString& path) {
    if (!isRegularFile(path))
        return path;
    FileProblem busy;
    const auto lock = GameFileLock::take(path, busy);
    return busy ? path : moveAside(path);
}

FileProblem GameSession::discardRecovered(const QString& path) {
    if (!isRegularFile(path)) {
        QFile::remove(path); // a name left in the folder, never what it points to
        return {};
    }
    FileProblem busy;
    const auto lock = GameFileLock::take(path, busy);
    if (busy)
        return busy;
    removeGameFile(path);
    return {};
}

FileProblem GameSession::adoptRecovered(ReadGame&& read) {
    if (read.problem)
        return read.problem;
    leaveRecovery();
    m_writer.reset();
    m_lock.reset();
    m_game.replaceWith(std::move(read.game));
    m_began = read.header.began.isValid() ? read.header.began : QDateTime::currentDateTime();
    adoptDetails(read.header.details);
    Q_EMIT fileChanged();
    // The copy it came from holds the game already: it goes on as this
    // program's copy, so there is never a moment when no copy holds it.
    m_recoveryLock = std::move(read.lock);
    m_recovery = GameWriter::resume(m_game, read.path, m_details);
    watchRecovery();
    return {};
}

} // namespace vq
