#pragma once
// The Wald–Wolfowitz runs test on an even-money pair (red/black, even/odd,
// low/high): whether the two sides alternate too often or too seldom.
//
// Zeros belong to neither side and are left out, the spins either side of a
// zero counting as neighbours; a spin of the other side still ends a run.
// Runs never cross from one game into the next: each game's runs R are
// counted alone, and, given its n₁ and n₂ spins of the two sides, a fair
// wheel gives (A. Wald and J. Wolfowitz, "On a test whether two samples are
// from the same population", Ann. Math. Statist. 11 (1940) 147–162)
//
//   E[R] = 1 + 2 n₁n₂ / n,   Var[R] = 2 n₁n₂ (2 n₁n₂ − n) / (n² (n − 1)),   n = n₁ + n₂.
//
// Games are independent, so the pool's runs, expectations and variances are
// the games' sums, and z = (ΣR − ΣE) / √ΣVar is close to standard normal once
// each side has some spins; the p-value is two-sided, 2·Φ(−|z|). Too few
// runs means streaks; too many, a wheel that alternates.

#include "tracking/classification.h"

#include <cstdint>
#include <span>

namespace vq {

class Pool;

// Below this many spins of either side the normal approximation is not
// trusted and the battery leaves the test out (the exact tables of Swed and
// Eisenhart, 1943, stop at 20 per side for the same reason).
inline constexpr std::int64_t RunsMinPerSide = 20;

struct RunsTest {
    Family family = Family::Colour; // Colour, Parity or Halves
    std::int64_t first = 0;         // spins of the side categoryOf() calls 0
    std::int64_t second = 0;        // and of side 1
    std::int64_t zeros = 0;         // left out
    std::int64_t runs = 0;
    double expected = 0;
    double variance = 0;
    double z = 0;      // 0 while the variance is 0
    double pValue = 1; // two-sided
    bool enough() const { return first >= RunsMinPerSide && second >= RunsMinPerSide; }
};

// Adds one game's runs to `r`, whose family is set; then finishRuns() works
// out z and p from the sums.
void addGameRuns(RunsTest& r, std::span<const std::uint8_t> game);
void finishRuns(RunsTest& r);

// Every game of the pool at once.
RunsTest runsTest(const Pool& pool, Family family);

} // namespace vq
