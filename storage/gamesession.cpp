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

#include <algorithm>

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

// The spins a game file holds, read from its last turn; -1 when it cannot be read.
qint64 spinsIn(const QString& path) {
    SqlConnection c(path, SqlConnection::Mode::ReadOnly);
    if (!c.open())
        return -1;
    QSqlQuery q(c.db());
    if (!q.exec(u"SELECT max(turn) FROM spin"_s) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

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
    // The writers first (what they queued goes into their files), then the locks.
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
    if (tidied == m_details)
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
    r.lock = GameFileLock::take(r.path, r.problem);
    if (!r.problem)
        r.problem = GameFile::read(r.path, r.game, r.header, progress);
    if (r.problem)
        r.lock.reset();
    return r;
}

FileProblem GameSession::adopt(ReadGame&& read) {
    if (read.problem)
        return read.problem;
    m_writer.reset(); // the old file is complete, and let go
    endRecovery();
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
    endRecovery(); // the game has a file of its own now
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

GameSession::ReadList GameSession::readList(const QString& path, Wheel wheel) {
    ReadList r;
    const QString source = FileNames::resolved(path, &r.problem);
    if (r.problem)
        return r;
    QFile file(source);
    if (!file.exists()) {
        r.problem = {Kind::Missing, u"the file does not exist"_s};
        return r;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        r.problem = {Kind::Unreadable, u"the file cannot be read (%1)"_s.arg(file.errorString())};
        return r;
    }
    const QByteArray text = file.read(SpinList::MaxBytes + 1);
    if (text.size() > SpinList::MaxBytes) {
        r.problem = {Kind::TooLarge, u"it is larger than %1 MiB, more than any list of spins"_s.arg(
                                         countText(SpinList::MaxBytes / (1024 * 1024), QLocale()))};
        return r;
    }
    SpinListReading reading = SpinList::read(text, wheel);
    if (!reading.problem.isEmpty())
        r.problem = {Kind::BadList, reading.line > 0
                                        ? u"line %1: %2"_s.arg(reading.line).arg(reading.problem)
                                        : reading.problem};
    else
        r.spins = std::move(reading.spins);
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

void GameSession::newGame(const QDateTime& began) {
    m_writer.reset();
    m_lock.reset();
    endRecovery();
    m_game.replaceWith(Game());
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
    if (!QDir().mkpath(m_recoveryFolder))
        return;
    const QString path =
        QDir(m_recoveryFolder)
            .filePath(RecoveryPrefix +
                      QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-HHmmss-zzz"_s) +
                      u"-%1.velquard"_s.arg(QCoreApplication::applicationPid()));
    FileProblem p;
    m_recoveryLock = GameFileLock::take(path, p);
    if (p)
        return;
    m_recovery = GameWriter::saveAs(m_game, path, m_began, m_details);
    // A copy that cannot be written is no copy; the game goes on.
    connect(m_recovery.get(), &GameWriter::failed, this, [this] {
        if (!m_recovery)
            return;
        GameWriter* writer = m_recovery.release();
        writer->setParent(this);
        writer->deleteLater();
        m_recoveryLock.reset();
    });
}

void GameSession::endRecovery() {
    if (!m_recovery)
        return;
    const QString path = m_recovery->path();
    m_recovery.reset();
    removeGameFile(path);
    m_recoveryLock.reset();
}

std::optional<Recoverable> GameSession::findRecoverable(const QString& folder, const QString& own) {
    const QDir dir(folder);
    QFileInfoList files = dir.entryInfoList({RecoveryPrefix + u"*.velquard"_s}, QDir::Files,
                                            QDir::Time); // newest first
    std::optional<Recoverable> found;
    for (const QFileInfo& info : files) {
        if (info.absoluteFilePath() == own)
            continue;
        FileProblem busy;
        const auto lock = GameFileLock::take(info.absoluteFilePath(), busy);
        if (busy)
            continue; // a living program's game
        const qint64 spins = found ? 0 : spinsIn(info.absoluteFilePath());
        if (spins > 0) {
            found = Recoverable{info.absoluteFilePath(), spins, info.lastModified()};
            continue;
        }
        // Only the last unsaved game is kept; an empty one is none.
        removeGameFile(info.absoluteFilePath());
    }
    return found;
}

FileProblem GameSession::adoptRecovered(ReadGame&& read) {
    if (read.problem)
        return read.problem;
    m_writer.reset();
    m_lock.reset();
    endRecovery();
    m_game.replaceWith(std::move(read.game));
    m_began = read.header.began.isValid() ? read.header.began : QDateTime::currentDateTime();
    adoptDetails(read.header.details);
    Q_EMIT fileChanged();
    // The game is kept anew, in a copy of this program's; the file it came
    // from goes once that copy holds it.
    startRecovery();
    if (m_recovery)
        m_recovery->flush();
    const QString from = read.path;
    read.lock.reset();
    if (m_recovery && !m_recovery->problem())
        removeGameFile(from);
    return {};
}

} // namespace vq
