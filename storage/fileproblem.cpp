/*
 * Turns a failed SQLite statement, as QSqlError reports it, into a FileProblem: the native error
 * code is cut to SQLite's primary result code and tested in a fixed order, and the database's own
 * text, or Qt's when that is empty, fills the reason.
 */
#include "storage/fileproblem.h"

#include <QSqlError>

using namespace Qt::StringLiterals;

namespace vq {

// SQLite's primary result codes (the low byte of an extended one).
namespace {
constexpr int SqliteCorrupt = 11;
constexpr int SqlitePerm = 3;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoErr = 10;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADb = 26;
} // namespace

FileProblem FileProblem::fromSql(const QSqlError& error, bool writing) {
    bool ok = false;
    // E.g. an extended code of 266 gives 266 & 0xFF = 10, an I/O error; a native code that is not
    // a number leaves ok false, and only the last two cases apply.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (ok && code == SqliteNotADb)
        return {Kind::NotAGame, u"it is not a Velquard game (it is not a database)"_s};
    if (ok && code == SqliteCorrupt)
        return {Kind::Damaged, u"it is damaged (%1)"_s.arg(text)};
    if (ok && code == SqliteFull)
        return {Kind::DiskFull, u"the disk is full"_s};
    // These codes mean NotWritable while writing and Unreadable while reading; read-only while
    // reading reaches the last case.
    if (writing && ok && (code == SqliteReadOnly || code == SqliteCantOpen || code == SqlitePerm))
        return {Kind::NotWritable, u"the file or its folder cannot be written (%1)"_s.arg(text)};
    if (ok && (code == SqliteCantOpen || code == SqlitePerm))
        return {Kind::Unreadable, u"the file cannot be read (%1)"_s.arg(text)};
    if (writing && ok && code == SqliteIoErr)
        return {Kind::WriteFailed, u"the disk could not be written (%1)"_s.arg(text)};
    // Any other failure is WriteFailed while writing and Damaged while reading.
    if (writing)
        return {Kind::WriteFailed, u"it could not be written (%1)"_s.arg(text)};
    return {Kind::Damaged, u"it is damaged (%1)"_s.arg(text)};
}

} // namespace vq
