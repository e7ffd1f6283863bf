/*
 * Plays many sessions of a System, each from a seeded generator, and condenses them into Figures.
 * simulate splits the games into chunks of ChunkGames and hands chunk indices to threads through
 * an atomic counter. Each playChunk call writes only its own Chunk, and the chunks are merged
 * afterwards in index order, so the thread count does not change the sums. Each game builds its
 * Generator from gameSeed, so its spins depend only on the seed and the game's index. A stop
 * request makes a chunk that is still running leave done unset, so that chunk is skipped at the
 * merge.
 */
#include "systems/simulator.h"

#include "systems/progression.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <thread>
#include <unordered_map>

namespace vq {

namespace {

// Steps x by a fixed odd amount in place and scrambles the new value, so repeated calls on one
// variable give a stream of outputs.
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// xoshiro256** (Blackman and Vigna), seeded through SplitMix64.
class Generator {
public:
    // The seed is taken by value and stepped once for each state word, so the four words are four
    // consecutive splitMix outputs.
    explicit Generator(std::uint64_t seed) {
        for (std::uint64_t& w : m_s)
            w = splitMix(seed);
    }
    std::uint64_t next() {
        const std::uint64_t result = rotl(m_s[1] * 5, 7) * 9;
        const std::uint64_t t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = rotl(m_s[3], 45);
        return result;
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t m_s[4];
};

// Game i's own seed: the run's seed and i mixed, so games never share a stream start.
std::uint64_t gameSeed(std::uint64_t seed, std::int64_t game) {
    // Multiplying by an odd constant is one-to-one on 64 bits, so distinct indices give distinct
    // values to xor with the seed before splitMix scrambles the result.
    std::uint64_t x = seed ^ (std::uint64_t(game) * 0xD1B54A32D192ED03ull);
    return splitMix(x);
}

// Mean and sum of squared deviations (Welford), merged in a fixed order.
struct Moments {
    double n = 0, mean = 0, m2 = 0;
    // The mean moves by d/n and m2 gains d times the deviation from the new mean. Adding 1 then 3
    // gives mean 1 and m2 0, then d 2, mean 2 and m2 2, so sd is √2.
    void add(double x) {
        n += 1;
        const double d = x - mean;
        mean += d / n;
        m2 += d * (x - mean);
    }
    // Combines two partial tallies as if every value had gone into one; the d²·n·o.n/total term
    // adds the spread between the two means. Rounding depends on the merge order, so the chunks
    // must be merged in a fixed order.
    void merge(const Moments& o) {
        if (o.n == 0)
            return;
        const double total = n + o.n;
        const double d = o.mean - mean;
        mean += d * o.n / total;
        m2 += o.m2 + d * d * n * o.n / total;
        n = total;
    }
    // Sample deviation over n − 1. The max with zero absorbs a tiny negative m2 from rounding, and
    // fewer than two values give 0.
    double sd() const { return n > 1 ? std::sqrt(std::max(0.0, m2 / (n - 1))) : 0.0; }
};

// One chunk's tallies. finals counts, for each final result in 1/scale units, how often each
// ending reached it.
struct Chunk {
    bool done = false;
    std::array<std::int64_t, EndingCount> endings{};
    Moments result, staked, spins;
    std::int64_t spinsPlayed = 0;
    std::unordered_map<std::int64_t, std::array<std::int64_t, EndingCount>> finals;
};

struct Run {
    const System& system;
    Progression progression;
    std::uint64_t threshold;
    std::uint64_t zeroThreshold; // from threshold to below this: a zero the rule takes apart
    std::uint64_t seed;
    std::int64_t games;
    const Progress& progress;
};

// Plays games from first up to the chunk's end into out. K is the progression kind as a template
// argument, so stakeOf and settleOf are chosen at compile time inside the spin loop. One
// ProgressionState is created per chunk and restarted for each game.
template <ProgressionKind K> void playChunk(const Run& run, std::int64_t first, Chunk& out) {
    const Progression& p = run.progression;
    const System& sys = run.system;
    // Results in 1/scale units: half units under la partage.
    const std::int64_t scale = sys.resultScale();
    // Payout and risk are scaled as well, so payout·stake and result + risk are in the same units.
    // Under la partage a 1:1 win on a stake of 3 adds 6 half units.
    const std::int64_t payout = sys.payout() * scale, risk = sys.risk() * scale;
    const std::int64_t goal = sys.goal * scale;
    const ZeroRule rule = sys.zeroRule();
    const std::int64_t maximum = sys.tableMaximum, spins = sys.spins;
    const bool stopAtMaximum = sys.atMaximum == AtMaximum::Stop;
    const std::uint64_t threshold = run.threshold, zeroThreshold = run.zeroThreshold;
    const std::int64_t last = std::min(run.games, first + Simulator::ChunkGames);
    ProgressionState s = p.start();
    for (std::int64_t game = first; game < last; ++game) {
        if (run.progress.stopped())
            return;
        Generator rng(gameSeed(run.seed, game));
        p.restart(s);
        std::int64_t result = 0, staked = 0, t = 0;
        Ending ending = Ending::SpinsSpent;
        std::int64_t stake = p.template stakeOf<K>(s);
        while (t < spins) {
            staked += stake;
            ++t;
            const std::uint64_t bits = rng.next();
            // Bits below threshold win. From threshold up to zeroThreshold they are a zero for the
            // rule, and above that a plain loss. Under zero loses the two thresholds are equal, so
            // the zero branches are never taken.
            const bool won = bits < threshold;
            if (!won && bits < zeroThreshold && rule == ZeroRule::EnPrison) {
                // Held for the next spin, played even past the last one:
                // back (the state kept, nothing else changes) or lost.
                ++t;
                // A winning extra draw returns the stake. continue skips settling, the ending
                // checks and the new stake, so both the state and the stake stay as they were.
                if (rng.next() < threshold)
                    continue;
                result -= stake * scale;
            } else if (!won && bits < zeroThreshold) { // la partage
                // With scale 2 this takes exactly stake half units, half the stake; settleOf then
                // sees won as false.
                result -= stake * scale / 2;
            } else {
                result += won ? payout * stake : -stake * scale;
            }
            p.template settleOf<K>(s, won, stake);
            if (goal > 0 && result >= goal) {
                ending = Ending::Goal;
                break;
            }
            stake = p.template stakeOf<K>(s);
            if (stopAtMaximum && stake > maximum) {
                ending = Ending::TableMaximum;
                break;
            }
            // Ruin is checked after the next stake is known. With scale 1, risk 100 and result
            // −95, a stake of 6 ends the game, while a stake of 5 is still played.
            if (stake * scale > result + risk) {
                ending = Ending::Ruin;
                break;
            }
        }
        ++out.endings[endingIndex(ending)];
        out.result.add(double(result) / double(scale));
        out.staked.add(double(staked));
        out.spins.add(double(t));
        out.spinsPlayed += t;
        ++out.finals[result][endingIndex(ending)];
    }
    out.done = true;
}

} // namespace

Simulator::Outcome Simulator::simulate(const System& system, std::int64_t games, std::uint64_t seed,
                                       int threads, const Progress& progress) {
    const Run run{
        system,  Progression(system), system.winThreshold(), system.zeroThreshold(), seed, games,
        progress};
    // Ceiling division: 10,000 games give 3 chunks, and the min in playChunk stops the last one at
    // game 9,999.
    const std::int64_t chunkCount = (games + ChunkGames - 1) / ChunkGames;
    std::vector<Chunk> chunks(std::size_t(std::max<std::int64_t>(0, chunkCount)));
    std::atomic<std::int64_t> next{0}, finished{0};

    const auto work = [&](bool reports) {
        for (;;) {
            // fetch_add hands each chunk index to exactly one thread, and an index past the last
            // chunk ends that thread's loop.
            const std::int64_t c = next.fetch_add(1);
            if (c >= chunkCount || progress.stopped())
                return;
            withKind(system.progression, [&]<ProgressionKind K>() {
                playChunk<K>(run, c * ChunkGames, chunks[std::size_t(c)]);
            });
            const std::int64_t done = finished.fetch_add(1) + 1;
            if (reports)
                progress.report(double(done) / double(chunkCount));
        }
    };
    std::vector<std::thread> helpers;
    // Starts threads − 1 helpers and runs the same loop on the caller's thread. Only the caller
    // reports progress, so threads of 1 or less runs all chunks on the caller.
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(work, false);
    work(true);
    for (std::thread& h : helpers)
        h.join();

    Outcome out;
    out.cancelled = progress.stopped();
    Figures& f = out.figures;
    f.method = Figures::Method::Simulated;
    f.houseEdge = system.houseEdge();
    f.resultScale = system.resultScale();
    Moments result, staked, spins;
    std::map<std::int64_t, std::array<std::int64_t, EndingCount>> finals;
    for (const Chunk& c : chunks) {
        if (!c.done)
            continue;
        for (int e = 0; e < EndingCount; ++e)
            f.endings[std::size_t(e)] += c.endings[std::size_t(e)];
        result.merge(c.result);
        staked.merge(c.staked);
        spins.merge(c.spins);
        out.spins += c.spinsPlayed;
        for (const auto& [r, counts] : c.finals)
            for (int e = 0; e < EndingCount; ++e)
                finals[r][std::size_t(e)] += counts[std::size_t(e)];
    }
    f.games = std::int64_t(result.n);
    // When no game finished, dividing by 1 makes every chance 0 rather than NaN.
    const double n = std::max(1.0, result.n);
    for (int e = 0; e < EndingCount; ++e)
        f.chance[std::size_t(e)] = double(f.endings[std::size_t(e)]) / n;
    f.meanResult = result.mean;
    f.sdResult = result.sd();
    f.meanStaked = staked.mean;
    f.sdStaked = staked.sd();
    f.meanSpins = spins.mean;
    f.sdSpins = spins.sd();
    f.distribution.reserve(finals.size());
    // std::map visits results in ascending order, so distribution comes out sorted by result.
    for (const auto& [r, counts] : finals) {
        ResultChance rc;
        rc.result = r;
        for (int e = 0; e < EndingCount; ++e)
            rc.chance[std::size_t(e)] = double(counts[std::size_t(e)]) / n;
        f.distribution.push_back(rc);
    }
    if (!out.cancelled)
        progress.report(1.0);
    return out;
}

} // namespace vq
