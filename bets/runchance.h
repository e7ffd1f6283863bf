#pragma once
// How often a fair wheel shows a stretch: the chance that n independent
// trials, each a success with probability q, hold somewhere a run of at least
// `length` successes in a row. A bet's longest run is such a run with q the
// bet's chance; its longest delay is a run of misses, q = 1 − the bet's chance.
//
// Two ways, each used where it is exact to far more than the three
// significant digits the window shows (the test checks both against the exact
// recurrence P(n) = P(n−1) + (1−q) q^L (1 − P(n−L−1)) on a grid of q, L and n):
//
// - The closed sum of de Moivre (Uspensky's form): with c = (1−q) q^L,
//     P = Σ_{j≥1} (−1)^{j+1} C(n−jL, j) c^j + q^L Σ_{j≥0} (−1)^j C(n−L−jL, j) c^j.
//   Exact; it has at most n/(L+1) terms, which shrink at least as fast as
//   (nc)^j / j!. Used while n < 8 (L+1) (at most eight terms) or nc ≤ 1
//   (stopped once a term no longer counts); small chances always come here.
// - Feller's formula (An Introduction to Probability Theory, vol. 1, XIII.7):
//   1 − P = x^{−(n+1)} / ((1−q)(1 + m)), x the root above 1 of
//   (1−q) Σ_{k<L} q^k x^{k+1} = 1 and m the mean of k under weights (qx)^k,
//   k < L. It leaves out terms that shrink geometrically with n; from n ≥
//   8 (L+1) and nc > 1 on, its relative error stays below 1e-10.
// Each costs well under a microsecond, at any n and L.

#include <cstdint>

namespace vq {

// The chance of a run of at least `length` successes in `trials` trials:
// 1 for a length of 0 or less, 0 for a length above the trials.
double runChance(double q, std::int64_t length, std::int64_t trials);

// The chance that a bet of chance p stays away `spins` spins in a row:
// (1 − p)^spins.
double awayChance(double p, std::int64_t spins);

// A chance that some of several events happens is at most the sum of their
// chances (Bonferroni's inequality), and at most 1.
double atMostOneOf(double sumOfChances);

} // namespace vq
