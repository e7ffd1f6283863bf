/*
 * Finds the largest pocket count and every number that reached it, then bounds the chance that a
 * fair wheel's top count gets that high from one binomial tail: the Bonferroni sum above, the
 * product form below.
 */
#include "dossier/largestcount.h"

#include <boost/math/distributions/binomial.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vq {

double binomialUpperTail(std::int64_t n, double p, std::int64_t m) {
    // A count is never below zero, so m ≤ 0 is certain, and more hits than trials cannot happen.
    if (m <= 0)
        return 1;
    if (m > n)
        return 0;
    const boost::math::binomial distribution(double(n), p);
    // P(X ≥ m) = P(X > m − 1), taken as the complement for accuracy in the tail.
    return cdf(complement(distribution, double(m - 1)));
}

LargestCount largestCount(Wheel wheel, std::span<const std::int64_t> counts) {
    const int pockets = wheel.pocketCount();
    // The span must hold at least one entry per pocket; any entries past the wheel's pockets are
    // ignored.
    counts = counts.first(std::size_t(pockets));
    LargestCount r;
    r.spins = std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
    if (r.spins == 0)
        return r;
    r.count = *std::max_element(counts.begin(), counts.end());
    for (int n = 0; n < pockets; ++n)
        if (counts[std::size_t(n)] == r.count)
            r.numbers.push_back(n);
    r.expected = double(r.spins) / pockets;
    r.perNumber = binomialUpperTail(r.spins, 1.0 / pockets, r.count);
    r.pValue = std::min(1.0, pockets * r.perNumber);
    // expm1 and log1p keep the digits when P is tiny: P = 1e-10 with k = 37 gives about 3.7e-9
    // rather than rounding to 0.
    r.lowerBound = -std::expm1(pockets * std::log1p(-r.perNumber));
    return r;
}

} // namespace vq
