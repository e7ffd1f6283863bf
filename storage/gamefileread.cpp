// Reading game files: a whole game (GameFile::read), what a file says of
// its game without its spins (readSummary, for the wheel dossier's list) and
// the numbers of its spins alone (readNumbers, for the dossier's pool). All
// three make the same checks first, in one read transaction: a database of
// this program, of a format it reads, with exactly the tables of that
// format, a game row whose values a game can hold, and no more spins
// claimed than the file's size can hold.

#include "storage/gamefile.h"

#include "storage/filenames.h"

#include "bankroll/numericvalue.h"
#include "storage/filenames.h"
#include "storage/sqlconnection.h"
#include "text/figuretext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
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

// Tells how far the reading got; false once it is to stop.
bool goOn(const Progress& progress, qint64 read, qint64 total) {
    progress.report(read, total);
    return !progress.stopped();
}
// How long a reader waits for another program's write to end: opening a
// game waits as long as a commit can take; a listing of many files moves on.
constexpr int GameWaitMs = 5000;
constexpr int ListingWaitMs = 500;

// The spins in turn order. Qt SQL costs about the same for a plain column
// as SQLite does for checking one in SQL, so the four columns come as they
// are and are checked here, by type and range.
const QString SpinsSql = u"SELECT turn, balance, number, result, flags FROM spin ORDER BY turn"_s;
// The numbers alone, each with its turn in one value (turn × 64 + number):
// one column a row is what costs least through Qt SQL. A number that is not
// one of the wheel's pockets (a whole number from 0 to its last pocket id)
// comes as 63, or makes the value a real: text and blobs never lie between
// two integers in SQLite's order, a real does and stays a real in the sum.
// (With typeof() the reading took nearly twice as long.)
QString numbersSql(Wheel wheel) {
    return u"SELECT turn * 64 + CASE WHEN number BETWEEN 0 AND %1 THEN number ELSE 63 END "
           "FROM spin ORDER BY turn"_s.arg(wheel.pocketCount() - 1);
}
static_assert(Wheel::MaxPockets <= 63);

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

// A file whose spins stop short of the count its header gives.
QString spinsOf(qint64 read, qint64 count) {
    const QLocale locale;
    return u"it holds %1 spins of %2"_s.arg(countText(read, locale), countText(count, locale));
}

// A plain statement; a problem when it fails.
FileProblem run(QSqlQuery& q, const QString& sql) {
    if (q.exec(sql))
        return {};
    return FileProblem::fromSql(q.lastError(), false);
}

