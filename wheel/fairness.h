#pragma once
// Pearson's chi-square goodness-of-fit test of a wheel's pocket counts
// against a fair wheel, where each of its k pockets comes with probability 1/k:
//
//   X² = Σ (count − N/k)² / (N/k),  k − 1 degrees of freedom.
//
// The p-value is the chance that a fair wheel gives a statistic at least as
// large. The chi-square distribution is only a good approximation of the
// statistic's spread when every pocket expects at least five hits, so below
// 5k spins (185 on a single-zero wheel) the test gives no verdict. The test
// looks at the counts only: it does not see order, streaks or sectors, and a
// wheel that passes is not shown to be fair, only not shown to be unfair.

#include "roulette/wheel.h"

#include <cstdint>

namespace vq {

constexpr int fairnessDegrees(Wheel wheel) {
    return wheel.pocketCount() - 1;
}
constexpr std::int64_t fairnessMinSpins(Wheel wheel) {
    return 5 * std::int64_t(wheel.pocketCount());
}
// Below this p-value the counts are called unlikely on a fair wheel.
inline constexpr double FairnessLevel = 0.01;

enum class Verdict : std::uint8_t {
    TooFewSpins,  // fewer than minSpins: no verdict
    NoSignOfBias, // p ≥ FairnessLevel
    Unlikely,     // p < FairnessLevel
};

struct Fairness {
    std::int64_t spins = 0;
    double statistic = 0; // X², 0 without spins
    double pValue = 1;    // P(X² ≥ statistic) on a fair wheel
    Verdict verdict = Verdict::TooFewSpins;
    int degrees = fairnessDegrees(Wheel());            // of the wheel tested
    std::int64_t minSpins = fairnessMinSpins(Wheel()); // fewer give no verdict
};

// P(X ≥ statistic) for X chi-square distributed with `degrees` degrees of freedom.
double chiSquareUpperTail(double statistic, int degrees = fairnessDegrees(Wheel()));

// The test's result for a statistic of `spins` spins of `wheel`.
Fairness fairnessOf(Wheel wheel, std::int64_t spins, double statistic);

} // namespace vq
