#include "dossier/power.h"
#include "wheel/fairness.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>

#include <cmath>

namespace vq {

namespace {

// λ per spin: 37·Σ(pᵢ − 1/37)² for one pocket at `chance`, the rest equal.
double noncentralityPerSpin(double chance) {
    const double fair = 1.0 / 37;
    const double other = (1 - chance) / 36;
    return 37 * ((chance - fair) * (chance - fair) + 36 * (other - fair) * (other - fair));
}

double criticalValue(double level) {
    return quantile(complement(boost::math::chi_squared(FairnessDegrees), level));
}

} // namespace

double chiSquarePower(std::int64_t spins, double pocketChance, double level) {
    const double lambda = double(spins) * noncentralityPerSpin(pocketChance);
    if (!(lambda > 0))
        return level;
    const boost::math::non_central_chi_squared biased(FairnessDegrees, lambda);
    return cdf(complement(biased, criticalValue(level)));
}

std::int64_t spinsForPower(double power, double pocketChance, double level) {
    const double perSpin = noncentralityPerSpin(pocketChance);
    if (!(perSpin > 0) || power <= level)
        return 0;
    // The λ at which the biased wheel's X² stays below the critical value with chance 1 − power.
    const double lambda = boost::math::non_central_chi_squared::find_non_centrality(
        double(FairnessDegrees), criticalValue(level), 1 - power);
    auto spins = std::int64_t(std::ceil(lambda / perSpin));
    // The root is found to within a tolerance: step to the exact first count.
    while (spins > 0 && chiSquarePower(spins - 1, pocketChance, level) >= power)
        --spins;
    while (chiSquarePower(spins, pocketChance, level) < power)
        ++spins;
    return spins;
}

} // namespace vq
