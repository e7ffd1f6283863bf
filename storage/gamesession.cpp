#include "storage/gamesession.h"

#include "storage/gamefile.h"
#include "storage/gamefilelock.h"
#include "storage/gameheader.h"
#include "storage/gamewriter.h"
#include "storage/spinlist.h"
#include "tracking/game.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// A name keeps its suffix only if it is one of `kept` (in any case): a dot
// in a name ("game 13.12") makes no suffix of its own.
QString withSuffix(const QString& name, std::initializer_list<QStringView> kept) {
    for (QStringView suffix : kept)
        if (name.endsWith(u'.' + suffix.toString(), Qt::CaseInsensitive))
            return name;
    const QString first = kept.begin()->toString();
    return name.endsWith(u'.') ? name + first : name + u'.' + first;
}

} // namespace

GameSession::GameSession(Game& game, const QDateTime& began, QObject* parent)
    : QObject(parent), m_game(game), m_began(began) {
}

GameSession::~GameSession() = default;

QString GameSession::fileName() const {
    return m_writer ? m_writer->path() : QString();
}

bool GameSession::hasUnsavedSpins() const {
    return m_game.spinCount() > 0 && !m_writer;
}

QString GameSession::withGameSuffix(const QString& name) {
    return withSuffix(name, {u"velquard"});
}

QString GameSession::withListSuffix(const QString& name) {
    return withSuffix(name, {u"csv", u"txt"});
}

void GameSession::newGame(const QDateTime& began) {
    m_writer.reset(); // the old file is complete, and let go
    m_lock.reset();
    m_game.replaceWith(Game());
    m_began = began;
}

FileProblem GameSession::open(const QString& path) {
    // The game's own file must hold everything before any file is read: it
    // may be the same one.
    if (m_writer)
        m_writer->flush();
    Game opened;
    GameHeader header;
    FileProblem p;
    std::shared_ptr<GameFileLock> lock = GameFileLock::take(path, p);
    if (!p)
        p = GameFile::read(path, opened, header);
    if (p)
        return p;
    m_writer.reset(); // the old file is complete, and let go
    m_lock = std::move(lock);
    m_game.replaceWith(std::move(opened));
    m_began = header.began.isValid() ? header.began : QDateTime::currentDateTime();
    keepWriting(GameWriter::resume(m_game, path));
    return {};
}

FileProblem GameSession::saveAs(const QString& path) {
    // A folder that cannot be written says so at once, and the game keeps
    // the file it had, if any.
    QTemporaryFile probe(QFileInfo(path).absoluteDir().filePath(u".velquard-XXXXXX"_s));
    if (!probe.open()) {
        probe.setAutoRemove(false); // there is nothing to remove
        return {FileProblem::Kind::NotWritable,
                u"its folder cannot be written (%1)"_s.arg(probe.errorString())};
    }
    probe.close();
    // Another program writing that file would lose its spins to this game.
    FileProblem p;
    std::shared_ptr<GameFileLock> lock = GameFileLock::take(path, p);
    if (p)
        return p;
    m_writer.reset(); // the old file is complete, and let go
    m_lock = std::move(lock);
    keepWriting(GameWriter::saveAs(m_game, path, m_began));
    return {};
}

void GameSession::keepWriting(std::unique_ptr<GameWriter> writer) {
    m_writer = std::move(writer);
    connect(m_writer.get(), &GameWriter::failed, this, &GameSession::writerFailed);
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
    Q_EMIT writingFailed(path, problem);
}

FileProblem GameSession::importSpins(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileProblem::Kind::Unreadable,
                u"the file cannot be read (%1)"_s.arg(file.errorString())};
    const QByteArray text = file.read(SpinList::MaxBytes + 1);
    if (text.size() > SpinList::MaxBytes)
        return {FileProblem::Kind::TooLarge,
                u"it is larger than %1 MiB, more than any list of spins"_s.arg(SpinList::MaxBytes /
                                                                               (1024 * 1024))};
    const SpinListReading reading = SpinList::read(text);
    if (!reading.problem.isEmpty())
        return {FileProblem::Kind::BadList,
                reading.line > 0 ? u"line %1: %2"_s.arg(reading.line).arg(reading.problem)
                                 : reading.problem};
    m_game.importSpins(reading.spins);
    return {};
}

FileProblem GameSession::exportSpins(const QString& path) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && SpinList::write(m_game, file) && file.commit())
        return {};
    return {FileProblem::Kind::WriteFailed, file.errorString()};
}

} // namespace vq
