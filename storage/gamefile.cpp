#include "storage/gamefile.h"

#include "bankroll/numericvalue.h"
#include "storage/filenames.h"
#include "storage/gamefilelock.h"
#include "storage/sqlconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

using Kind = FileProblem::Kind;

// A game read from a file never reserves more than this many spins ahead;
// the file's own counts are not trusted with memory.
constexpr qint64 MaxReserve = 100'000'000;
// No row of the spin table takes fewer bytes of the file than this: a cell
// of at least a length, a row id and a record header of five columns, and
// its pointer on the page. A file that claims more spins than its size can
// hold is damaged (or made to look like more than it is).
constexpr qint64 MinSpinBytes = 8;
// Spins read between two looks at the progress.
constexpr qint64 ProgressEvery = 65536;
// Rows of one INSERT while a whole game is written.
constexpr std::size_t RowsPerInsert = 100;

// The spins in turn order. Qt SQL costs about the same for a plain column
// as SQLite does for checking one in SQL, so the four columns come as they
// are and are checked here, by type and range.
const QString SpinsSql = u"SELECT turn, balance, number, result, flags FROM spin ORDER BY turn"_s;

const QString Schema[] = {
    uR"(CREATE TABLE game (
  id INTEGER PRIMARY KEY,
  format INTEGER NOT NULL,
  start_balance REAL NOT NULL,
  fixed INTEGER NOT NULL,
  controls INTEGER NOT NULL,
  before_lock_start_balance REAL NOT NULL,
  before_lock_fixed INTEGER NOT NULL,
  before_lock_controls INTEGER NOT NULL,
  pending INTEGER NOT NULL,
  began TEXT NOT NULL,
  written TEXT NOT NULL))"_s,
    uR"(CREATE TABLE spin (
  turn INTEGER PRIMARY KEY,
  number INTEGER NOT NULL,
  balance REAL NOT NULL,
  result INTEGER NOT NULL,
  flags INTEGER NOT NULL))"_s,
};

