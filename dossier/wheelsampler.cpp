#include "dossier/wheelsampler.h"

#include <cmath>
#include <numeric>

namespace vq {

double WheelSampler::uniform() {
    // The top 53 bits, centred in their step: never 0, never 1.
    return (double(m_engine() >> 11) + 0.5) * 0x1.0p-53;
}

int WheelSampler::pocket() {
    // Rejection keeps every pocket equally likely: 2^64 is no multiple of the pockets.
    const auto pockets = std::uint64_t(m_wheel.pocketCount());
    const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % pockets);
    for (;;) {
        const std::uint64_t x = m_engine();
        if (x < limit)
            return int(x % pockets);
    }
}

double WheelSampler::stirlingTail(std::int64_t k) {
    // Exact to double precision below 10 (from log Γ); the series beyond.
    static constexpr std::array<double, 10> small{
        0.08106146679532726,  0.04134069595540929, 0.02767792568499834, 0.02079067210376509,
        0.01664469118982119,  0.01387612882307075, 0.01189670994589177, 0.01041126526197209,
        0.009255462182712733, 0.008330563433362871};
    if (k < 10)
        return small[std::size_t(k)];
    const double r = 1.0 / double(k + 1);
    const double r2 = r * r;
    return (1.0 / 12 - (1.0 / 360 - r2 / 1260) * r2) * r;
}

std::int64_t WheelSampler::binomial(std::int64_t n, double p) {
    if (n <= 0 || !(p > 0))
        return 0;
    if (p >= 1)
        return n;
    // Both methods below want p ≤ ½; the failures of the complement are the successes.
    if (p > 0.5)
        return n - binomial(n, 1 - p);
    return double(n) * p < 10 ? byWaitingTimes(n, p) : byRejection(n, p);
}

std::int64_t WheelSampler::byWaitingTimes(std::int64_t n, double p) {
    // Trials up to and including each success are geometric: ⌈log U / log(1 − p)⌉.
    const double logq = std::log1p(-p);
    std::int64_t successes = 0;
    double trials = 0;
    for (;;) {
        trials += std::ceil(std::log(uniform()) / logq);
        if (trials > double(n))
            return successes;
        ++successes;
    }
}

std::int64_t WheelSampler::byRejection(std::int64_t n, double p) {
    // BTRS, step by step as Hörmann gives it (his table 1), for n·p ≥ 10 and p ≤ ½.
    const double dn = double(n);
    const double q = 1 - p;
    const double spq = std::sqrt(dn * p * q);
    const double b = 1.15 + 2.53 * spq;
    const double a = -0.0873 + 0.0248 * b + 0.01 * p;
    const double c = dn * p + 0.5;
    const double vr = 0.92 - 4.2 / b;
    const double alpha = (2.83 + 5.1 / b) * spq;
    const double r = p / q;
    const auto m = std::int64_t(std::floor((dn + 1) * p));
    const double dm = double(m);
    for (;;) {
        const double u = uniform() - 0.5;
        double v = uniform();
        const double us = 0.5 - std::abs(u);
        const double kd = std::floor((2 * a / us + b) * u + c);
        if (kd < 0 || kd > dn)
            continue;
        const auto k = std::int64_t(kd);
        // The squeeze: most draws end here without a logarithm.
        if (us >= 0.07 && v <= vr)
            return k;
        // Accept when log V ≤ log(m!) + log((n−m)!) − log(k!) − log((n−k)!) + (k−m)·log(p/q),
        // the factorials by Stirling's series, grouped so that no two large
        // terms cancel (log n! is about 1.5e8 at n = 10,000,000).
        v = std::log(v * alpha / (a / (us * us) + b));
        const double bound = (dm + 0.5) * std::log((dm + 1) / (r * (dn - dm + 1))) +
                             (dn + 1) * std::log((dn - dm + 1) / (dn - kd + 1)) +
                             (kd + 0.5) * std::log(r * (dn - kd + 1) / (kd + 1)) + stirlingTail(m) +
                             stirlingTail(n - m) - stirlingTail(k) - stirlingTail(n - k);
        if (v <= bound)
            return k;
    }
}

PerPocket<std::int64_t> WheelSampler::fairCounts(std::int64_t spins) {
    const int pockets = m_wheel.pocketCount();
    PerPocket<std::int64_t> out{};
    std::int64_t left = spins;
    // Of the spins not yet placed, each of the k pockets still open takes 1/k.
    for (int i = 0; i < pockets - 1; ++i) {
        out[std::size_t(i)] = binomial(left, 1.0 / double(pockets - i));
        left -= out[std::size_t(i)];
    }
    out[std::size_t(pockets - 1)] = left;
    return out;
}

PerPocket<std::int64_t> WheelSampler::counts(std::int64_t spins, std::span<const double> chances) {
    const int pockets = m_wheel.pocketCount();
    chances = chances.first(std::size_t(pockets));
    PerPocket<std::int64_t> out{};
    std::int64_t left = spins;
    double mass = std::accumulate(chances.begin(), chances.end(), 0.0);
    for (int i = 0; i < pockets - 1; ++i) {
        const double c = chances[std::size_t(i)];
        out[std::size_t(i)] = binomial(left, mass > 0 ? std::min(1.0, c / mass) : 0.0);
        left -= out[std::size_t(i)];
        mass -= c;
    }
    out[std::size_t(pockets - 1)] = left;
    return out;
}

} // namespace vq
