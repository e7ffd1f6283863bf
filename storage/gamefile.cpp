/*
 * Writes game files and supplies the statements and bindings a writer uses to keep an open one
 * current. create builds a whole new SQLite database in a part file beside the target, holding
 * that part's lock, and fills it in one transaction through writeWhole. Spins go in batches
 * through SpinRows, which binds through the sqlite3 handle when the driver exposes one and through
 * Qt SQL otherwise; the leftover spins go one statement each. Only a complete part replaces the
 * target, by one rename, after stale companions of the target name are removed. upgrade, useWal
 * and leaveWal act on a connection already open.
 */
#include "storage/gamefile.h"

#include "storage/filenames.h"
#include "storage/gamefilelock.h"
#include "storage/sqlconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <cstdio>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

using Kind = FileProblem::Kind;

// Rows of one INSERT while a whole game is written.
constexpr std::size_t RowsPerInsert = 100;

// Reading compares each table's stored CREATE text in sqlite_schema with these strings exactly, so
// any change to their wording or whitespace makes every existing file read as damaged.
const QString GameTable = uR"(CREATE TABLE game (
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
  written TEXT NOT NULL))"_s;
const QString SpinTable = uR"(CREATE TABLE spin (
  turn INTEGER PRIMARY KEY,
  number INTEGER NOT NULL,
  balance REAL NOT NULL,
  result INTEGER NOT NULL,
  flags INTEGER NOT NULL))"_s;
// From format 2.
const QString DetailTable = uR"(CREATE TABLE detail (
  id INTEGER PRIMARY KEY,
  casino TEXT NOT NULL,
  table_name TEXT NOT NULL,
  wheel TEXT NOT NULL,
  notes TEXT NOT NULL))"_s;
// From format 3.
const QString WheelTable = uR"(CREATE TABLE wheel (
  id INTEGER PRIMARY KEY,
  kind INTEGER NOT NULL,
  zero_rule INTEGER NOT NULL))"_s;

// A plain statement; a problem when it fails.
FileProblem run(QSqlQuery& q, const QString& sql, bool writing) {
    if (q.exec(sql))
        return {};
    return FileProblem::fromSql(q.lastError(), writing);
}

} // namespace

// Bits 0 to 2 hold clicked, asked and locked, bits 3 and 4 hold pendingBefore (0 to 2), and bit 5
// holds joined. For example, clicked and locked with pendingBefore 2 give 1 | 4 | 16 = 21. Reading
// refuses any other bit and a pendingBefore of 3.
qint64 GameFile::spinFlags(const RecordedSpin& s) {
    return qint64(s.clicked) | qint64(s.asked) << 1 | qint64(s.locked) << 2 |
           qint64(s.pendingBefore) << 3 | qint64(s.joined) << 5;
}

// Binds the Qt positions first to first + 4 in putSpinSql's column order. A nonzero `first` fills
// row k of a multi-row statement at k * SpinColumns, so row 2 takes positions 10 to 14.
void GameFile::bindSpin(QSqlQuery& q, qint64 turn, const RecordedSpin& s, int first) {
    q.bindValue(first, turn);
    q.bindValue(first + 1, s.number);
    q.bindValue(first + 2, s.balance);
    q.bindValue(first + 3, int(s.result));
    q.bindValue(first + 4, spinFlags(s));
}

// Positions 0 to 7 follow updateGameSql's column order. writeWhole's INSERT lists the same eight
// columns first and then binds began and format itself at 8 and 9.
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

struct GameFile::SpinRows::Sqlite {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
};