std::optional<qint64> integer(const QVariant& v) {
    if (v.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v.toLongLong();
}

std::optional<double> real(const QVariant& v) {
    if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return v.toDouble();
}

FileProblem damaged(const QString& what) {
    return {Kind::Damaged, u"it is damaged (%1)"_s.arg(what)};
}

// A plain statement; a problem when it fails.
FileProblem run(QSqlQuery& q, const QString& sql, bool writing) {
    if (q.exec(sql))
        return {};
    return FileProblem::fromSql(q.lastError(), writing);
}

// A spin from its row; nullopt when a value is not one a spin can hold.
std::optional<RecordedSpin> spinOf(const QVariant& balance, const QVariant& number,
                                   const QVariant& result, const QVariant& flags) {
    const auto b = real(balance);
    const auto n = integer(number), r = integer(result), f = integer(flags);
    if (!b || !n || !r || !f || !std::isfinite(*b) || std::abs(*b) > MaxMagnitude || *n < 0 ||
        *n > 36 || *r < 0 || *r > 2 || (*f & ~qint64(0x3F)) != 0 || ((*f >> 3) & 3) == 3)
        return std::nullopt; // six bits: four flags and the decision before (0-2)
    RecordedSpin s;
    s.number = int(*n);
    s.balance = *b;
    s.result = PendingResult(*r);
    s.clicked = *f & 1;
    s.asked = *f & 2;
    s.locked = *f & 4;
    s.pendingBefore = PendingResult((*f >> 3) & 3);
    s.joined = *f & 32;
    return s;
}

// The game row and the spins, from an open connection. `bytes` is what the
// file (and its write-ahead log) holds.
FileProblem readGame(QSqlDatabase& db, qint64 bytes, Game& game, GameHeader& header,
                     const GameFile::Progress& progress) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Damaged pages are found as they are read, not trusted.
    if (FileProblem p = run(q, u"PRAGMA cell_size_check = ON"_s, false))
        return p;
    if (FileProblem p = run(q, u"PRAGMA application_id"_s, false))
        return p;
    if (!q.next() || q.value(0).toLongLong() != GameFile::ApplicationId)
        return {Kind::NotAGame, u"it is not a Velquard game (it is another kind of database)"_s};
    if (FileProblem p = run(q, u"PRAGMA user_version"_s, false))
        return p;
    const qint64 format = q.next() ? q.value(0).toLongLong() : 0;
    if (format > GameFile::Format)
        return {Kind::Newer,
                u"it was saved by a newer version of Velquard (game format %1; this version "
                "reads format %2)"_s.arg(format)
                    .arg(GameFile::Format)};
    if (format < 1)
        return damaged(u"it names no game format"_s);

    // The tables must be exactly those this program makes, and nothing else
    // may be in the file: a view, a generated column or a trigger would run
    // the file's own statements when the game is read or written.
    if (FileProblem p = run(q, u"SELECT type, name, sql FROM sqlite_schema ORDER BY name"_s, false))
        return p;
    for (const QString& table : {u"game"_s, u"spin"_s}) {
        const QString& sql = Schema[table == u"game" ? 0 : 1];
        if (!q.next() || q.value(0).toString() != u"table" || q.value(1).toString() != table ||
            q.value(2).toString() != sql)
            return damaged(u"its tables are not those of a game"_s);
    }
    if (q.next())
        return damaged(u"it holds more than a game"_s);

    if (FileProblem p = run(q,
                            u"SELECT format, start_balance, fixed, controls, "
                            "before_lock_start_balance, before_lock_fixed, before_lock_controls, "
                            "pending, began, written FROM game WHERE id = 1"_s,
                            false))
        return p;
    if (!q.next())
        return damaged(u"it holds no game"_s);
    const auto rowFormat = integer(q.value(0));
    const auto start = real(q.value(1)), lockedStart = real(q.value(4));
    const auto fixed = integer(q.value(2)), controls = integer(q.value(3));
    const auto lockedFixed = integer(q.value(5)), lockedControls = integer(q.value(6));
    const auto pending = integer(q.value(7));
    if (rowFormat != format)
        return damaged(u"its game format is given twice, differently"_s);
    if (!start || !lockedStart || !fixed || !controls || !lockedFixed || !lockedControls ||
        !pending || *pending < 0 || *pending > 2)
        return damaged(u"its game holds values out of range"_s);
    const auto now = GameHeader::controlsFrom(*controls, *fixed, *start);
    const auto before = GameHeader::controlsFrom(*lockedControls, *lockedFixed, *lockedStart);
    if (!now || !before)
        return damaged(u"its balance controls hold values out of range"_s);
    // The times show nowhere in the windows: one that cannot be read is
    // taken as not known rather than failing the whole game.
    header.controls = *now;
    header.beforeLock = *before;
    header.pending = PendingResult(*pending);
    header.began = GameHeader::timeFrom(q.value(8).toString());
    header.written = GameHeader::timeFrom(q.value(9).toString());

    // The turns are the row ids: the last one is the count when they run
    // from 1 without a gap, which the spins read show one by one. Nothing
    // here counts the rows ahead: a damaged or crafted file can make a
    // count run for ever.
    if (FileProblem p = run(q, u"SELECT max(turn) FROM spin"_s, false))
        return p;
    if (!q.next())
        return damaged(u"its spins cannot be counted"_s);
    const qint64 count = q.value(0).isNull() ? 0 : q.value(0).toLongLong();
    if (count < 0 || count > bytes / MinSpinBytes)
        return damaged(u"it claims more spins than its size can hold"_s);

    game.setControls(*now, *before);
    game.reserve(std::size_t(std::min(count, MaxReserve)));
    if (FileProblem p = run(q, SpinsSql, false))
        return p;
    qint64 turn = 0;
    while (q.next()) {
        ++turn;
        if (turn > count || integer(q.value(0)) != turn)
            return damaged(u"its turns do not run from 1 without a gap"_s);
        const auto spin = spinOf(q.value(1), q.value(2), q.value(3), q.value(4));
        if (!spin)
            return damaged(u"spin %1 holds a value no spin can have"_s.arg(turn));
        game.appendRecorded(*spin);
        if (turn % ProgressEvery == 0 && progress && !progress(turn, count))
            return {Kind::Cancelled, u"the opening was cancelled"_s};
    }
    if (q.lastError().isValid())
        return FileProblem::fromSql(q.lastError(), false);
    if (turn != count)
        return damaged(u"it holds %1 spins of %2"_s.arg(turn).arg(count));
    game.decide(header.pending);
    return {};
}

} // namespace

