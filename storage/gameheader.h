#pragma once
// What a game file keeps besides its spins: the balance controls as they are
// and as they were before the lock, the decision waiting for the next spin,
// when the game began, and the player's details of the game (casino, table,
// wheel, notes). How the file packs them is here too, so that the reader and
// the writer agree.

#include "bankroll/balancecontrols.h"
#include "storage/gamedetails.h"
#include "tracking/game.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace vq {

struct GameHeader {
    BalanceControls controls;
    BalanceControls beforeLock;
    PendingResult pending = PendingResult::None;
    QDateTime began;   // when the game began; null when the file does not say
    QDateTime written; // when the file was last written (as read from it)
    GameDetails details;
    Wheel wheel; // the game's wheel and zero rule; single zero in every file before format 3
    int format = 0; // the game format of the file it was read from; 0 when not read

    static GameHeader of(const Game& game, const QDateTime& began, const GameDetails& details = {});

    // The options and enabled states as the file's `controls` column packs
    // them (start balance and "fixed" have columns of their own):
    //   1 start option checked     8 current option checked   64 win/loss option checked
    //   2 start option enabled    16 current option enabled  128 locked by a typed first spin
    //   4 start field enabled     32 current field enabled
    static qint64 controlBits(const BalanceControls& c);
    static constexpr qint64 AllControlBits = 255;
    // The controls from the file's values; nullopt when they cannot be.
    static std::optional<BalanceControls> controlsFrom(qint64 bits, qint64 fixed, double start);

    // Times as the file keeps them: ISO 8601 in UTC, to the millisecond.
    static QString timeText(const QDateTime& t);
    static QDateTime timeFrom(const QString& text);
};

} // namespace vq
