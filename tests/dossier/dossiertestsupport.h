#pragma once
// What the dossier's tests share: games drawn at random from a seed (fair,
// biased per pocket, or with a pull towards the previous number's
// neighbour), and the range a count of chance events should fall in.

#include "dossier/wheelsampler.h"
#include "roulette/wheel.h"

#include <boost/math/distributions/binomial.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vq::test {

// The pockets of the single-zero wheel the dossier's tests spin.
inline constexpr int PocketCount = Wheel().pocketCount();

// A chance per pocket of a wheel; none for the ids it lacks.
using Chances = PerPocket<double>;

// The range a Binomial(n, p) count falls outside of with chance at most 2·tail.
inline std::pair<double, double> binomialRange(int n, double p, double tail = 0.0005) {
    const boost::math::binomial b(n, p);
    return {quantile(b, tail), quantile(complement(b, tail))};
}

inline std::vector<std::uint8_t> fairGame(WheelSampler& s, std::int64_t spins) {
    std::vector<std::uint8_t> g(static_cast<std::size_t>(spins));
    for (auto& n : g)
        n = std::uint8_t(s.pocket());
    return g;
}

// Each spin from the given chances (summing to one) of the sampler's wheel.
inline std::vector<std::uint8_t> biasedGame(WheelSampler& s, std::int64_t spins,
                                            const Chances& chances) {
    const int pockets = s.wheel().pocketCount();
    std::vector<std::uint8_t> g(static_cast<std::size_t>(spins));
    for (auto& n : g) {
        double u = s.uniform();
        int k = 0;
        while (k < pockets - 1 && u >= chances[std::size_t(k)])
            u -= chances[std::size_t(k++)];
        n = std::uint8_t(k);
    }
    return g;
}

// One pocket at `chance`, the others of the wheel (36 on single zero)
// sharing the rest equally.
inline Chances onePocket(int number, double chance, Wheel wheel = Wheel()) {
    Chances c{};
    const int k = wheel.pocketCount();
    std::fill(c.begin(), c.begin() + k, (1 - chance) / (k - 1));
    c[std::size_t(number)] = chance;
    return c;
}

// A wheel with a memory: with chance `pull` the ball lands in the pocket
// clockwise of the last one, otherwise anywhere. Every pocket still comes
// 1 time in 37 (in 38 on double zero) in the long run; only the order shows it.
inline std::vector<std::uint8_t> pulledGame(WheelSampler& s, std::int64_t spins, double pull) {
    std::vector<std::uint8_t> g(static_cast<std::size_t>(spins));
    int last = s.pocket();
    for (auto& n : g) {
        last = s.uniform() < pull ? s.wheel().neighbour(last, 1) : s.pocket();
        n = std::uint8_t(last);
    }
    return g;
}

} // namespace vq::test