qint64 GameFile::spinFlags(const RecordedSpin& s) {
    return qint64(s.clicked) | qint64(s.asked) << 1 | qint64(s.locked) << 2 |
           qint64(s.pendingBefore) << 3 | qint64(s.joined) << 5;
}

FileProblem GameFile::read(const QString& path, Game& game, GameHeader& header,
                           const Progress& progress) {
    const QFileInfo info(path);
    if (!info.exists())
        return {Kind::Missing, u"the file does not exist"_s};
    if (!info.isFile())
        return {Kind::NotAGame, u"it is not a file"_s};
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {Kind::Unreadable, u"the file cannot be read (%1)"_s.arg(file.errorString())};
    // Every SQLite database starts so; an empty file would open as an empty database.
    static constexpr char Magic[] = "SQLite format 3";
    if (file.read(sizeof Magic) != QByteArray(Magic, sizeof Magic))
        return {Kind::NotAGame, u"it is not a Velquard game (it is not a database)"_s};
    file.close();

    SqlConnection c(info.absoluteFilePath(), SqlConnection::Mode::ReadOnly);
    if (!c.open())
        return FileProblem::fromSql(c.db().lastError(), false);
    // One read transaction: the counts and the spins are of one moment,
    // whatever another program does to the file meanwhile.
    if (!c.db().transaction())
        return FileProblem::fromSql(c.db().lastError(), false);
    const qint64 bytes = info.size() + QFileInfo(info.absoluteFilePath() + u"-wal"_s).size();
    FileProblem p = readGame(c.db(), bytes, game, header, progress);
    c.db().rollback();
    // A journal beside the file that a reader cannot roll back: a write to
    // it (a save, most likely) was cut off.
    const QString journal = info.absoluteFilePath() + u"-journal"_s;
    if (p && p.kind != Kind::Cancelled && QFileInfo(journal).size() > 0)
        p = {Kind::Damaged, u"it was left unfinished by a save that was cut off (its journal "
                            "“%1” lies beside it)"_s.arg(QDir::toNativeSeparators(journal))};
    return p;
}

void GameFile::bindSpin(QSqlQuery& q, qint64 turn, const RecordedSpin& s, int first) {
    q.bindValue(first, turn);
    q.bindValue(first + 1, s.number);
    q.bindValue(first + 2, s.balance);
    q.bindValue(first + 3, int(s.result));
    q.bindValue(first + 4, spinFlags(s));
}

void GameFile::bindGame(QSqlQuery& q, const GameHeader& h, const QDateTime& written) {
    q.bindValue(0, h.controls.startBalance);
    q.bindValue(1, int(h.controls.fixed));
    q.bindValue(2, GameHeader::controlBits(h.controls));
    q.bindValue(3, h.beforeLock.startBalance);
    q.bindValue(4, int(h.beforeLock.fixed));
    q.bindValue(5, GameHeader::controlBits(h.beforeLock));
    q.bindValue(6, int(h.pending));
    q.bindValue(7, GameHeader::timeText(written));
}

QString GameFile::putSpinSql() {
    return u"INSERT OR REPLACE INTO spin (turn, number, balance, result, flags) "
           "VALUES (?, ?, ?, ?, ?)"_s;
}

QString GameFile::putSpinsSql(std::size_t rows) {
    QString sql = putSpinSql();
    for (std::size_t i = 1; i < rows; ++i)
        sql += u", (?, ?, ?, ?, ?)"_s;
    return sql;
}

QString GameFile::dropSpinsSql() { return u"DELETE FROM spin WHERE turn > ?"_s; }

QString GameFile::updateGameSql() {
    return u"UPDATE game SET start_balance = ?, fixed = ?, controls = ?, "
           "before_lock_start_balance = ?, before_lock_fixed = ?, before_lock_controls = ?, "
           "pending = ?, written = ? WHERE id = 1"_s;
}

FileProblem GameFile::useWal(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(u"PRAGMA journal_mode = WAL"_s))
        return FileProblem::fromSql(q.lastError(), true);
    if (!q.next() || q.value(0).toString() != u"wal")
        return {Kind::WriteFailed, u"it cannot keep a write-ahead log there"_s};
    // A commit is in the file as soon as it returns, whatever becomes of the
    // program; only a checkpoint waits for the disk itself. (Lost power may
    // take the commits the system had not yet written back; it never breaks
    // the file.)
    return run(q, u"PRAGMA synchronous = NORMAL"_s, true);
}

