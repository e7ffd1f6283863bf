#include "bets/runchance.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// Feller's formula needs n at least this many times L + 1 (and nc > 1);
// below, the closed sum has at most this many terms.
constexpr std::int64_t FellerFrom = 8;

// C(m, j) c^j, as a product that neither overflows nor underflows early.
double term(std::int64_t m, std::int64_t j, double c) {
    double t = 1;
    for (std::int64_t i = 0; i < j; ++i)
        t *= double(m - i) * c / double(i + 1);
    return t;
}

// Σ_{j≥first} (−1)^{j−first} C(m − jL, j) c^j over the j with m − jL ≥ j;
// stopped when a term no longer changes the sum (the terms then shrink).
double alternating(std::int64_t m, std::int64_t length, double c, std::int64_t first) {
    double sum = 0;
    double sign = 1;
    for (std::int64_t j = first; m - j * length >= j; ++j, sign = -sign) {
        const double t = term(m - j * length, j, c);
        sum += sign * t;
        if (t <= 1e-18 * std::abs(sum))
            break;
    }
    return sum;
}

double closedSum(double q, std::int64_t length, std::int64_t n) {
    const double qL = std::pow(q, double(length));
    const double c = (1 - q) * qL;
    return alternating(n, length, c, 1) + qL * alternating(n - length, length, c, 0);
}

// Σ_{k<L} e^{kt} and the mean of k under those weights, for e^t = qx.
struct Weights {
    double sum;
    double mean;
};

Weights weights(double t, double length) {
    Weights w;
    w.sum = t == 0 ? length : std::expm1(length * t) / std::expm1(t);
    // Near t = 0 the two terms of the closed form cancel: the series instead.
    if (std::abs(length * t) < 1e-4)
        w.mean = (length - 1) / 2 + (length * length - 1) * t / 12;
    else
        w.mean = length / -std::expm1(-length * t) - 1 / -std::expm1(-t);
    return w;
}

double feller(double q, std::int64_t length, std::int64_t n) {
    const double L = double(length);
    const double logQ = std::log(q);
    // h(x) = (1−q) x Σ_{k<L} (qx)^k − 1 rises and is convex for x > 0 and
    // h(1) = −q^L < 0: Newton's steps from x = 1 land above the root, then
    // come down to it. x = 1 + eps keeps eps's own precision when it is tiny.
    double eps = 0;
    Weights w = weights(logQ, L);
    for (int i = 0; i < 200; ++i) {
        const double h = (1 - q) * (1 + eps) * w.sum - 1;
        const double step = h / ((1 - q) * w.sum * (1 + w.mean));
        if (i > 0 && !(step > 0))
            break; // down to the root within rounding
        eps -= step;
        w = weights(logQ + std::log1p(eps), L);
        if (i > 0 && step <= 1e-16 * eps)
            break;
    }
    const double logNone = -std::log((1 - q) * (1 + w.mean)) - (double(n) + 1) * std::log1p(eps);
    return -std::expm1(logNone);
}

} // namespace

double runChance(double q, std::int64_t length, std::int64_t trials) {
    if (length <= 0)
        return 1;
    if (trials < length || q <= 0)
        return 0;
    if (q >= 1)
        return 1;
    const double c = (1 - q) * std::pow(q, double(length));
    const bool sum = trials / (length + 1) < FellerFrom || double(trials) * c <= 1;
    return std::clamp(sum ? closedSum(q, length, trials) : feller(q, length, trials), 0.0, 1.0);
}

double awayChance(double p, std::int64_t spins) {
    return spins <= 0 ? 1.0 : std::exp(double(spins) * std::log1p(-p));
}

double atMostOneOf(double sumOfChances) {
    return std::min(1.0, sumOfChances);
}

} // namespace vq
