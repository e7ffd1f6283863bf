#pragma once
// Spins of a wheel drawn at random, for the simulations of the dossier: a
// fair (or given) wheel's pocket counts after N spins, drawn directly as a
// multinomial through successive binomials, so that a simulated game costs
// the same draws (one fewer than the pockets) at 1,000 spins as at 10,000,000.
//
// Everything here is this program's own, from a 64-bit Mersenne Twister (the
// standard fixes its output for a seed) through the conversion to a uniform
// double to the binomial draws, so that a seed gives the same figures with
// every compiler and standard library; the standard distributions would not.
//
// Binomial draws: below 10 expected successes, inversion by waiting times
// (the gaps between successes are geometric); from 10 on, Hörmann's
// transformed rejection with squeeze, BTRS (W. Hörmann, "The generation of
// binomial random variates", J. Statist. Comput. Simul. 46 (1993) 101–110),
// which is exact and takes a few uniforms per draw at any n.

#include "roulette/wheel.h"

#include <array>
#include <cstdint>
#include <random>
#include <span>

namespace vq {

class WheelSampler {
public:
    explicit WheelSampler(std::uint64_t seed, Wheel wheel = Wheel())
        : m_engine(seed), m_wheel(wheel) {}
    Wheel wheel() const { return m_wheel; }

    // Uniform on the open interval (0, 1), 53 random bits.
    double uniform();
    // One pocket of a fair wheel, without bias.
    int pocket();
    // A draw of Binomial(n, p), for any n ≥ 0 and p in [0, 1].
    std::int64_t binomial(std::int64_t n, double p);
    // The pocket counts of `spins` spins of a fair wheel.
    PerPocket<std::int64_t> fairCounts(std::int64_t spins);
    // The same for a wheel whose pockets come with the given chances, one per
    // pocket (they need not sum to one exactly: each is taken relative to
    // their sum).
    PerPocket<std::int64_t> counts(std::int64_t spins, std::span<const double> chances);

    // log(k!) − [(k + ½) log(k + 1) − (k + 1) + ½ log 2π]: the remainder of
    // Stirling's series that BTRS needs; public for its test.
    static double stirlingTail(std::int64_t k);

private:
    std::int64_t byWaitingTimes(std::int64_t n, double p);
    std::int64_t byRejection(std::int64_t n, double p);

    std::mt19937_64 m_engine;
    Wheel m_wheel;
};

} // namespace vq
