#pragma once
// A betting system as the figures of this folder take it: a bet, a
// progression and the session's limits, every amount in whole units (the
// player's unit stake). A session starts with the bankroll, nothing ahead or
// behind, and the progression at its start; before each spin the progression
// names its stake (raised to the table minimum); the spin wins with the bet's
// chance and pays `payout` units per unit staked, or the stake is lost.
//
// After each spin the session ends, in this order of precedence, when
//   - it is ahead by the goal or more (Ending::Goal),
//   - the next stake would pass the table maximum and the system stops there
//     (Ending::TableMaximum; a system that restarts takes its first stake
//     again instead),
//   - the next stake is more than what is left of the bankroll or of the
//     stop-loss, whichever is less (Ending::Ruin): the system cannot go on,
//   - it has played its spins (Ending::SpinsSpent).
// Every bet loses the wheel's house edge of its stake on average, whatever
// it is (the same for every bet on single zero), so a session's expected result is minus the
// edge times its expected amount staked. Payouts, chances and the edge come
// from the system's wheel (single zero unless it is given another), and so
// does what a zero does to an even-chance bet (the wheel's zero rule; every
// other bet loses its stake on a zero):
//   - zero loses: the stake is lost;
//   - la partage: half the stake is lost, so results run in half units
//     (resultScale() 2); the progression takes the spin as a loss;
//   - en prison: the stake is held for the next spin, which gives it back
//     (no win) if it wins the bet and loses it otherwise, a second zero too.
//     No new stake is placed on that spin: the progression takes the two
//     spins as one bet, a push (its state kept) or a loss. Both spins count
//     among the session's spins; a stake held when the spins are spent
//     still has its spin, the one spin a session may play past its spins.
//     The stake counts once in the amount staked.

#include "roulette/wheel.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vq {

// FiveNumber (0, 00, 1, 2 and 3) is a bet of a double-zero table only.
enum class BetKind : std::uint8_t { EvenChance, DozenOrColumn, Straight, FiveNumber };

// The table's bet of a kind (a column pays and wins as a dozen does).
constexpr WheelBet wheelBetOf(BetKind bet) {
    return bet == BetKind::EvenChance      ? WheelBet::EvenChance
           : bet == BetKind::DozenOrColumn ? WheelBet::Dozen
           : bet == BetKind::FiveNumber    ? WheelBet::FiveNumber
                                           : WheelBet::Straight;
}
// Units paid per unit staked on a win: 1:1, 2:1, 35:1, 6:1.
constexpr std::int64_t payoutOf(BetKind bet) {
    return Wheel::payout(wheelBetOf(bet));
}
// Pockets that win the bet: 18, 12, 1, 5.
constexpr int winningPockets(BetKind bet) {
    return Wheel::betSize(wheelBetOf(bet));
}
constexpr double winChance(BetKind bet, Wheel wheel = Wheel()) {
    return wheel.winChance(wheelBetOf(bet)).value();
}

enum class ProgressionKind : std::uint8_t {
    Flat,        // the unit, always
    Martingale,  // doubles after a loss, back to the unit after a win
    DAlembert,   // one unit up after a loss, one down after a win (never below one)
    Fibonacci,   // one step on in 1, 1, 2, 3, 5, ... after a loss, two back after a win
    Labouchere,  // stakes the first and last numbers of a line; a win crosses them
                 // off, a loss adds the stake at the end; an empty line starts again
    OscarsGrind, // a series aims at one unit ahead: the stake rises by one after a
                 // win, never past what the series still needs; a loss keeps it
};
inline constexpr int ProgressionCount = 6;

enum class AtMaximum : std::uint8_t { Stop, Restart };

enum class Ending : std::uint8_t { Goal, Ruin, TableMaximum, SpinsSpent };
inline constexpr int EndingCount = 4;
constexpr std::size_t endingIndex(Ending e) {
    return static_cast<std::size_t>(e);
}

struct System {
    // What a field of a system may hold at most, so that no figure of a
    // session can overflow: results stay within ±10^12 units.
    static constexpr std::int64_t MaxAmount = 1'000'000'000;
    static constexpr std::int64_t MaxSpins = 1'000'000;
    static constexpr int MaxLine = 64;

    Wheel wheel;
    BetKind bet = BetKind::EvenChance;
    ProgressionKind progression = ProgressionKind::Flat;
    std::vector<std::int64_t> line{1, 2, 3, 4}; // Labouchère's starting line
    std::int64_t bankroll = 100;
    std::int64_t stopLoss = 0; // 0: none, the bankroll is the limit
    std::int64_t tableMinimum = 1;
    std::int64_t tableMaximum = 1000;
    AtMaximum atMaximum = AtMaximum::Stop;
    std::int64_t goal = 0; // ahead by this much ends the session; 0: no goal
    std::int64_t spins = 1000;

    // What the session may lose: the bankroll, or the stop-loss when less.
    std::int64_t risk() const { return stopLoss > 0 && stopLoss < bankroll ? stopLoss : bankroll; }
    std::int64_t payout() const { return payoutOf(bet); }
    double winChance() const { return vq::winChance(bet, wheel); }
    // What a zero does to this system's bet: the wheel's rule for an even
    // chance, a loss for any other bet.
    ZeroRule zeroRule() const {
        return bet == BetKind::EvenChance ? wheel.zeroRule() : ZeroRule::ZeroLoses;
    }
    // Results count 1/resultScale() units: 2 under la partage, else 1.
    std::int64_t resultScale() const { return zeroRule() == ZeroRule::LaPartage ? 2 : 1; }
    // The chance of a zero, when the rule makes it an outcome of its own.
    double zeroChance() const {
        return zeroRule() == ZeroRule::ZeroLoses
                   ? 0.0
                   : double(wheel.zeroCount()) / double(wheel.pocketCount());
    }
    // The share of each stake the bet loses on average, under the wheel's rule.
    Fraction houseEdge() const { return wheel.houseEdge(wheelBetOf(bet), zeroRule()); }
    // The variance of the result of one unit bet (one decision en prison).
    double unitVariance() const;
    // The chance of a win as a threshold on 64 random bits: the bits win
    // when below it, with a chance within 2^-64 of winningPockets / pockets.
    std::uint64_t winThreshold() const;
    // Bits from winThreshold() up to below this fall on a zero that the
    // zero rule takes apart (equal to winThreshold() under zero loses).
    std::uint64_t zeroThreshold() const;

    friend bool operator==(const System&, const System&) = default;
};

// Why the system cannot be played, in one sentence; empty when it can.
QString systemProblem(const System& system);

} // namespace vq
