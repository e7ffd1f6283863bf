#pragma once
// What the systems window shows of a system: the chance of each ending, the
// result's mean and spread, the mean amount staked and spins played, and the
// distribution of the final result. Either exact (the session's Markov chain
// solved) or simulated (games played with a seeded generator); a simulation
// keeps its sample figures, from which its intervals follow.
//
// The identity E[result] = −E[staked] × edge holds for every system exactly
// (the edge of the system's bet, as its wheel gives it): each bet loses the house edge of its
// stake on average and the session decides every stake before its spin. An exact solution meets it
// up to rounding; a simulation within its interval.

#include "jobs/progress.h"
#include "systems/system.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace vq {

// The z of a two-sided 95 % interval.
inline constexpr double Z95 = 1.959963984540054;

struct Interval {
    double low = 0;
    double high = 0;
    bool contains(double x) const { return x >= low && x <= high; }
};

// Wilson's score interval for a chance seen `hits` times in `trials`.
Interval wilsonInterval(std::int64_t hits, std::int64_t trials, double z);

// One final result (units) and its chance, split by ending.
struct ResultChance {
    std::int64_t result = 0;
    std::array<double, EndingCount> chance{};
    double total() const { return chance[0] + chance[1] + chance[2] + chance[3]; }
};

struct Figures {
    enum class Method : std::uint8_t { Exact, Simulated };
    Method method = Method::Exact;

    std::array<double, EndingCount> chance{};
    double meanResult = 0;
    double sdResult = 0; // spread of the result of one session
    double meanStaked = 0;
    double meanSpins = 0;
    // Final results in increasing order, those with a chance only, each in
    // 1/resultScale units (2 under la partage, whose zeros lose half a stake).
    std::vector<ResultChance> distribution;
    std::int64_t resultScale = 1;

    // A simulation's sample: games, games per ending, and the sample spreads
    // of the amount staked and the spins. Zero for exact figures.
    std::int64_t games = 0;
    std::array<std::int64_t, EndingCount> endings{};
    double sdStaked = 0;
    double sdSpins = 0;

    // The house edge of the system's bet.
    Fraction houseEdge = Wheel().houseEdge(WheelBet::EvenChance);

    double chanceOf(Ending e) const { return chance[endingIndex(e)]; }
    // −E[staked] × edge: what the house edge alone makes of the amount staked.
    double houseEdgeResult() const {
        return -meanStaked * double(houseEdge.numerator) / double(houseEdge.denominator);
    }

    // A simulation's intervals at `z` (Z95: 95 %).
    Interval chanceInterval(Ending e, double z = Z95) const;
    Interval meanResultInterval(double z = Z95) const;
    Interval meanStakedInterval(double z = Z95) const;
    Interval meanSpinsInterval(double z = Z95) const;
};

} // namespace vq