// The handle is used only when the driver reports it as a sqlite3 pointer. If preparing there
// fails, the Qt SQL query is tried instead, and m_problem is set only when that prepare fails too.
GameFile::SpinRows::SpinRows(QSqlDatabase& db, std::size_t rows) {
    const QString sql = putSpinsSql(rows);
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        auto sqlite = std::make_unique<Sqlite>();
        sqlite->db = *static_cast<sqlite3* const*>(handle.data());
        const QByteArray text = sql.toUtf8();
        if (sqlite->db && sqlite3_prepare_v2(sqlite->db, text.constData(), int(text.size()),
                                             &sqlite->statement, nullptr) == SQLITE_OK) {
            m_sqlite = std::move(sqlite);
            return;
        }
        // A failed sqlite3_prepare_v2 may leave the statement null, so it is finalized only when
        // it was made.
        if (sqlite->statement)
            sqlite3_finalize(sqlite->statement);
    }
    m_query = std::make_unique<QSqlQuery>(db);
    if (!m_query->prepare(sql))
        m_problem = FileProblem::fromSql(m_query->lastError(), true);
}

// Only the raw statement needs finalizing; the QSqlQuery goes with its unique_ptr.
GameFile::SpinRows::~SpinRows() {
    if (m_sqlite)
        sqlite3_finalize(m_sqlite->statement);
}

void GameFile::SpinRows::bind(std::size_t row, qint64 turn, const RecordedSpin& s) {
    // Qt positions count from 0 and sqlite3 bind indices from 1, which is why the raw path adds
    // one. For row 3, Qt uses 15 to 19 and SQLite uses 16 to 20.
    const int first = int(row) * SpinColumns;
    if (!m_sqlite) {
        bindSpin(*m_query, turn, s, first);
        return;
    }
    sqlite3_stmt* st = m_sqlite->statement;
    sqlite3_bind_int64(st, first + 1, turn);
    sqlite3_bind_int64(st, first + 2, s.number);
    sqlite3_bind_double(st, first + 3, s.balance);
    sqlite3_bind_int64(st, first + 4, int(s.result));
    sqlite3_bind_int64(st, first + 5, spinFlags(s));
}

FileProblem GameFile::SpinRows::put() {
    if (!m_sqlite)
        return m_query->exec() ? FileProblem() : FileProblem::fromSql(m_query->lastError(), true);
    const int rc = sqlite3_step(m_sqlite->statement);
    // Resetting after each step lets the same statement be stepped again for the next batch.
    // Bindings survive a reset and are overwritten by the next bind calls.
    sqlite3_reset(m_sqlite->statement);
    if (rc == SQLITE_DONE)
        return {};
    // A raw SQLite failure is wrapped as a QSqlError, with the result code as its native code, so
    // callers see the same FileProblem as on the Qt path.
    return FileProblem::fromSql(QSqlError(QString(),
                                          QString::fromUtf8(sqlite3_errmsg(m_sqlite->db)),
                                          QSqlError::StatementError, QString::number(rc)),
                                true);
}

QString GameFile::putSpinSql() {
    return u"INSERT OR REPLACE INTO spin (turn, number, balance, result, flags) "
           "VALUES (?, ?, ?, ?, ?)"_s;
}

// putSpinsSql(3) is one VALUES group followed by two more, 15 placeholders in all. Passing 0 or 1
// rows both give the single-row statement.
QString GameFile::putSpinsSql(std::size_t rows) {
    QString sql = putSpinSql();
    for (std::size_t i = 1; i < rows; ++i)
        sql += u", (?, ?, ?, ?, ?)"_s;
    return sql;
}

// Binds one turn; every spin after it goes, and that turn itself stays.
QString GameFile::dropSpinsSql() { return u"DELETE FROM spin WHERE turn > ?"_s; }

QString GameFile::updateGameSql() {
    return u"UPDATE game SET start_balance = ?, fixed = ?, controls = ?, "
           "before_lock_start_balance = ?, before_lock_fixed = ?, before_lock_controls = ?, "
           "pending = ?, written = ? WHERE id = 1"_s;
}

QString GameFile::updateDetailsSql() {
    return u"UPDATE detail SET casino = ?, table_name = ?, wheel = ?, notes = ? WHERE id = 1"_s;
}

void GameFile::bindDetails(QSqlQuery& q, const GameDetails& d) {
    // Never NULL: the columns hold text, empty when the player wrote nothing.
    q.bindValue(0, d.casino.isNull() ? u""_s : d.casino);
    q.bindValue(1, d.table.isNull() ? u""_s : d.table);
    q.bindValue(2, d.wheel.isNull() ? u""_s : d.wheel);
    q.bindValue(3, d.notes.isNull() ? u""_s : d.notes);
}

