#include "dossier/power.h"
#include "wheel/fairness.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>

#include <cmath>

namespace vq {

namespace {

// λ per spin: k·Σ(pᵢ − 1/k)² for one pocket of k at `chance`, the rest equal.
double noncentralityPerSpin(double chance, Wheel wheel) {
    const int k = wheel.pocketCount();
    const double fair = 1.0 / k;
    const double other = (1 - chance) / (k - 1);
    return k * ((chance - fair) * (chance - fair) + (k - 1) * (other - fair) * (other - fair));
}

double criticalValue(double level, Wheel wheel) {
    return quantile(complement(boost::math::chi_squared(fairnessDegrees(wheel)), level));
}

} // namespace

double chiSquarePower(std::int64_t spins, double pocketChance, double level, Wheel wheel) {
    const double lambda = double(spins) * noncentralityPerSpin(pocketChance, wheel);
    if (!(lambda > 0))
        return level;
    const boost::math::non_central_chi_squared biased(fairnessDegrees(wheel), lambda);
    return cdf(complement(biased, criticalValue(level, wheel)));
}

std::int64_t spinsForPower(double power, double pocketChance, double level, Wheel wheel) {
    const double perSpin = noncentralityPerSpin(pocketChance, wheel);
    if (!(perSpin > 0) || power <= level)
        return 0;
    // The λ at which the biased wheel's X² stays below the critical value with chance 1 − power.
    const double lambda = boost::math::non_central_chi_squared::find_non_centrality(
        double(fairnessDegrees(wheel)), criticalValue(level, wheel), 1 - power);
    auto spins = std::int64_t(std::ceil(lambda / perSpin));
    // The root is found to within a tolerance: step to the exact first count.
    while (spins > 0 && chiSquarePower(spins - 1, pocketChance, level, wheel) >= power)
        --spins;
    while (chiSquarePower(spins, pocketChance, level, wheel) < power)
        ++spins;
    return spins;
}

} // namespace vq
