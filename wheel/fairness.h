#pragma once
// Pearson's chi-square goodness-of-fit test of the 37 pocket counts against a
// fair wheel, where each pocket comes with probability 1/37:
//
//   X² = Σ (count − N/37)² / (N/37),  36 degrees of freedom.
//
// The p-value is the chance that a fair wheel gives a statistic at least as
// large. The chi-square distribution is only a good approximation of the
// statistic's spread when every pocket expects at least five hits, so below
// 37 × 5 = 185 spins the test gives no verdict. The test looks at the counts
// only: it does not see order, streaks or sectors, and a wheel that passes is
// not shown to be fair, only not shown to be unfair.

#include <cstdint>

namespace vq {

inline constexpr int FairnessDegrees = 36;
inline constexpr std::int64_t FairnessMinSpins = 185;
// Below this p-value the counts are called unlikely on a fair wheel.
inline constexpr double FairnessLevel = 0.01;

enum class Verdict : std::uint8_t {
    TooFewSpins,  // fewer than FairnessMinSpins: no verdict
    NoSignOfBias, // p ≥ FairnessLevel
    Unlikely,     // p < FairnessLevel
};

struct Fairness {
    std::int64_t spins = 0;
    double statistic = 0; // X², 0 without spins
    double pValue = 1;    // P(X² ≥ statistic) on a fair wheel
    Verdict verdict = Verdict::TooFewSpins;
};

// P(X ≥ statistic) for X chi-square distributed with `degrees` degrees of freedom.
double chiSquareUpperTail(double statistic, int degrees = FairnessDegrees);

// The test's result for a statistic of `spins` spins.
Fairness fairnessOf(std::int64_t spins, double statistic);

} // namespace vq