// A spin from its row; nullopt when a value is not one a spin can hold (its
// number not a pocket of the game's wheel: 00 only on double zero).
std::optional<RecordedSpin> spinOf(Wheel wheel, const QVariant& balance, const QVariant& number,
                                   const QVariant& result, const QVariant& flags) {
    const auto b = real(balance);
    const auto n = integer(number), r = integer(result), f = integer(flags);
    if (!b || !n || !r || !f || !std::isfinite(*b) || std::abs(*b) > MaxMagnitude || *n < 0 ||
        *n >= wheel.pocketCount() || *r < 0 || *r > 2 || (*f & ~qint64(0x3F)) != 0 ||
        ((*f >> 3) & 3) == 3)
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

// The file's marks and tables: a game of a format this program reads, with
// exactly the tables of that format and nothing else. A view, a generated
// column or a trigger would run the file's own statements when the game is
// read or written.
FileProblem checkTables(QSqlQuery& q, GameHeader& header) {
    // Damaged pages are found as they are read, not trusted.
    if (FileProblem p = run(q, u"PRAGMA cell_size_check = ON"_s))
        return p;
    if (FileProblem p = run(q, u"PRAGMA application_id"_s))
        return p;
    if (!q.next() || q.value(0).toLongLong() != GameFile::ApplicationId)
        return {Kind::NotAGame, u"it is not a Velquard game (it is another kind of database)"_s};
    if (FileProblem p = run(q, u"PRAGMA user_version"_s))
        return p;
    const qint64 format = q.next() ? q.value(0).toLongLong() : 0;
    if (format > GameFile::Format)
        return {Kind::Newer,
                u"it was saved by a newer version of Velquard (game format %1; this version "
                "reads formats %2 to %3)"_s.arg(format)
                    .arg(GameFile::OldestFormat)
                    .arg(GameFile::Format)};
    if (format < GameFile::OldestFormat)
        return damaged(u"it names no game format"_s);
    header.format = int(format);

    if (FileProblem p = run(q, u"SELECT type, name, sql FROM sqlite_schema ORDER BY name"_s))
        return p;
    for (const QString& sql : GameFile::tables(int(format))) {
        const QString name = sql.section(u' ', 2, 2);
        if (!q.next() || q.value(0).toString() != u"table" || q.value(1).toString() != name ||
            q.value(2).toString() != sql)
            return damaged(u"its tables are not those of a game"_s);
    }
    if (q.next())
        return damaged(u"it holds more than a game"_s);
    return {};
}

// The wheel row of format 3: a kind and a rule this program knows, and a
// rule only where it matters (a double-zero table plays zero loses).
FileProblem readWheelRow(QSqlQuery& q, GameHeader& header) {
    if (FileProblem p = run(q, u"SELECT kind, zero_rule FROM wheel WHERE id = 1"_s))
        return p;
    if (!q.next())
        return damaged(u"it names no wheel for its game"_s);
    const auto kind = integer(q.value(0)), rule = integer(q.value(1));
    if (!kind || *kind < 0 || *kind >= WheelKindCount)
        return damaged(u"its wheel is of a kind Velquard does not know (%1)"_s.arg(
            q.value(0).toString().left(20)));
    if (!rule || *rule < int(ZeroRule::ZeroLoses) || *rule > int(ZeroRule::EnPrison))
        return damaged(u"its zero rule is one Velquard does not know (%1)"_s.arg(
            q.value(1).toString().left(20)));
    const Wheel wheel{WheelKind(*kind), ZeroRule(*rule)};
    if (wheel.kind() != WheelKind::SingleZero && wheel.zeroRule() != ZeroRule::ZeroLoses)
        return damaged(u"its double-zero wheel has a zero rule, which only a single-zero "
                       "table has"_s);
    header.wheel = wheel;
    return {};
}

// The game row and, from format 2, the details; from format 3, the wheel.
FileProblem readGameRow(QSqlQuery& q, GameHeader& header) {
    if (FileProblem p =
            run(q, u"SELECT format, start_balance, fixed, controls, "
                   "before_lock_start_balance, before_lock_fixed, before_lock_controls, "
                   "pending, began, written FROM game WHERE id = 1"_s))
        return p;
    if (!q.next())
        return damaged(u"it holds no game"_s);
    const auto rowFormat = integer(q.value(0));
    const auto start = real(q.value(1)), lockedStart = real(q.value(4));
    const auto fixed = integer(q.value(2)), controls = integer(q.value(3));
    const auto lockedFixed = integer(q.value(5)), lockedControls = integer(q.value(6));
    const auto pending = integer(q.value(7));
    if (rowFormat != header.format)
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
    header.details = {};
    header.wheel = Wheel();
    if (header.format < 2)
        return {};

    // Free texts: only text, read whole and never cut. A text longer than a
    // detail can hold, or holding a NUL character, is refused with its
    // reason: cut, the next commit would write it back shorter. Its bytes
    // are counted first, so that no more is read than a detail can hold
    // (three bytes of UTF-8 at most for each character Qt counts).
    QString columns;
    const std::pair<const char16_t*, int> texts[] = {{u"casino", GameDetails::MaxName},
                                                     {u"table_name", GameDetails::MaxName},
                                                     {u"wheel", GameDetails::MaxName},
                                                     {u"notes", GameDetails::MaxNotes}};
    for (const auto& [column, limit] : texts)
        columns += u"%1typeof(%2), length(CAST(%2 AS BLOB)), "
                   "CASE WHEN length(CAST(%2 AS BLOB)) <= %3 THEN %2 END"_s
                       .arg(columns.isEmpty() ? QString() : u", "_s, QString::fromUtf16(column))
                       .arg(3 * limit);
    if (FileProblem p = run(q, u"SELECT %1 FROM detail WHERE id = 1"_s.arg(columns)))
        return p;
    if (!q.next())
        return damaged(u"it holds no details of its game"_s);
    const QString names[] = {u"the casino"_s, u"the table"_s, u"the wheel"_s, u"the notes"_s};
    QString values[4];
    for (int i = 0; i < 4; ++i) {
        if (q.value(3 * i).toString() != u"text")
            return damaged(u"its details are not text"_s);
        const qint64 bytes = q.value(3 * i + 1).toLongLong();
        const int limit = texts[i].second;
        values[i] = q.value(3 * i + 2).toString();
        QString problem = bytes > 3 * limit
                              ? GameDetails::textProblem(QString(limit + 1, u' '), names[i], limit)
                              : GameDetails::textProblem(values[i], names[i], limit);
        // SQLite ends a text at a NUL where Qt does not: the bytes tell.
        if (problem.isEmpty() && values[i].toUtf8().size() != bytes)
            problem = GameDetails::textProblem(QString(1, QChar(u'\0')), names[i], limit);
        if (!problem.isEmpty())
            return damaged(u"in its details, %1"_s.arg(problem));
    }
    header.details = GameDetails{values[0], values[1], values[2], values[3]}.tidied();
    if (header.format < 3)
        return {};
    return readWheelRow(q, header);
}

// The turns are the row ids: the last one is the count when they run from 1
// without a gap, which a reader of the spins sees one by one. Nothing here
// counts the rows ahead: a damaged or crafted file can make a count run for
// ever.
FileProblem countSpins(QSqlQuery& q, qint64 bytes, qint64& count) {
    if (FileProblem p = run(q, u"SELECT max(turn) FROM spin"_s))
        return p;
    if (!q.next())
        return damaged(u"its spins cannot be counted"_s);
    count = q.value(0).isNull() ? 0 : q.value(0).toLongLong();
    if (count < 0 || count > bytes / MinSpinBytes)
        return damaged(u"it claims more spins than its size can hold"_s);
    return {};
}

// The file at `path` opened for reading and checked up to its game row, in
// one read transaction (the counts and the spins are of one moment, whatever
// another program does to the file meanwhile); then `body` reads on, told
// the bytes the file and its write-ahead log hold.
FileProblem readFile(const QString& path, int waitMs, GameHeader& header,
                     const std::function<FileProblem(QSqlQuery&, qint64 bytes)>& body) {
    const QFileInfo info(path);
    if (!info.exists())
        return {Kind::Missing, u"the file does not exist"_s};
    if (!info.isFile())
        return {Kind::NotAGame, u"it is not a file"_s};
    QFile file;
    if (FileProblem p = FileNames::openRegular(file, info.absoluteFilePath()))
        return p;
    // Every SQLite database starts so; an empty file would open as an empty database.
    static constexpr char Magic[] = "SQLite format 3";
    if (file.read(sizeof Magic) != QByteArray(Magic, sizeof Magic))
        return {Kind::NotAGame, u"it is not a Velquard game (it is not a database)"_s};
    file.close();

    SqlConnection c(info.absoluteFilePath(), SqlConnection::Mode::ReadOnly, waitMs);
    if (!c.open())
        return FileProblem::fromSql(c.db().lastError(), false);
    if (!c.db().transaction())
        return FileProblem::fromSql(c.db().lastError(), false);
    const qint64 bytes = info.size() + QFileInfo(info.absoluteFilePath() + u"-wal"_s).size();
    FileProblem p;
    {
        QSqlQuery q(c.db());
        q.setForwardOnly(true);
        p = checkTables(q, header);
        if (!p)
            p = readGameRow(q, header);
        if (!p)
            p = body(q, bytes);
    }
    c.db().rollback();
    // A journal beside the file that a reader cannot roll back: a write to
    // it (a save, most likely) was cut off.
    const QString journal = info.absoluteFilePath() + u"-journal"_s;
    if (p && p.kind != Kind::Cancelled && QFileInfo(journal).size() > 0)
        p = {Kind::Damaged, u"it was left unfinished by a save that was cut off (its journal "
                            "“%1” lies beside it)"_s.arg(QDir::toNativeSeparators(journal))};
    return p;
}

FileProblem cancelled() {
    return {Kind::Cancelled, u"the reading was cancelled"_s};
}

} // namespace

