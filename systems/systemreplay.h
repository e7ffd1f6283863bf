#pragma once
// What a system would have done over the spins of the game: one session
// played on the game's numbers from its first spin, by the same rules as the
// figures (progression, limits, goal, stop-loss, spins), with what it staked
// and won after every spin, and the band the house edge expects for those
// stakes: minus the edge times the amount staked, give or take two standard deviations
// of a result with these stakes (the square root of the summed squared
// stakes times one unit bet's variance). Once the session has ended, it
// stakes nothing more.
//
// It hears the game like the other views and keeps a summary for drawing,
// not every spin: up to BucketBudget buckets of consecutive spins, each with
// the lowest and highest result of the system and balance of the game in it
// and where the session stood before its first spin. When the buckets pass
// the budget, neighbours merge pairwise. A spin costs the same at any length
// of the game; taking one back plays the last bucket again from where it
// began (at most 2/BucketBudget of the game); a replaced game is read whole,
// once.
//
// A zero follows the system's zero rule (systems/system.h): under la partage
// half the stake is lost, so results may end in a half unit; en prison the
// stake waits for the game's next spin, on which the session stakes nothing
// new, and that spin gives it back or loses it, even past the session's
// last spin.

#include "systems/progression.h"
#include "systems/system.h"
#include "tracking/gameobserver.h"

#include <cstdint>
#include <vector>

namespace vq {

class Game;

class SystemReplay final : public GameObserver {
public:
    static constexpr int BucketBudget = 512;

    struct Totals {
        double result = 0;        // units won (negative: lost); halves under la partage
        std::int64_t staked = 0;  // units staked
        double squaredStakes = 0; // Σ stake², for the band's spread
    };
    // Where the session stands between two spins of the game.
    struct Cursor {
        ProgressionState state;
        std::int64_t stake = 0; // the next stake (the held one while held)
        bool held = false;      // en prison: the stake waits for the next spin
        Totals totals;
        std::int64_t played = 0; // spins the session bet on
        bool ended = false;
        Ending ending = Ending::SpinsSpent;
        std::int64_t endedAfter = 0; // the game's spins when it ended
    };
    struct Bucket {
        std::int64_t first = 0; // the game's spins first .. first + count - 1 (0-based)
        std::int64_t count = 0;
        // The lowest and highest result of the system and balance of the
        // game over the bucket, and the spins (0-based) they fell on.
        double resultLow = 0, resultHigh = 0;
        std::int64_t resultLowAt = 0, resultHighAt = 0;
        double moneyLow = 0, moneyHigh = 0;
        std::int64_t moneyLowAt = 0, moneyHighAt = 0;
        Totals end; // after the bucket's last spin
        double moneyEnd = 0;
        Cursor before; // before its first spin
    };

    SystemReplay(Game& game, const System& system, std::uint64_t winning);
    ~SystemReplay() override;
    SystemReplay(const SystemReplay&) = delete;
    SystemReplay& operator=(const SystemReplay&) = delete;

    // Another system (or bet): the whole game played again.
    void setSystem(const System& system, std::uint64_t winning);
    const System& system() const { return m_system; }
    std::uint64_t winning() const { return m_winning; } // bit n: number n wins

    std::int64_t spins() const { return m_spins; } // the game's spins followed
    const Cursor& now() const { return m_now; }
    const std::vector<Bucket>& buckets() const { return m_buckets; }
    std::int64_t spinsPerBucket() const { return m_width; }

    // The variance of one unit bet's result: payout² p + (1 − p) − edge².
    static double unitVariance(BetKind bet, Wheel wheel = Wheel());
    // What the house edge expects of a result with these stakes: −staked × edge.
    double expectedResult(const Totals& t) const;
    // Two standard deviations of a result with these stakes.
    double band(const Totals& t) const;

    void spinStep(SpinStep step, int detail) override;
    void spinTakenBack(const TakenBack& spin) override;
    void gameReplaced() override;

private:
    void playAll();
    void play(int number, double money);
    void reset();
    void mergeBuckets();

    Game& m_game;
    System m_system;
    std::uint64_t m_winning;
    Progression m_progression;
    Cursor m_now;
    std::int64_t m_spins = 0;
    std::vector<Bucket> m_buckets;
    std::int64_t m_width = 1;
};

} // namespace vq
