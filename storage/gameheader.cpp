/*
 * Builds the header a game file stores from a running game, and converts the parts kept in file
 * columns in both directions: the balance controls to and from an eight-bit field, and times to
 * and from text. of() takes the controls, the controls before the lock, the pending result and the
 * wheel from the Game, and the start time and details from the caller. Reading relies on
 * controlsFrom() rejecting any value controlBits() never writes.
 */
#include "storage/gameheader.h"

#include "bankroll/numericvalue.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

GameHeader GameHeader::of(const Game& game, const QDateTime& began, const GameDetails& details) {
    GameHeader h;
    h.controls = game.controls();
    h.beforeLock = game.controlsBeforeLock();
    h.pending = game.pendingResult();
    h.began = began;
    h.details = details;
    h.wheel = game.wheel();
    return h;
}

qint64 GameHeader::controlBits(const BalanceControls& c) {
    // Each flag takes its own bit, so only startChecked and locked set gives 1 | 128 = 129.
    return qint64(c.startChecked) | qint64(c.startEnabled) << 1 |
           qint64(c.startFieldEnabled) << 2 | qint64(c.currentChecked) << 3 |
           qint64(c.currentEnabled) << 4 | qint64(c.currentFieldEnabled) << 5 |
           qint64(c.winLossChecked) << 6 | qint64(c.locked) << 7;
}

// A value such as 256 sets a bit the writer never uses, so it is refused rather than ignored.
std::optional<BalanceControls> GameHeader::controlsFrom(qint64 bits, qint64 fixed, double start) {
    // Every value the fields can hold is finite and within MaxMagnitude.
    if (bits < 0 || bits > AllControlBits || (fixed != 0 && fixed != 1) || !std::isfinite(start) ||
        std::abs(start) > MaxMagnitude)
        return std::nullopt;
    BalanceControls c;
    c.startChecked = bits & 1;
    c.startEnabled = bits & 2;
    c.startFieldEnabled = bits & 4;
    c.currentChecked = bits & 8;
    c.currentEnabled = bits & 16;
    c.currentFieldEnabled = bits & 32;
    c.winLossChecked = bits & 64;
    c.locked = bits & 128;
    c.fixed = fixed == 1;
    c.startBalance = start;
    return c;
}

QString GameHeader::timeText(const QDateTime& t) {
    // Not known: an empty text, not NULL (the columns hold text).
    return t.isValid() ? t.toUTC().toString(Qt::ISODateWithMs) : u""_s;
}

QDateTime GameHeader::timeFrom(const QString& text) {
    // An empty text gives an invalid QDateTime, so an unknown time reads back as null.
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

} // namespace vq
