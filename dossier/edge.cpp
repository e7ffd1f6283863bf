#include "dossier/edge.h"

#include <boost/math/distributions/beta.hpp>

namespace vq {

PosteriorEdge posteriorEdge(int number, std::int64_t count, std::int64_t spins) {
    PosteriorEdge e;
    e.number = number;
    e.count = count;
    e.spins = spins;
    const double a = double(count) + 1;
    const double b = double(spins - count) + 36;
    const boost::math::beta_distribution<> chance(a, b);
    e.mean = 36 * a / (a + b) - 1;
    e.low = 36 * quantile(chance, 0.025) - 1;
    e.high = 36 * quantile(chance, 0.975) - 1;
    return e;
}

} // namespace vq