QString GameFile::updateWheelSql() {
    return u"UPDATE wheel SET kind = ?, zero_rule = ? WHERE id = 1"_s;
}

void GameFile::bindWheel(QSqlQuery& q, Wheel wheel) {
    q.bindValue(0, int(wheel.kind()));
    q.bindValue(1, int(wheel.zeroRule()));
}

// The lists are sorted by table name (detail, game, spin, wheel). checkTables walks this list in
// step with sqlite_schema ORDER BY name, so the order must stay sorted.
QStringList GameFile::tables(int format) {
    if (format < 2)
        return {GameTable, SpinTable};
    if (format < 3)
        return {DetailTable, GameTable, SpinTable};
    return {DetailTable, GameTable, SpinTable, WheelTable};
}

// Each format's tables are added as its first program made them, so that
// an upgraded file holds exactly what a new one does. Every older file was
// of the single-zero wheel where a zero loses.
QStringList GameFile::upgradeSql(int from) {
    // From format 1 this gives six statements: the detail table and its empty row, the wheel table
    // and its row, then the two format marks. From format 2 the detail pair is skipped.
    QStringList sql;
    if (from < 2)
        sql << DetailTable
            << u"INSERT INTO detail (id, casino, table_name, wheel, notes) VALUES (1, '', '', '', '')"_s;
    if (from < 3)
        sql << WheelTable
            << u"INSERT INTO wheel (id, kind, zero_rule) VALUES (1, %1, %2)"_s
                   .arg(int(WheelKind::SingleZero))
                   .arg(int(ZeroRule::ZeroLoses));
    sql << u"UPDATE game SET format = %1 WHERE id = 1"_s.arg(Format)
        << u"PRAGMA user_version = %1"_s.arg(Format);
    return sql;
}

FileProblem GameFile::upgrade(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(u"PRAGMA user_version"_s) || !q.next())
        return FileProblem::fromSql(q.lastError(), true);
    const qint64 format = q.value(0).toLongLong();
    q.finish();
    if (format >= Format)
        return {};
    // A user_version below OldestFormat, such as 0, is refused instead of upgraded.
    if (format < OldestFormat)
        return {Kind::WriteFailed,
                u"its game format %1 cannot be made format %2"_s.arg(format).arg(Format)};
    // BEGIN IMMEDIATE: no other writer between the look above and the change.
    if (FileProblem p = run(q, u"BEGIN IMMEDIATE"_s, true))
        return p;
    for (const QString& sql : upgradeSql(int(format)))
        if (FileProblem p = run(q, sql, true)) {
            // The rollback's own result is ignored; the statement's problem is what the caller
            // sees.
            q.exec(u"ROLLBACK"_s);
            return p;
        }
    if (FileProblem p = run(q, u"COMMIT"_s, true)) {
        q.exec(u"ROLLBACK"_s);
        return p;
    }
    return {};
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

// Failure is ignored here; the file stays in whatever mode it was.
void GameFile::leaveWal(QSqlDatabase& db) {
    QSqlQuery q(db);
    q.exec(u"PRAGMA journal_mode = DELETE"_s);
}