FileProblem GameFile::read(const QString& path, Game& game, GameHeader& header,
                           const Progress& progress) {
    return readFile(path, GameWaitMs, header, [&](QSqlQuery& q, qint64 bytes) -> FileProblem {
        qint64 count = 0;
        if (FileProblem p = countSpins(q, bytes, count))
            return p;
        game = Game(header.wheel);
        game.setControls(header.controls, header.beforeLock);
        game.reserve(std::size_t(std::min(count, MaxReserve)));
        if (FileProblem p = run(q, SpinsSql))
            return p;
        qint64 turn = 0;
        while (q.next()) {
            ++turn;
            if (turn > count || integer(q.value(0)) != turn)
                return damaged(u"its turns do not run from 1 without a gap"_s);
            const auto spin = spinOf(header.wheel, q.value(1), q.value(2), q.value(3), q.value(4));
            if (!spin)
                return damaged(u"spin %1 holds a value no spin can have"_s.arg(turn));
            game.appendRecorded(*spin);
            if (turn % ProgressEvery == 0 && !goOn(progress, turn, count))
                return {Kind::Cancelled, u"the opening was cancelled"_s};
        }
        if (q.lastError().isValid())
            return FileProblem::fromSql(q.lastError(), false);
        if (turn != count)
            return damaged(spinsOf(turn, count));
        game.decide(header.pending);
        return {};
    });
}

