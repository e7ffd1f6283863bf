#include "wheel/fairness.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>

namespace vq {

double chiSquareUpperTail(double statistic, int degrees) {
    const boost::math::chi_squared distribution(degrees);
    // The statistic is a sum of squares; a negative one can only be rounding.
    return cdf(complement(distribution, std::max(statistic, 0.0)));
}

Fairness fairnessOf(Wheel wheel, std::int64_t spins, double statistic) {
    Fairness f;
    f.spins = spins;
    f.statistic = statistic;
    f.degrees = fairnessDegrees(wheel);
    f.minSpins = fairnessMinSpins(wheel);
    f.pValue = chiSquareUpperTail(statistic, f.degrees);
    if (spins < f.minSpins)
        f.verdict = Verdict::TooFewSpins;
    else
        f.verdict = f.pValue < FairnessLevel ? Verdict::Unlikely : Verdict::NoSignOfBias;
    return f;
}

} // namespace vq
