#pragma once
// What the bets window shows of a game, for each bet of its wheel's table
// (161 on either wheel's table, bets/betlayout.h): its hits,
// the spins since it last came (its current delay), the longest stretch of
// spins without it, its current run and longest run (spins in a row on which
// it came); and beside three of them how often a fair wheel shows at least as
// much. The figures describe the spins recorded; on a fair wheel no spin
// depends on the ones before, so none of them makes a bet more or less likely next.
//
// A delay is a stretch of spins without the bet: the one before it first
// came and the one since it last came count too, so a bet not come yet has
// been away the whole game, which is both its current and its longest
// delay ("not come in 62 spins"). The chance of a current delay d is then
// exactly (1 − p)^d whether or not the bet came, and that of a longest delay
// exactly that of n fair spins holding a run of at least that many misses.
//
// Per bet it keeps the spin it last came on, the spin its latest run began
// on, and the longest delay and run completed before those; the figures
// shown follow from them when read. A spin touches only the bets holding its
// number (at most 19 of the 161 on single zero), so it costs the same at any
// length.
//
// Taking a spin back restores them without reading back over the game. Per
// spin it keeps the distance to the previous spin of the same number
// (2 bytes; a distance past 65,534 spins goes to a short list of its own),
// from which the spin each bet last came on follows (most bets came on one
// of the eight spins before, which are looked at first). A longest delay or
// run that a spin set, and the start of a run of 16 or more that a spin
// ended, go on a stack with the spin's turn (records of a fair game are rare:
// about ln n per bet); the start of a shorter run is read back, at most 15
// spins. Only a replaced game (a game opened, spins imported, an undo or redo
// of such a step) is read whole.

#include "bets/betlayout.h"
#include "tracking/chunkedlog.h"
#include "tracking/gameobserver.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vq {

class Game;

// The three figures that come with a fair wheel's chance.
enum class BetFigure : std::uint8_t { CurrentDelay, LongestDelay, LongestRun };
inline constexpr int BetFigureCount = 3;

// The switch keeps a row when some figure of the whole table as rare as the
// row's rarest shows on a fair wheel less than 1 % of the time: a fair
// wheel then keeps any row in at most 1 game in 100, and at most 0.01 rows a
// game on average (each of the table's figures is kept with a chance of at
// most 1 % / the figures).
inline constexpr double RareChance = 0.01;

// A family's rarest figure: the one a fair wheel shows least often for its
// bet, the smallest chance of the family's bets (not the largest count: a
// delay of 30 spins of a sector of 17 numbers is far rarer than one of 44 of
// a sector of 7); the bets that show it; and how often at most some bet of
// the family shows a figure that rare on a fair wheel.
struct FamilyExtreme {
    std::int64_t value = -1; // the figure; -1: no bet has one (no current delay before a spin)
    std::vector<int> bets;   // in table order
    double chance = 1;       // their chance of at least `value`, the family's smallest
    // min(1, bets × chance): each bet's chance of its own figure is at most c
    // on at most a share c of fair games (Bonferroni's inequality over the bets).
    double atMost = 1;
};

class BetStats final : public GameObserver {
public:
    explicit BetStats(Game& game);
    ~BetStats() override;
    BetStats(const BetStats&) = delete;
    BetStats& operator=(const BetStats&) = delete;

    // The bets of the game's table, as last read.
    const BetLayout& layout() const { return *m_layout; }
    std::int64_t spins() const { return m_spins; }

    std::int64_t hits(int b) const { return m_hits[idx(b)]; }
    // What a fair wheel gives on average: spins × size / pockets.
    double expectedHits(int b) const { return double(m_spins) * m_layout->chance(b); }
    bool hasCome(int b) const { return m_last[idx(b)] >= 0; }
    // Spins since it last came, 0 if it came on the last spin; every spin of
    // the game if it has not come; -1 before the first spin.
    std::int64_t currentDelay(int b) const {
        return m_spins > 0 ? m_spins - 1 - m_last[idx(b)] : -1;
    }
    std::int64_t longestDelay(int b) const;
    // Spins in a row up to the last one on which it came; 0 if not on the last.
    std::int64_t currentRun(int b) const;
    std::int64_t longestRun(int b) const;

    // A figure's value as the chances read it: the current delay has none
    // (-1) before the first spin.
    std::int64_t figure(int b, BetFigure f) const;
    // How often a fair wheel shows at least `value` of the figure for the bet
    // in a game of this many spins: (1 − p)^value for the current delay, the
    // chance of such a stretch somewhere in the game for the longest ones.
    double chanceOfAtLeast(int b, BetFigure f, std::int64_t value) const;
    // The same for the bet's own figure; none for a current delay before the
    // first spin.
    std::optional<double> chance(int b, BetFigure f) const;

    FamilyExtreme familyExtreme(BetFamily family, BetFigure f) const;

    // The figures of the whole table that come with a chance: every bet's three.
    int tableFigures() const { return m_layout->count * BetFigureCount; }
    // How often at most some figure of the whole table is as rare as the
    // rarest of the bet's three, on a fair wheel of this many spins: the
    // table's figures times that chance, at most 1 (Bonferroni's inequality,
    // each figure's chance being at most c on at most a share c of fair
    // games). None before the first spin.
    std::optional<double> tableChance(int b) const;

    // Bytes held for what taking spins back needs; it grows with the game.
    std::size_t bytesHeld() const;

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override;

private:
    // The distance a link stores for a previous spin too far back; that spin
    // is then on m_farLinks.
    static constexpr std::uint16_t Far = 0xFFFF;
    // A run at least this long that a spin ends keeps its start on the stack.
    static constexpr std::int64_t KeptRunStart = 16;
    // Undo looks at this many spins before the one taken back first.
    static constexpr std::int64_t RecentSpins = 8;

    // What a spin changed that cannot be read back from the spins before it.
    enum class Kept : std::uint8_t { LongestGap, LongestRun, RunStart };
    struct Change {
        std::int64_t turn; // the spin (0-based) that changed it
        std::int64_t old;  // the value before
        std::uint8_t bet;
        Kept what;
    };
    struct DistantLink {
        std::int64_t turn;
        std::int64_t previous;
    };

    static std::size_t idx(int b) { return static_cast<std::size_t>(b); }
    void readGame();
    void add(int number);
    void takeBack(int number);
    void keep(std::int64_t turn, int b, Kept what, std::int64_t old);

    Game& m_game;
    const BetLayout* m_layout;
    std::int64_t m_spins = 0;
    std::array<std::int64_t, MaxBets> m_hits{};
    // The spin each bet came on last (-1: not yet), and the first spin of the
    // run that spin ends.
    std::array<std::int64_t, MaxBets> m_last{};
    std::array<std::int64_t, MaxBets> m_runStart{};
    // The longest delay that ended with a hit, and the longest run before the
    // latest one.
    std::array<std::int64_t, MaxBets> m_longestGap{};
    std::array<std::int64_t, MaxBets> m_longestRunBefore{};
    PerPocket<std::int64_t> m_lastOfNumber{};
    // Per spin: spins back to the previous spin of its number (that spin + 1
    // when it is the number's first).
    ChunkedLog<std::uint16_t> m_links;
    std::vector<DistantLink> m_farLinks;
    std::vector<Change> m_kept;
};

} // namespace vq