FileProblem GameFile::readSummary(const QString& path, GameHeader& header, qint64& spins) {
    spins = 0;
    return readFile(path, ListingWaitMs, header,
                    [&](QSqlQuery& q, qint64 bytes) { return countSpins(q, bytes, spins); });
}

FileProblem GameFile::readNumbers(const QString& path, std::vector<std::uint8_t>& numbers,
                                  GameHeader& header, const Progress& progress) {
    numbers.clear();
    return readFile(path, GameWaitMs, header, [&](QSqlQuery& q, qint64 bytes) -> FileProblem {
        qint64 count = 0;
        if (FileProblem p = countSpins(q, bytes, count))
            return p;
        numbers.reserve(std::size_t(std::min(count, MaxReserve)));
        if (FileProblem p = run(q, numbersSql(header.wheel)))
            return p;
        qint64 turn = 0;
        while (q.next()) {
            ++turn;
            const auto v = integer(q.value(0));
            if (!v) // a number that is not whole, or a turn past any file's
                return damaged(u"spin %1 holds a value no spin can have"_s.arg(turn));
            if (turn > count || (*v >> 6) != turn)
                return damaged(u"its turns do not run from 1 without a gap"_s);
            const auto number = std::uint8_t(*v & 63);
            if (!header.wheel.isPocket(number))
                return damaged(u"spin %1 holds a value no spin can have"_s.arg(turn));
            numbers.push_back(number);
            if (turn % ProgressEvery == 0 && !goOn(progress, turn, count))
                return cancelled();
        }
        if (q.lastError().isValid())
            return FileProblem::fromSql(q.lastError(), false);
        if (turn != count)
            return damaged(spinsOf(turn, count));
        return {};
    });
}

} // namespace vq
