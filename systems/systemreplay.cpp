/*
 * Replays the spins of a Game through a System, keeping running totals in a Cursor and a bounded
 * history of buckets. As an observer of the game, it plays a new spin or undoes a taken-back one
 * incrementally when the spin count differs by exactly one, and otherwise replays everything
 * through playAll. Each bucket covers up to m_width spins, holding their extremes with spin
 * indices and the cursor before its first spin. When BucketBudget buckets exist, neighbours merge
 * pairwise and the width doubles.
 */
#include "systems/systemreplay.h"

#include "tracking/game.h"

#include <cmath>

namespace vq {

SystemReplay::SystemReplay(Game& game, const System& system, std::uint64_t winning)
    : m_game(game), m_system(system), m_winning(winning), m_progression(system) {
    playAll();
    m_game.addObserver(this);
}

SystemReplay::~SystemReplay() {
    m_game.removeObserver(this);
}

void SystemReplay::setSystem(const System& system, std::uint64_t winning) {
    m_system = system;
    m_winning = winning;
    m_progression = Progression(system);
    playAll();
}

// A default System given only this bet and wheel, so no other setting affects the variance.
double SystemReplay::unitVariance(BetKind bet, Wheel wheel) {
    System s;
    s.bet = bet;
    s.wheel = wheel;
    return s.unitVariance();
}

double SystemReplay::expectedResult(const Totals& t) const {
    const Fraction edge = m_system.houseEdge();
    // Staked times minus the edge: 370 staked at an edge of 1/37 gives −10.
    return -double(t.staked) * double(edge.numerator) / double(edge.denominator);
}

double SystemReplay::band(const Totals& t) const {
    // Two standard deviations of the summed result. A stake s adds s² times the unit variance, so
    // the band follows the sum of squared stakes.
    return 2 * std::sqrt(t.squaredStakes * unitVariance(m_system.bet, m_system.wheel));
}

void SystemReplay::reset() {
    m_now = Cursor{};
    m_now.state = m_progression.start();
    m_now.stake = m_progression.stake(m_now.state);
    // A system that cannot place its first stake ends before the first spin.
    if (m_progression.overMaximum(m_now.state)) {
        m_now.ended = true;
        m_now.ending = Ending::TableMaximum;
    } else if (m_now.stake > m_system.risk()) {
        m_now.ended = true;
        m_now.ending = Ending::Ruin;
    }
    m_spins = 0;
    m_buckets.clear();
    m_width = 1;
}

void SystemReplay::playAll() {
    reset();
    const std::size_t n = m_game.spinCount();
    for (std::size_t k = 0; k < n; ++k)
        play(m_game.numberAt(k), m_game.moneyAt(k));
}

// Merges buckets 0 and 1, 2 and 3, and so on, keeping an odd last bucket as it is. A merged bucket
// keeps the first one's start and cursor, the extremes of both with their spin indices, and the
// second one's end values.
void SystemReplay::mergeBuckets() {
    std::vector<Bucket> merged;
    merged.reserve(m_buckets.size() / 2 + 1);
    for (std::size_t i = 0; i < m_buckets.size(); i += 2) {
        Bucket a = m_buckets[i];
        if (i + 1 < m_buckets.size()) {
            const Bucket& b = m_buckets[i + 1];
            a.count += b.count;
            if (b.resultLow < a.resultLow) {
                a.resultLow = b.resultLow;
                a.resultLowAt = b.resultLowAt;
            }
            if (b.resultHigh > a.resultHigh) {
                a.resultHigh = b.resultHigh;
                a.resultHighAt = b.resultHighAt;
            }
            if (b.moneyLow < a.moneyLow) {
                a.moneyLow = b.moneyLow;
                a.moneyLowAt = b.moneyLowAt;
            }
            if (b.moneyHigh > a.moneyHigh) {
                a.moneyHigh = b.moneyHigh;
                a.moneyHighAt = b.moneyHighAt;
            }
            a.end = b.end;
            a.moneyEnd = b.moneyEnd;
        }
        merged.push_back(std::move(a));
    }
    m_buckets.swap(merged);
    m_width *= 2;
}

void SystemReplay::play(int number, double money) {
    const std::int64_t k = m_spins++;
    // A new bucket starts when the last one is full. It stores the cursor before spin k, so a
    // take-back can resume from there.
    if (m_buckets.empty() || m_buckets.back().count == m_width) {
        if (m_buckets.size() == std::size_t(BucketBudget))
            mergeBuckets();
        Bucket b;
        b.first = k;
        b.before = m_now;
        m_buckets.push_back(std::move(b));
    }

    Cursor& c = m_now;
    if (!c.ended) {
        const bool won = PocketSet(m_winning).contains(number);
        const ZeroRule rule = m_system.zeroRule();
        // A zero counts apart only when the bet lost on it and the rule is not zero loses;
        // otherwise it is an ordinary loss.
        const bool zero = !won && Wheel::isZero(number) && rule != ZeroRule::ZeroLoses;
        const std::int64_t stake = c.stake;
        ++c.played;
        // Nothing new is staked or counted in staked on this spin. A win leaves the result and the
        // state untouched, and a loss settles the held stake as one lost bet.
        if (c.held) { // the held stake's spin: back when it wins, else lost
            c.held = false;
            if (!won) {
                c.totals.result -= double(stake);
                m_progression.settle(c.state, false, stake);
            }
        } else {
            c.totals.staked += stake;
            c.totals.squaredStakes += double(stake) * double(stake);
            if (zero && rule == ZeroRule::EnPrison) {
                c.held = true;
            } else {
                c.totals.result += won    ? double(m_system.payout() * stake)
                                   : zero ? -double(stake) / 2
                                          : -double(stake);
                m_progression.settle(c.state, won, stake);
            }
        }
        // While a stake is held the state is unchanged, so this yields the held stake again, and
        // that is the amount the held spin settles.
        c.stake = m_progression.stake(c.state);
        const auto end = [&c, k](Ending e) {
            c.ended = true;
            c.ending = e;
            c.endedAfter = k + 1;
        };
        // The endings in the order the figures take them (systems/system.h).
        if (c.held) {
            // nothing ends while a stake is held
        } else if (m_system.goal > 0 && c.totals.result >= double(m_system.goal)) {
            end(Ending::Goal);
        } else if (m_progression.overMaximum(c.state)) {
            end(Ending::TableMaximum);
        } else if (double(c.stake) > c.totals.result + double(m_system.risk())) {
            end(Ending::Ruin);
        } else if (c.played >= m_system.spins) {
            end(Ending::SpinsSpent);
        }
    }

    Bucket& b = m_buckets.back();
    const double r = c.totals.result;
    // Spins after the session ended still pass through here, so the buckets track money while the
    // totals stay frozen.
    if (b.count == 0) {
        b.resultLow = b.resultHigh = r;
        b.resultLowAt = b.resultHighAt = k;
        b.moneyLow = b.moneyHigh = money;
        b.moneyLowAt = b.moneyHighAt = k;
    } else {
        if (r < b.resultLow) {
            b.resultLow = r;
            b.resultLowAt = k;
        }
        if (r > b.resultHigh) {
            b.resultHigh = r;
            b.resultHighAt = k;
        }
        if (money < b.moneyLow) {
            b.moneyLow = money;
            b.moneyLowAt = k;
        }
        if (money > b.moneyHigh) {
            b.moneyHigh = money;
            b.moneyHighAt = k;
        }
    }
    ++b.count;
    b.end = c.totals;
    b.moneyEnd = money;
}

void SystemReplay::spinStep(SpinStep step, int) {
    if (step != SpinStep::Count)
        return;
    const std::size_t n = m_game.spinCount();
    // With 10 spins replayed, a count of 11 plays spin 10 alone; any other count replays the whole
    // game.
    if (std::int64_t(n) != m_spins + 1) { // not the next spin: read the game anew
        playAll();
        return;
    }
    play(m_game.numberAt(n - 1), m_game.moneyAt(n - 1));
}

void SystemReplay::spinTakenBack(const TakenBack&) {
    if (m_buckets.empty() || std::int64_t(m_game.spinCount()) != m_spins - 1) {
        playAll();
        return;
    }
    // The last bucket again from where it began, less its last spin.
    Bucket last = std::move(m_buckets.back());
    m_buckets.pop_back();
    m_now = std::move(last.before);
    // If the last bucket starts at spin 8 and holds 3 spins, the cursor returns to before spin 8
    // and spins 8 and 9 are replayed, which leaves m_spins at 10.
    m_spins = last.first;
    for (std::int64_t k = last.first; k < last.first + last.count - 1; ++k)
        play(m_game.numberAt(std::size_t(k)), m_game.moneyAt(std::size_t(k)));
}

void SystemReplay::gameReplaced() {
    playAll();
}

} // namespace vq
