/*
 * Derives a system's random-bit thresholds and the variance of one unit bet from its bet and
 * wheel. It also finds the first reason, if any, that a system cannot be played.
 */
#include "systems/system.h"

#include "systems/progression.h"
#include "text/figuretext.h"

#include <QLocale>

#include <limits>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// floor(2^64 · k / n) for k of n pockets, from 2^64 = n · q + r without overflow.
std::uint64_t threshold(std::uint64_t k, std::uint64_t n) {
    // q and r come from 2^64 − 1, so nothing overflows. r runs from 1 to n, so k·r stays small,
    // and k·q + floor(k·r/n) equals floor(k·(n·q + r)/n).
    const std::uint64_t q = std::numeric_limits<std::uint64_t>::max() / n;
    const std::uint64_t r = std::numeric_limits<std::uint64_t>::max() % n + 1;
    return k * q + (k * r) / n;
}

} // namespace

std::uint64_t System::winThreshold() const {
    return threshold(std::uint64_t(winningPockets(bet)), std::uint64_t(wheel.pocketCount()));
}

std::uint64_t System::zeroThreshold() const {
    // Under zero loses the zeros add nothing, so this equals winThreshold; otherwise the bits
    // between the two thresholds stand for a zero.
    const int zeros = zeroRule() == ZeroRule::ZeroLoses ? 0 : wheel.zeroCount();
    return threshold(std::uint64_t(winningPockets(bet) + zeros),
                     std::uint64_t(wheel.pocketCount()));
}

double System::unitVariance() const {
    // E[X²] − E[X]² of one unit's result: +payout with the win's chance, −1
    // on a loss, −1/2 on a zero under la partage; en prison a zero's stake
    // comes back (0) when the next spin wins, else −1.
    const double p = winChance(), a = double(payout());
    const double edge = houseEdge().value();
    const double zero = zeroChance(), lose = 1 - p - zero;
    // With zero loses and a payout of 1, square is p + (1 − p) = 1, so the variance is 1 − edge².
    // Under la partage a zero adds (1/2)². En prison a zero costs 1² only when the next spin does
    // not win.
    double square = a * a * p + (1 - p);
    if (zeroRule() == ZeroRule::LaPartage)
        square = a * a * p + lose + zero / 4;
    else if (zeroRule() == ZeroRule::EnPrison)
        square = a * a * p + lose + zero * (1 - p);
    // The mean of one unit's result is −edge, so subtracting its square leaves the variance.
    return square - edge * edge;
}

QString systemProblem(const System& s) {
    const auto inRange = [](std::int64_t v, std::int64_t low) {
        return v >= low && v <= System::MaxAmount;
    };
    // Checks run in a fixed order and the first failing one is returned, so only the earliest
    // problem is reported.
    if (!inRange(s.bankroll, 1))
        return u"The bankroll must be at least one unit."_s;
    if (!inRange(s.tableMinimum, 1))
        return u"The table minimum must be at least one unit."_s;
    if (!inRange(s.tableMaximum, s.tableMinimum))
        return u"The table maximum must not be below the table minimum."_s;
    if (!inRange(s.goal, 0) || !inRange(s.stopLoss, 0))
        return u"The goal and the stop-loss must not be negative."_s;
    if (s.spins < 1 || s.spins > System::MaxSpins)
        return u"The spins must be between 1 and %1."_s.arg(countText(System::MaxSpins, QLocale()));
    if (s.progression == ProgressionKind::Labouchere) {
        if (s.line.empty() || s.line.size() > std::size_t(System::MaxLine))
            return u"The line must hold between 1 and %1 numbers."_s.arg(
                countText(System::MaxLine, QLocale()));
        for (std::int64_t n : s.line)
            if (!inRange(n, 1))
                return u"Every number of the line must be a whole number of units, at least one."_s;
    }
    // The first stake is taken from a Progression of s at its start state, and it must fit under
    // both the table maximum and the risk.
    const Progression p(s);
    const std::int64_t first = p.stake(p.start());
    if (first > s.tableMaximum)
        return u"The first stake (%1 units) is above the table maximum."_s.arg(
            countText(first, QLocale()));
    if (first > s.risk())
        return u"The first stake (%1 units) is more than the session may lose."_s.arg(
            countText(first, QLocale()));
    return {};
}

} // namespace vq
