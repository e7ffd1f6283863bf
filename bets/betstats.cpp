/*
 * Keeps each bet's hits, last hit, latest run start and longest completed delay and run up to date
 * as spins are added and taken back, and works out how often a fair wheel gives those figures. As
 * an observer of the game it takes a spin in at the Count step through add, undoes one on
 * spinTakenBack through takeBack, and rebuilds from every spin through readGame when the game is
 * replaced. For each spin, add stores a link to the previous spin of the same number. It also
 * pushes onto m_kept whatever that spin overwrote that cannot be worked out again. takeBack must
 * undo the newest spin first, popping exactly what add pushed for that turn.
 */
#include "bets/betstats.h"

#include "bets/runchance.h"
#include "tracking/game.h"

#include <algorithm>
#include <bitset>

namespace vq {

// The spins already in the game are read in full before this object starts following the game's
// changes.
BetStats::BetStats(Game& game) : m_game(game), m_layout(&betLayout(game.wheel())) {
    readGame();
    m_game.addObserver(this);
}

BetStats::~BetStats() {
    m_game.removeObserver(this);
}

// m_longestGap only holds delays that ended with a hit, so the open stretch is added here.
// Example: with 20 spins and the last hit on spin 12 (0-based), 20 - 1 - 12 = 7 spins without it.
// A bet that has never come has m_last -1, so its stretch is all 20 spins.
std::int64_t BetStats::longestDelay(int b) const {
    // The stretch since it last came (the whole game before it came) counts
    // as it stands.
    return std::max(m_longestGap[idx(b)], m_spins - 1 - m_last[idx(b)]);
}

// Only a run that reaches the last spin counts, and last >= 0 keeps a bet that has never come at
// 0. Example: 10 spins, with hits on 7, 8 and 9 and the run starting at 7, gives 9 - 7 + 1 = 3.
std::int64_t BetStats::currentRun(int b) const {
    const std::int64_t last = m_last[idx(b)];
    return last >= 0 && last == m_spins - 1 ? last - m_runStart[idx(b)] + 1 : 0;
}

// m_longestRunBefore only takes in a run once a later hit starts a new one, so the latest run,
// ended or not, is weighed here.
std::int64_t BetStats::longestRun(int b) const {
    const std::int64_t last = m_last[idx(b)];
    if (last < 0)
        return 0;
    return std::max(m_longestRunBefore[idx(b)], last - m_runStart[idx(b)] + 1);
}

std::int64_t BetStats::figure(int b, BetFigure f) const {
    switch (f) {
    case BetFigure::CurrentDelay:
        return currentDelay(b);
    case BetFigure::LongestDelay:
        return longestDelay(b);
    case BetFigure::LongestRun:
        return longestRun(b);
    }
    // Reached only for a value outside the three figures.
    return -1;
}

double BetStats::chanceOfAtLeast(int b, BetFigure f, std::int64_t value) const {
    // The miss chance as (pockets − size) / pockets rather than 1 − p, so it is exact too.
    const double p = m_layout->chance(b);
    const int pockets = m_layout->wheel.pocketCount();
    const double miss = double(pockets - m_layout->bet(b).size()) / double(pockets);
    switch (f) {
    case BetFigure::CurrentDelay:
        // A current delay can be at most every spin played, so a larger value has chance 0. A
        // longest delay is a run of misses, so runChance gets the miss chance; a longest run gets
        // the hit chance p.
        return value > m_spins ? 0.0 : awayChance(p, value);
    case BetFigure::LongestDelay:
        return runChance(miss, value, m_spins);
    case BetFigure::LongestRun:
        return runChance(p, value, m_spins);
    }
    return 1;
}

std::optional<double> BetStats::chance(int b, BetFigure f) const {
    const std::int64_t value = figure(b, f);
    // Only the current delay is negative, and only before the first spin.
    if (value < 0)
        return std::nullopt;
    return chanceOfAtLeast(b, f, value);
}

FamilyExtreme BetStats::familyExtreme(BetFamily family, BetFigure f) const {
    FamilyExtreme e;
    const int first = m_layout->firstBet(family), count = m_layout->betCount(family);
    for (int b = first; b < first + count; ++b) {
        const std::optional<double> c = chance(b, f);
        if (!c)
            continue;
        // Bets of one size with one figure share their chance exactly.
        if (e.bets.empty() || *c < e.chance) {
            e.chance = *c;
            e.value = figure(b, f);
            e.bets.assign(1, b);
        } else if (*c == e.chance && figure(b, f) == e.value) {
            e.bets.push_back(b);
        }
    }
    // atMost counts every bet of the family, including those without a chance. Example: for 3
    // dozens with a smallest chance of 0.02, this gives min(1, 0.06) = 0.06.
    if (!e.bets.empty())
        e.atMost = atMostOneOf(double(count) * e.chance);
    return e;
}

std::optional<double> BetStats::tableChance(int b) const {
    std::optional<double> rarest;
    for (BetFigure f : {BetFigure::CurrentDelay, BetFigure::LongestDelay, BetFigure::LongestRun})
        if (const std::optional<double> c = chance(b, f); c && (!rarest || *c < *rarest))
            rarest = c;
    if (!rarest)
        return std::nullopt;
    // Example on single zero: 161 bets × 3 = 483 figures, so a rarest chance of 1e-5 gives
    // 0.00483, which is under RareChance.
    return atMostOneOf(double(tableFigures()) * *rarest);
}

std::size_t BetStats::bytesHeld() const {
    // Capacities rather than sizes, since capacity is what the containers hold in memory.
    return m_links.blockBytes() + m_farLinks.capacity() * sizeof(DistantLink) +
           m_kept.capacity() * sizeof(Change);
}

void BetStats::keep(std::int64_t turn, int b, Kept what, std::int64_t old) {
    // The bet index fits in a byte because MaxBets is 170.
    m_kept.push_back(Change{turn, old, std::uint8_t(b), what});
}

void BetStats::add(int number) {
    const std::int64_t t = m_spins;
    const std::size_t n = static_cast<std::size_t>(number);
    const std::int64_t distance = t - m_lastOfNumber[n]; // t + 1 for the number's first spin
    // A distance of 65,535 or more does not fit beside the Far marker. The link then is the
    // marker, and the real previous spin goes onto m_farLinks in spin order, for takeBack to pop.
    if (distance < Far) {
        m_links.push_back(std::uint16_t(distance));
    } else {
        m_links.push_back(Far);
        m_farLinks.push_back(DistantLink{t, m_lastOfNumber[n]});
    }
    m_lastOfNumber[n] = t;

    for (const int b : m_layout->holding(number)) {
        const std::size_t i = idx(b);
        ++m_hits[i];
        const std::int64_t last = m_last[i];
        m_last[i] = t;
        if (last >= 0 && last == t - 1)
            continue; // its run goes on
        // A run that an earlier hit ended closes now. Each value overwritten here is pushed with
        // turn t first, so takeBack restores exactly what this spin changed. A long run's start is
        // kept so that takeBack need not walk back over it.
        if (last >= 0) {
            const std::int64_t run = last - m_runStart[i] + 1;
            if (run > m_longestRunBefore[i]) {
                keep(t, b, Kept::LongestRun, m_longestRunBefore[i]);
                m_longestRunBefore[i] = run;
            }
            if (run >= KeptRunStart)
                keep(t, b, Kept::RunStart, m_runStart[i]);
        }
        // For a bet that has never come, last is -1 and the gap is t, every spin before this one.
        const std::int64_t gap = t - last - 1;
        if (gap > m_longestGap[i]) {
            keep(t, b, Kept::LongestGap, m_longestGap[i]);
            m_longestGap[i] = gap;
        }
        m_runStart[i] = t;
    }
    m_spins = t + 1;
}

void BetStats::takeBack(int number) {
    const std::int64_t t = m_spins - 1;
    const std::size_t n = static_cast<std::size_t>(number);
    const std::uint16_t link = m_links.back();
    m_links.takeOff();
    if (link == Far) {
        m_lastOfNumber[n] = m_farLinks.back().previous;
        m_farLinks.pop_back();
    } else {
        // The first spin of a number stored t + 1 as its link, so this gives back -1.
        m_lastOfNumber[n] = t - link;
    }

    std::bitset<MaxBets> startKept;
    // Pops every change tagged with turn t and nothing older. startKept marks the bets whose run
    // start came back this way.
    for (; !m_kept.empty() && m_kept.back().turn == t; m_kept.pop_back()) {
        const Change& c = m_kept.back();
        switch (c.what) {
        case Kept::LongestGap:
            m_longestGap[c.bet] = c.old;
            break;
        case Kept::LongestRun:
            m_longestRunBefore[c.bet] = c.old;
            break;
        case Kept::RunStart:
            m_runStart[c.bet] = c.old;
            startKept.set(c.bet);
            break;
        }
    }

    // The spins just before this one, newest first, as masks: most bets
    // holding the number came on one of them, the big ones nearly always.
    std::array<std::uint64_t, RecentSpins> recent{};
    // When t < 8, fewer spins exist before spin t. recent[j] is spin t - 1 - j.
    const std::int64_t known = std::min<std::int64_t>(t, RecentSpins);
    for (std::int64_t j = 0; j < known; ++j)
        recent[std::size_t(j)] = std::uint64_t{1} << m_game.numberAt(std::size_t(t - 1 - j));
    auto maskAt = [&](std::int64_t k) {
        return t - 1 - k < known ? recent[std::size_t(t - 1 - k)]
                                 : std::uint64_t{1} << m_game.numberAt(std::size_t(k));
    };

    for (const int b : m_layout->holding(number)) {
        const std::size_t i = idx(b);
        --m_hits[i];
        const std::uint64_t numbers = m_layout->bet(b).numbers;
        // If the spin before held the bet, add saw a continuing run and changed only m_last and
        // hits. When t is 0, recent[0] is 0.
        if (numbers & recent[0]) {
            m_last[i] = t - 1; // the spin only made its run longer
            continue;
        }
        // It came last on one of the recent spins or, before them, on the
        // latest spin of any of its numbers, which the links gave back.
        std::int64_t last = -1;
        std::int64_t j = 1;
        while (j < known && !(numbers & recent[std::size_t(j)]))
            ++j;
        // When no recent spin holds the bet and older spins exist, m_lastOfNumber, already
        // restored for this number, gives each number's latest spin before t, and the largest of
        // these is the bet's. With no older spins, last stays -1 and the bet never came.
        if (j < known)
            last = t - 1 - j;
        else if (known < t)
            for (std::uint64_t m = numbers; m != 0; m &= m - 1)
                last = std::max(last, m_lastOfNumber[std::size_t(std::countr_zero(m))]);
        m_last[i] = last;
        if (last < 0 || startKept.test(i))
            continue;
        // The run the spin ended is shorter than KeptRunStart: read it back.
        std::int64_t start = last;
        // Example: if the bet came on spins 5, 6 and 7 and not on 4, start goes 7, 6, 5.
        while (start > 0 && (numbers & maskAt(start - 1)))
            --start;
        m_runStart[i] = start;
    }
    m_spins = t;
}

// A spin's figures go in once its count has risen, as the wheel's do.
void BetStats::spinStep(SpinStep step, int detail) {
    // Every other step is ignored. At Count, detail is taken as the spin's number.
    if (step == SpinStep::Count)
        add(detail);
}

void BetStats::spinTakenBack(const TakenBack& spin) {
    takeBack(spin.number);
}

void BetStats::gameReplaced() {
    // A replaced game may be on another wheel, so everything is rebuilt, the layout included.
    readGame();
}

// Resets every figure to that of a game with no spins, then replays each spin through add. This
// also rebuilds the links and kept changes that takeBack needs.
void BetStats::readGame() {
    m_layout = &betLayout(m_game.wheel());
    m_spins = 0;
    m_hits.fill(0);
    m_last.fill(-1);
    m_runStart.fill(0);
    m_longestGap.fill(0);
    m_longestRunBefore.fill(0);
    m_lastOfNumber.fill(-1);
    m_links = ChunkedLog<std::uint16_t>();
    m_farLinks.clear();
    m_kept.clear();
    const std::size_t count = m_game.spinCount();
    for (std::size_t i = 0; i < count; ++i)
        add(m_game.numberAt(i));
}

} // namespace vq
