#pragma once
// The serial test: whether a number depends on the one before it. It counts
// the ordered pairs of consecutive spins within each game (a game of L spins
// gives L − 1 pairs; no pair joins two games) in a k × k table for a wheel of
// k pockets, previous number by next number, and asks whether the rows differ more than chance
// allows: Pearson's test of independence,
//
//   X² = Σᵢⱼ (nᵢⱼ − eᵢⱼ)² / eᵢⱼ,   eᵢⱼ = nᵢ. n.ⱼ / n,
//
// with (r − 1)(c − 1) degrees of freedom for r rows and c columns that are
// not empty: (k − 1)² (1296 on single zero) once every number has come. This is Anderson and
// Goodman's test of a first-order chain against independent trials, which
// holds for pairs taken from many separate sequences (T. W. Anderson and
// L. A. Goodman, "Statistical inference about Markov chains", Ann. Math.
// Statist. 28 (1957) 89–110); for one long sequence it comes, as the pairs
// grow, to the same as Good's second difference ∇²ψ² (I. J. Good, "The
// serial test for sampling numbers and other tests for randomness", Proc.
// Cambridge Philos. Soc. 49 (1953) 276–284), which has the same (k − 1)²
// degrees of freedom.
//
// Why this form rather than Good's first difference ψ²₂ − ψ²₁ (1332 degrees
// of freedom): the expectations come from the table's own margins, so the
// statistic sees only the order of the spins and not the k counts, which
// the chi-square test already looks at; the two tests of the battery then
// answer different questions, and the pairs need not wrap round from a
// game's last spin to its first, as ψ²₂ − ψ²₁ assumes.
//
// The chi-square distribution describes X² only when cells expect about five
// pairs or more, so the test needs 5 × k² pairs, rounded up to a thousand:
// 7,000 on single zero (5 × 37² = 6,845), 8,000 on double zero (7,220).

#include "roulette/wheel.h"

#include <array>
#include <cstdint>
#include <span>

namespace vq {

class Pool;

constexpr std::int64_t serialMinPairs(Wheel wheel) {
    const std::int64_t k = wheel.pocketCount();
    return (5 * k * k + 999) / 1000 * 1000;
}
inline constexpr std::int64_t SerialMinPairs = serialMinPairs(Wheel());

struct SerialTest {
    std::int64_t pairs = 0;
    double statistic = 0;
    int degrees = 0;
    double pValue = 1;
    std::int64_t minPairs = SerialMinPairs; // of the wheel tested
    bool enough() const { return pairs >= minPairs && degrees > 0; }
};

// The table of pairs: cell [previous · Wheel::MaxPockets + next]. The rows
// and columns of pockets a wheel lacks stay empty and count for nothing.
using PairTable = std::array<std::int64_t, Wheel::MaxPockets * Wheel::MaxPockets>;
void addGamePairs(PairTable& table, std::span<const std::uint8_t> game);
PairTable pairTable(const Pool& pool);

SerialTest serialTest(const PairTable& table, Wheel wheel = Wheel());
SerialTest serialTest(const Pool& pool);

} // namespace vq
