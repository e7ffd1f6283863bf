#pragma once
// What the counts say about the player's edge on one number played straight
// up (paid 35 to 1, so a win returns r = 35 + 1 units): with chance p of the
// number, the edge is rp − 1 per unit staked, minus the wheel's house edge
// on a fair wheel (−2.70 % on single zero).
//
// With a flat prior on the chances of the wheel's k pockets (Dirichlet(1,
// …, 1)) and the counts, the chances are Dirichlet(cᵢ + 1) afterwards, and
// one number's chance alone is Beta(c + 1, N − c + k − 1). The edge's 95 %
// interval is r times that Beta's 2.5 % and 97.5 % quantiles, less one.
//
// The interval describes past spins, not a bet; and when the number is the
// one that came most often, picked after seeing the counts, the interval is
// optimistic: the most frequent of k numbers comes more often than its
// chance even on a fair wheel.

#include "roulette/wheel.h"

#include <cstdint>

namespace vq {

struct PosteriorEdge {
    int number = -1;
    std::int64_t count = 0;
    std::int64_t spins = 0;
    double mean = 0; // r·E[p] − 1 = r(c + 1)/(N + k) − 1
    double low = 0;  // 2.5 % quantile
    double high = 0; // 97.5 % quantile
};

PosteriorEdge posteriorEdge(int number, std::int64_t count, std::int64_t spins,
                            Wheel wheel = Wheel());

} // namespace vq