void GameFile::leaveWal(QSqlDatabase& db) {
    QSqlQuery q(db);
    q.exec(u"PRAGMA journal_mode = DELETE"_s);
}

namespace {

// The whole game into the new, empty database of an open connection.
FileProblem writeWhole(QSqlDatabase& db, const GameHeader& header,
                       const std::vector<RecordedSpin>& spins) {
    QSqlQuery q(db);
    for (const QString& sql :
         {u"PRAGMA application_id = %1"_s.arg(GameFile::ApplicationId),
          u"PRAGMA user_version = %1"_s.arg(GameFile::Format), u"BEGIN"_s, Schema[0], Schema[1]})
        if (FileProblem p = run(q, sql, true))
            return p;
    q.prepare(u"INSERT INTO game (start_balance, fixed, controls, before_lock_start_balance, "
              "before_lock_fixed, before_lock_controls, pending, written, began, format, id) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"_s);
    GameFile::bindGame(q, header, QDateTime::currentDateTimeUtc());
    q.bindValue(8, GameHeader::timeText(header.began));
    q.bindValue(9, GameFile::Format);
    if (!q.exec())
        return FileProblem::fromSql(q.lastError(), true);

    // Many rows a statement: Qt SQL's cost is per statement as much as per value.
    const QString many = GameFile::putSpinsSql(RowsPerInsert);
    QSqlQuery batch(db), one(db);
    if (!batch.prepare(many))
        return FileProblem::fromSql(batch.lastError(), true);
    if (!one.prepare(GameFile::putSpinSql()))
        return FileProblem::fromSql(one.lastError(), true);
    std::size_t i = 0;
    for (; i + RowsPerInsert <= spins.size(); i += RowsPerInsert) {
        for (std::size_t k = 0; k < RowsPerInsert; ++k)
            GameFile::bindSpin(batch, qint64(i + k + 1), spins[i + k], int(k) * GameFile::SpinColumns);
        if (!batch.exec())
            return FileProblem::fromSql(batch.lastError(), true);
    }
    for (; i < spins.size(); ++i) {
        GameFile::bindSpin(one, qint64(i + 1), spins[i]);
        if (!one.exec())
            return FileProblem::fromSql(one.lastError(), true);
    }
    return run(q, u"COMMIT"_s, true);
}

void removeWithCompanions(const QString& path) {
    for (const QString& suffix : {u""_s, u"-journal"_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(path + suffix);
}

} // namespace

FileProblem GameFile::create(const QString& path, const GameHeader& header,
                             const std::vector<RecordedSpin>& spins) {
    const QFileInfo target(path);
    const QString final = target.absoluteFilePath();
    QTemporaryFile part(final + u".XXXXXX"_s);
    part.setAutoRemove(false);
    if (!part.open())
        return {Kind::NotWritable,
                u"its folder cannot be written (%1)"_s.arg(part.errorString())};
    const QString partPath = part.fileName();
    // Held while the part is written: a later save into the folder removes
    // parts that no living program holds, which saves cut off left behind.
    FileProblem busy;
    const auto partLock = GameFileLock::take(partPath, busy);
    part.setPermissions(target.exists() ? target.permissions()
                                        : QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ReadGroup | QFile::ReadOther);
    part.close();

    FileProblem problem;
    {
        SqlConnection c(partPath, SqlConnection::Mode::ReadWrite);
        problem = c.open() ? writeWhole(c.db(), header, spins)
                           : FileProblem::fromSql(c.db().lastError(), true);
    }
    if (problem) {
        removeWithCompanions(partPath);
        return problem;
    }
    // What an earlier file of that name left beside it would be taken for
    // part of the new one.
    for (const QString& suffix : {u"-journal"_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(final + suffix);
    if (std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(final).constData()) !=
        0) {
        removeWithCompanions(partPath);
        return {Kind::NotWritable, u"it could not take its name"_s};
    }
    // The new name lasts through a power cut once the folder is on disk.
    FileNames::syncFolder(target.absolutePath());
    return {};
}

} // namespace vq