namespace {

// The whole game into the new, empty database of an open connection.
FileProblem writeWhole(QSqlDatabase& db, const GameHeader& header,
                       const std::vector<RecordedSpin>& spins) {
    QSqlQuery q(db);
    // Both marks are set before BEGIN and run in that order. The tables are then created inside
    // the transaction with everything else.
    QStringList statements{u"PRAGMA application_id = %1"_s.arg(GameFile::ApplicationId),
                           u"PRAGMA user_version = %1"_s.arg(GameFile::Format), u"BEGIN"_s};
    statements << GameFile::tables(GameFile::Format);
    for (const QString& sql : statements)
        if (FileProblem p = run(q, sql, true))
            return p;
    // The id is always 1, the only row every update statement and reader looks for.
    q.prepare(u"INSERT INTO game (start_balance, fixed, controls, before_lock_start_balance, "
              "before_lock_fixed, before_lock_controls, pending, written, began, format, id) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"_s);
    GameFile::bindGame(q, header, QDateTime::currentDateTimeUtc());
    q.bindValue(8, GameHeader::timeText(header.began));
    q.bindValue(9, GameFile::Format);
    if (!q.exec())
        return FileProblem::fromSql(q.lastError(), true);
    q.prepare(
        u"INSERT INTO detail (casino, table_name, wheel, notes, id) VALUES (?, ?, ?, ?, 1)"_s);
    GameFile::bindDetails(q, header.details);
    if (!q.exec())
        return FileProblem::fromSql(q.lastError(), true);
    q.prepare(u"INSERT INTO wheel (kind, zero_rule, id) VALUES (?, ?, 1)"_s);
    GameFile::bindWheel(q, header.wheel);
    if (!q.exec())
        return FileProblem::fromSql(q.lastError(), true);

    // Many rows a statement: Qt SQL's cost is per statement as much as per value.
    GameFile::SpinRows batch(db, RowsPerInsert);
    if (batch.problem())
        return batch.problem();
    // Serves the spins that do not fill a whole batch of RowsPerInsert.
    QSqlQuery one(db);
    if (!one.prepare(GameFile::putSpinSql()))
        return FileProblem::fromSql(one.lastError(), true);
    std::size_t i = 0;
    // With 250 spins, two batches cover turns 1 to 200, and the loop below writes turns 201 to 250
    // one at a time. Turns are index + 1, so they run from 1 without a gap, as readers require. A
    // problem returns before COMMIT, and create then deletes the part.
    for (; i + RowsPerInsert <= spins.size(); i += RowsPerInsert) {
        for (std::size_t k = 0; k < RowsPerInsert; ++k)
            batch.bind(k, qint64(i + k + 1), spins[i + k]);
        if (FileProblem p = batch.put())
            return p;
    }
    for (; i < spins.size(); ++i) {
        GameFile::bindSpin(one, qint64(i + 1), spins[i]);
        if (!one.exec())
            return FileProblem::fromSql(one.lastError(), true);
    }
    return run(q, u"COMMIT"_s, true);
}

// Removes the database and any rollback journal, write-ahead log and shared-memory file named
// after it; each removal's failure is ignored.
void removeWithCompanions(const QString& path) {
    for (const QString& suffix : {u""_s, u"-journal"_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(path + suffix);
}

} // namespace

FileProblem GameFile::create(const QString& path, const GameHeader& header,
                             const std::vector<RecordedSpin>& spins) {
    const QFileInfo target(path);
    const QString final = target.absoluteFilePath();
    // The part lives in the target's folder, so the later rename stays within one file system.
    QTemporaryFile part(final + u".XXXXXX"_s);
    // The part must outlive this object to be renamed; removeWithCompanions clears it on failure.
    part.setAutoRemove(false);
    if (!part.open())
        return {Kind::NotWritable,
                u"its folder cannot be written (%1)"_s.arg(part.errorString())};
    const QString partPath = part.fileName();
    // Held while the part is written: a later save into the folder removes
    // parts that no living program holds, which saves cut off left behind.
    FileProblem busy;
    // `busy` is not consulted: a part that cannot be locked is still written. The lock, when
    // taken, lasts until create returns.
    const auto partLock = GameFileLock::take(partPath, busy);
    // Replacing a file keeps its permissions; a new file is readable by all and writable only by
    // its owner.
    part.setPermissions(target.exists() ? target.permissions()
                                        : QFile::ReadOwner | QFile::WriteOwner |
                                              QFile::ReadGroup | QFile::ReadOther);
    // The part is closed empty before SQLite opens it, and SQLite takes an empty file as a new
    // database.
    part.close();

    FileProblem problem;
    {
        // The scope closes the connection before the part is removed or renamed.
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
    // The part takes the target's name in one step. If the rename fails, the earlier file of that
    // name stays as it was and the part is removed.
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
