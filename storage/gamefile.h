#pragma once
// A game on disk: one SQLite database, read and written through Qt SQL.
//
//   PRAGMA application_id = 1447382097 ("VELQ"), user_version = the format
//   game    one row (id 1): format, start_balance, fixed, controls,
//           before_lock_start_balance, before_lock_fixed, before_lock_controls,
//           pending (0 none, 1 won, 2 lost), began and written (ISO 8601, UTC)
//   spin    one row per spin: turn (1, 2, ... the row id), number (the id of a
//           pocket of the game's wheel, roulette/wheel.h: 37 is 00),
//           balance (its money sample), result (0 none, 1 won, 2 lost), flags
//           (1 clicked on the table, 2 its balance was asked for, 4 it locked the
//           balance controls, 8 x the decision before it, 32 one undo step with
//           the spin before it: what undo needs)
//   detail  (from format 2) one row (id 1): casino, table_name, wheel (the
//           player's name for it), notes
//   wheel   (from format 3) one row (id 1): kind (0 single zero, 1 double
//           zero) and zero_rule (0 zero loses, 1 la partage, 2 en prison;
//           always 0 on double zero): the wheel the game is played on
//
// Format 1 had no detail table, format 2 no wheel table; each is read as
// before (its tables exactly), format 1 with empty details, both as games of
// the single-zero wheel where a zero loses. The writer turns a file of an
// older format into format 3 when it opens it, in one transaction
// (upgrade()), so a file is either of one format or of the other whatever
// happens meanwhile; a file is never changed by being read. The details and
// the wheel have tables of their own so that the game table, and the row
// the writer rewrites at every commit, stay as they were; the wheel's row
// is written only when the game's wheel changes (a game without spins set
// to another table).
//
// A file is written whole only when it is made (save as); from then on the
// writer (GameWriter) changes the spins at the end, the game row and the
// details. At rest the file is in rollback-journal mode, so that it can be
// read from a folder that cannot be written; while the program has it, in
// WAL mode.
//
// Everything read from a file is checked before the game takes it: a file is
// outside input. Its tables must be exactly those of its format, with nothing
// else in the file, and every value one a game can hold: a wheel of a kind
// and rule this program knows, every spin a pocket of that wheel. Reading costs what
// the file holds: one forward-only query, four values a spin. Nothing counts
// the rows ahead: the last turn is the count, which must fit the file's size.

#include "jobs/progress.h"
#include "storage/fileproblem.h"
#include "storage/gameheader.h"
#include "tracking/game.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace vq {

class GameFile {
public:
    static constexpr qint32 ApplicationId = 0x56454C51; // "VELQ"
    static constexpr int Format = 3;                    // the format this program writes
    static constexpr int OldestFormat = 1;              // the oldest it reads

    // Reads the game in the file at `path` into `game`, which has no
    // observer and becomes a game of the file's wheel, and what the file
    // keeps besides its spins into `header`.
    // On a problem `game` is only to be dropped. A file whose turns do not
    // run from 1 without a gap, or that claims more spins than its size can
    // hold, is damaged: reading stops at the first spin out of place, so a
    // crafted file costs no more than a real one of its size. `progress` is
    // told the share of the spins read now and then; once stopped, the
    // reading ends (FileProblem::Kind::Cancelled).
    static FileProblem read(const QString& path, Game& game, GameHeader& header,
                            const Progress& progress = Progress());

    // What the game row and the details say, and the spins the file claims
    // (its last turn), without reading a spin: the file is checked as read()
    // checks it up to its spins. For listing many files: a file another
    // program is writing is waited for only briefly.
    static FileProblem readSummary(const QString& path, GameHeader& header, qint64& spins);

    // The numbers of the spins in turn order, checked as read() checks their
    // turns and numbers (from 1 without a gap, pockets of the wheel); the
    // other values of a spin are not read. About half of read()'s cost a spin.
    static FileProblem readNumbers(const QString& path, std::vector<std::uint8_t>& numbers,
                                   GameHeader& header, const Progress& progress = Progress());

    // Writes a whole new game file at `path`. It is put together beside it
    // under another name and only takes the name once complete, so a file of
    // that name stays as it was until then.
    static FileProblem create(const QString& path, const GameHeader& header,
                              const std::vector<RecordedSpin>& spins);

    // ---- The statements the writer keeps a file up to date with ----
    // WAL mode while the program has the file; rollback-journal mode again
    // when it lets the file go.
    static FileProblem useWal(QSqlDatabase& db);
    static void leaveWal(QSqlDatabase& db);
    static constexpr int SpinColumns = 5;
    static QString putSpinSql();      // a spin at its turn, replacing one there
    static QString putSpinsSql(std::size_t rows); // as many in one statement
    static QString dropSpinsSql();    // the spins after a turn
    static QString updateGameSql();   // the game row
    static void bindSpin(QSqlQuery& q, qint64 turn, const RecordedSpin& spin, int first = 0);
    // `rows` spins in one statement (putSpinsSql), bound through SQLite's own
    // interface on the connection's handle: Qt SQL names each value it
    // binds, which costs more than SQLite's insert itself. Falls back to
    // Qt SQL where the driver gives no handle.
    class SpinRows {
    public:
        SpinRows(QSqlDatabase& db, std::size_t rows);
        ~SpinRows();
        SpinRows(const SpinRows&) = delete;
        SpinRows& operator=(const SpinRows&) = delete;
        // Why the statement could not be made; none when it was.
        const FileProblem& problem() const { return m_problem; }
        void bind(std::size_t row, qint64 turn, const RecordedSpin& spin);
        // Runs the statement with the rows bound.
        FileProblem put();

    private:
        struct Sqlite;
        std::unique_ptr<Sqlite> m_sqlite;
        std::unique_ptr<QSqlQuery> m_query; // where there is no handle
        FileProblem m_problem;
    };
    static void bindGame(QSqlQuery& q, const GameHeader& header, const QDateTime& written);
    static QString updateDetailsSql(); // the detail row
    static void bindDetails(QSqlQuery& q, const GameDetails& details);
    static QString updateWheelSql(); // the wheel row
    static void bindWheel(QSqlQuery& q, Wheel wheel);

    // A file of an older format made this format, in one transaction of its
    // own: the file is of the one or the other, whatever becomes of the
    // program meanwhile. Nothing for a file of this format.
    static FileProblem upgrade(QSqlDatabase& db);
    // The statements of that transaction for a file of format `from`.
    static QStringList upgradeSql(int from);
    // The tables of `format`, as CREATE statements in the order of their names.
    static QStringList tables(int format);

    // The flags column of a spin.
    static qint64 spinFlags(const RecordedSpin& spin);
};

} // namespace vq
