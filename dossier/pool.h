#pragma once
// The spins of several games of one wheel, pooled: what the wheel dossier
// tests. Each game keeps its own sequence, one byte a spin, so that what
// depends on order (runs, pairs of consecutive spins) never joins the last
// spin of one game to the first of the next; what depends only on counts
// (hits per number and sector) is kept up to date as games are added.
//
// The games are taken to be added in the order they were played: the spins
// since a number last came run across game boundaries, from the end of the
// last game added, as if the games were one long session.

#include "roulette/wheel.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vq {

class Pool {
public:
    explicit Pool(Wheel wheel = Wheel()) : m_wheel(wheel) {}
    Wheel wheel() const { return m_wheel; }

    // Adds one game's spins in the order they came. A game with a number
    // that is no pocket of the wheel is refused whole (false) and the pool
    // stays as it was.
    // An empty game is kept: it counts as a game and adds no spin.
    bool addGame(std::span<const std::uint8_t> numbers);
    bool addGame(std::span<const int> numbers);
    void clear();

    int gameCount() const { return int(m_gameEnds.size()); }
    std::int64_t spins() const { return std::int64_t(m_numbers.size()); }
    // Game i's spins, as added.
    std::span<const std::uint8_t> game(int i) const;

    std::int64_t hits(int number) const { return m_hits[idx(number)]; }
    const PerPocket<std::int64_t>& counts() const { return m_hits; }
    std::int64_t sectorHits(Sector s) const;
    // Spins since the number last came, over the pool: 0 if it came on the
    // last spin of the last game; every spin of the pool if it never came.
    std::int64_t spinsSince(int number) const { return spins() - 1 - m_lastSeen[idx(number)]; }
    // The numbers away longest (one once every number has come; before that
    // every number not come yet), in number order; none without spins.
    std::vector<int> sleepers() const;
    std::int64_t longestAway() const; // 0 without spins

    // Pearson's X² of the pocket counts against a fair wheel; 0 without spins.
    double chiSquare() const;

private:
    static std::size_t idx(int number) { return static_cast<std::size_t>(number); }
    template <typename Number> bool add(std::span<const Number> numbers);

    Wheel m_wheel;
    std::vector<std::uint8_t> m_numbers;  // every game's spins, one after another
    std::vector<std::int64_t> m_gameEnds; // where each game's spins end in m_numbers
    PerPocket<std::int64_t> m_hits{};
    PerPocket<std::int64_t> m_lastSeen = noneSeen();
    // Σ hits², exact in 64 bits up to about 500 million spins.
    std::int64_t m_sumOfSquares = 0;

    static PerPocket<std::int64_t> noneSeen() {
        PerPocket<std::int64_t> a;
        a.fill(-1);
        return a;
    }
};

} // namespace vq
