/*
 * Turns one number's count into the straight-up bet's posterior edge: Beta parameters from the
 * counts and pockets, then the mean and 95 % bounds scaled by the return, less one.
 */
#include "dossier/edge.h"

#include <boost/math/distributions/beta.hpp>

namespace vq {

PosteriorEdge posteriorEdge(int number, std::int64_t count, std::int64_t spins, Wheel wheel) {
    PosteriorEdge e;
    e.number = number;
    e.count = count;
    e.spins = spins;
    // A win returns the stake and the payout.
    const double returned = Wheel::payout(WheelBet::Straight) + 1;
    const double a = double(count) + 1;
    // On single zero, 30 hits in 1,000 spins give a = 31, b = 1,006, and a mean of 36·31/1,037 − 1
    // ≈ +7.6 %.
    const double b = double(spins - count) + wheel.pocketCount() - 1;
    const boost::math::beta_distribution<> chance(a, b);
    e.mean = returned * a / (a + b) - 1;
    e.low = returned * quantile(chance, 0.025) - 1;
    e.high = returned * quantile(chance, 0.975) - 1;
    return e;
}

} // namespace vq
