#pragma once
// What the wheel window shows of a game, kept up to date spin by spin: per
// pocket its hits, the spin it last came on and its hits in the recent spins
// (as many as the wheel has pockets); per region of the game's wheel (its
// sectors, or on double zero its arcs: wheel/wheelregions.h) its hits and the
// spin it last came on; the sum of the squared
// counts, from which the chi-square statistic follows. A spin changes each of
// these in a few steps, so a spin costs the same at any length of the game.
//
// Undo restores what the spin taken back changed by reading back only as far
// as it must: to the number's previous spin, to the region's previous spin,
// and the one spin that comes back into the recent window. Only a replaced
// game (a game opened, spins imported, an undo or redo of such a step) is read
// whole, once.
//
// It hears the game before any view that is added to the game after it, so a
// view added later reads figures that already include the spin.

#include "tracking/gameobserver.h"
#include "wheel/fairness.h"
#include "wheel/wheelregions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vq {

class Game;

class WheelStats final : public GameObserver {
public:
    // How many of the hottest and coldest numbers.
    static constexpr int HotColdCount = 5;

    explicit WheelStats(Game& game);
    ~WheelStats() override;
    WheelStats(const WheelStats&) = delete;
    WheelStats& operator=(const WheelStats&) = delete;

    // The game's wheel, as last read.
    Wheel wheel() const { return m_wheel; }
    std::int64_t spins() const { return m_spins; }
    // The last spin's number, -1 before the first spin.
    int lastNumber() const;

    std::int64_t hits(int number) const { return m_hits[idx(number)]; }
    bool hasCome(int number) const { return m_lastSeen[idx(number)] >= 0; }
    // Spins since the number last came: 0 if it came on the last spin; every
    // spin of the game if it has not come yet.
    std::int64_t spinsSince(int number) const { return m_spins - 1 - m_lastSeen[idx(number)]; }
    // The numbers away longest: once every number has come there is exactly
    // one, the sleeper; before that, every number that has not come yet.
    // None before the first spin.
    bool isSleeper(int number) const;
    std::vector<int> sleepers() const; // in number order
    // The sleepers' spins since they last came; 0 before the first spin.
    std::int64_t longestAway() const;

    // The regions the wheel window counts: the sectors of a single-zero
    // wheel in their order, the arcs of any other.
    const WheelRegions& regions() const { return m_regions; }
    std::int64_t regionHits(int i) const { return m_regionHits[static_cast<std::size_t>(i)]; }
    // As spinsSince(): every spin of the game if it has not come yet.
    std::int64_t regionSpinsSince(int i) const {
        return m_spins - 1 - m_regionLastSeen[static_cast<std::size_t>(i)];
    }
    // A named sector's figures; a wheel without it has none come.
    std::int64_t sectorHits(Sector s) const {
        return m_wheel.hasSector(s) ? regionHits(int(s)) : 0;
    }
    std::int64_t sectorSpinsSince(Sector s) const {
        return m_wheel.hasSector(s) ? regionSpinsSince(int(s)) : m_spins;
    }

    // The window of the hottest and coldest numbers: one spin per pocket.
    int recentWindow() const { return m_wheel.pocketCount(); }
    // The last min(spins, recentWindow()) spins.
    int recentSpins() const { return int(std::min<std::int64_t>(m_spins, recentWindow())); }
    int recentHits(int number) const { return m_recent[idx(number)]; }
    // Up to five numbers that came most often in the recent spins, most first;
    // of equal counts, the one that came last first. Only numbers that came.
    std::vector<int> hottest() const;
    // The five numbers that came least often in the recent spins, least first;
    // of equal counts, the one away longest first (so those not come at all
    // lead, sleepers before the rest). None before the first spin.
    std::vector<int> coldest() const;

    // Pearson's X² of the pocket counts against a fair wheel; 0 without spins.
    double chiSquare() const;
    Fairness fairness() const { return fairnessOf(m_wheel, m_spins, chiSquare()); }

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override;

private:
    static std::size_t idx(int number) { return static_cast<std::size_t>(number); }
    void readGame();
    void add(int number);
    std::int64_t previousSpinOf(int number, std::int64_t before) const;
    std::int64_t previousSpinIn(PocketSet region, std::int64_t before) const;

    Game& m_game;
    Wheel m_wheel;
    WheelRegions m_regions;
    std::int64_t m_spins = 0;
    std::array<std::int64_t, Wheel::MaxPockets> m_hits{};
    // The index of the spin each number (region) came on last, -1 for none.
    std::array<std::int64_t, Wheel::MaxPockets> m_lastSeen{};
    std::array<std::int64_t, MaxRegions> m_regionHits{};
    std::array<std::int64_t, MaxRegions> m_regionLastSeen{};
    std::array<int, Wheel::MaxPockets> m_recent{};
    // Σ hits², exact; X² = (k·Σ hits² − N²) / N for k pockets, which holds up to about
    // 500 million spins in 64 bits.
    std::int64_t m_sumOfSquares = 0;
};

} // namespace vq
