#pragma once
// The largest count: how often the most frequent of a wheel's k numbers came
// (k pockets), and the chance that a fair wheel's most frequent
// number comes at least that often in as many spins.
//
// That chance has no simple exact form; it is bounded on both sides by the
// chance P that one given number comes at least m times, P(Bin(N, 1/k) ≥ m):
//
//   1 − (1 − P)^k  ≤  P(max ≥ m)  ≤  min(1, k·P)
//
// The right side is Bonferroni's inequality (the chance of any of k events
// is at most the sum of theirs). The left side holds because the counts of a
// multinomial are negatively associated: one number coming often leaves fewer
// spins for the others (C. L. Mallows, "An inequality involving multinomial
// probabilities", Biometrika 55 (1968) 422–424). The test reports the upper
// bound, so its p-value is "at most" and never flatters the wheel; in the
// tail that matters (P(max ≥ m) below 0.05) the two bounds differ by less
// than 3 %, and above N/2 hits only one number can reach m, so the bound is
// exact there.

#include "roulette/wheel.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vq {

struct LargestCount {
    std::int64_t spins = 0;
    std::int64_t count = 0;   // the largest count, m
    std::vector<int> numbers; // the numbers that came m times, in number order
    double expected = 0;      // N/k
    double perNumber = 1;     // P(Bin(N, 1/k) ≥ m)
    double pValue = 1;        // the upper bound min(1, k·P): "at most"
    double lowerBound = 1;    // 1 − (1 − P)^k: "at least"
};

// P(X ≥ m) for X ~ Binomial(n, p).
double binomialUpperTail(std::int64_t n, double p, std::int64_t m);

// The largest of the wheel's pocket counts (counts[p] for pocket p).
LargestCount largestCount(Wheel wheel, std::span<const std::int64_t> counts);

} // namespace vq
