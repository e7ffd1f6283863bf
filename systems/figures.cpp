/*
 * Turns figures into 95 % style intervals. Exact figures have no sampling error, so each chance is
 * a point. A simulation uses Wilson's score interval for an ending's chance and mean ± z·sd/√n for
 * the means.
 */
#include "systems/figures.h"

#include <cmath>

namespace vq {

Interval wilsonInterval(std::int64_t hits, std::int64_t trials, double z) {
    if (trials <= 0)
        return {0, 1};
    const double n = double(trials);
    const double p = double(hits) / n;
    const double z2 = z * z;
    // The centre is pulled toward 1/2 by z²/(2n). For 0 hits in 10 at z 1.96, p is 0 but the
    // centre is about 0.16.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    // At 0 and at every trial the bound is 0 (or 1) exactly, not what rounding leaves.
    return {hits == 0 ? 0.0 : std::max(0.0, centre - half),
            hits == trials ? 1.0 : std::min(1.0, centre + half)};
}

namespace {
// With no games the half-width is 0, so the interval is just the mean.
Interval meanInterval(double mean, double sd, std::int64_t n, double z) {
    const double half = n > 0 ? z * sd / std::sqrt(double(n)) : 0;
    return {mean - half, mean + half};
}
} // namespace

Interval Figures::chanceInterval(Ending e, double z) const {
    if (method == Method::Exact)
        return {chanceOf(e), chanceOf(e)};
    return wilsonInterval(endings[endingIndex(e)], games, z);
}

Interval Figures::meanResultInterval(double z) const {
    return meanInterval(meanResult, sdResult, games, z);
}

Interval Figures::meanStakedInterval(double z) const {
    return meanInterval(meanStaked, sdStaked, games, z);
}

Interval Figures::meanSpinsInterval(double z) const {
    return meanInterval(meanSpins, sdSpins, games, z);
}

} // namespace vq
