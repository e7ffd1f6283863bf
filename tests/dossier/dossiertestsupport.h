#pragma once
// What the dossier's tests share: games drawn at random from a seed (fair,
// biased per pocket, or with a pull towards the previous number's
// neighbour), and the range a count of chance events should fall in.

#include "dossier/wheelsampler.h"
#include "roulette/wheel.h"

#include <boost/math/distributions/binomial.hpp>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace vq::test {

// The pockets of the single-zero wheel the dossier's tests spin.
inline constexpr int PocketCount = Wheel().pocketCount();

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

// Each spin from the given chances (summing to one).
inline std::vector<std::uint8_t> biasedGame(WheelSampler& s, std::int64_t spins,
                                            const std::array<double, PocketCount>& chances) {
    std::vector<std::uint8_t> g(static_cast<std::size_t>(spins));
    for (auto& n : g) {
        double u = s.uniform();
        int k = 0;
        while (k < PocketCount - 1 && u >= chances[std::size_t(k)])
            u -= chances[std::size_t(k++)];
        n = std::uint8_t(k);
    }
    return g;
}

// One pocket at `chance`, the other 36 sharing the rest equally.
inline std::array<double, PocketCount> onePocket(int number, double chance) {
    std::array<double, PocketCount> c;
    c.fill((1 - chance) / 36);
    c[std::size_t(number)] = chance;
    return c;
}

// A wheel with a memory: with chance `pull` the ball lands in the pocket
// clockwise of the last one, otherwise anywhere. Every pocket still comes
// 1 time in 37 in the long run; only the order shows it.
inline std::vector<std::uint8_t> pulledGame(WheelSampler& s, std::int64_t spins, double pull) {
    std::vector<std::uint8_t> g(static_cast<std::size_t>(spins));
    int last = s.pocket();
    for (auto& n : g) {
        last = s.uniform() < pull ? Wheel().neighbour(last, 1) : s.pocket();
        n = std::uint8_t(last);
    }
    return g;
}

} // namespace vq::test
