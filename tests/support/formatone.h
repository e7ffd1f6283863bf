#pragma once
// The game kept in tests/storage/data/format1.velquard: a game file of
// format 1 exactly as the program that wrote format 1 made it
// (GameFile::create), kept so that every later program is checked against
// a real file of that format, byte for byte. Its game: eight spins with
// every flag (asked, locked, clicked, the decision before, three imported
// together), locked controls with a start balance of 500, and a win
// decided for the next spin. A test that needs the file copies it first.
// The same game in a file of format 2 follows (formattwo).

#include "storage/gameheader.h"
#include "tracking/game.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTimeZone>

#include <vector>

namespace vq::test::stored {

// A file of tests/storage/data.
inline QString path(const char* name) {
    return QStringLiteral(VELQUARD_TEST_DATA "/") + QString::fromLatin1(name);
}

inline QByteArray bytes(const char* name) {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A copy at `to`; false when it could not be made.
inline bool copyTo(const char* name, const QString& to) {
    QFile::remove(to);
    return QFile::copy(path(name), to) &&
           QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace vq::test::stored

namespace vq::test::formatone {

inline QString path() {
    return stored::path("format1.velquard");
}

inline QByteArray bytes() {
    return stored::bytes("format1.velquard");
}

inline bool copyTo(const QString& to) {
    return stored::copyTo("format1.velquard", to);
}

inline GameHeader header() {
    GameHeader h;
    h.controls = *GameHeader::controlsFrom(249, 1, 500);
    h.beforeLock = *GameHeader::controlsFrom(127, 0, 0);
    h.pending = PendingResult::Won;
    h.began = QDateTime(QDate(2026, 3, 28), QTime(21, 0), QTimeZone::utc());
    return h;
}

inline std::vector<RecordedSpin> spins() {
    using R = PendingResult;
    return {
        {.number = 17, .balance = 480, .result = R::Won, .asked = true, .locked = true},
        {.number = 0,
         .balance = 455.5,
         .result = R::Lost,
         .clicked = true,
         .pendingBefore = R::Won},
        {.number = 32, .balance = 455.5, .clicked = true},
        {.number = 15, .balance = 470, .result = R::Won, .pendingBefore = R::Lost},
        {.number = 36, .balance = -3},
        {.number = 5, .balance = 1e15, .joined = true},
        {.number = 26, .balance = 0.25, .result = R::Lost, .joined = true},
        {.number = 3, .balance = 12.75, .result = R::Won, .clicked = true, .pendingBefore = R::Won},
    };
}

// The game the file holds, as a game read from it is.
inline Game game() {
    Game g;
    const GameHeader h = header();
    g.setControls(h.controls, h.beforeLock);
    for (const RecordedSpin& s : spins())
        g.appendRecorded(s);
    g.decide(h.pending);
    return g;
}

} // namespace vq::test::formatone

// tests/storage/data/format2.velquard: the same game in a file of format 2
// as the program that wrote format 2 made it, with the details below.
namespace vq::test::formattwo {

inline QByteArray bytes() {
    return stored::bytes("format2.velquard");
}

inline bool copyTo(const QString& to) {
    return stored::copyTo("format2.velquard", to);
}

inline GameDetails details() {
    return {QStringLiteral("Casino Barrière"), QStringLiteral("Table 4"), QStringLiteral("Wheel 7"),
            QStringLiteral("By the bar.\nNew croupier at ten.")};
}

} // namespace vq::test::formattwo
