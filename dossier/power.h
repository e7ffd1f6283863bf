#pragma once
// How many spins the chi-square test needs to find a given bias: one pocket
// coming with chance `pocketChance` (1 in 30, say) where a fair wheel of k
// pockets gives 1 in k, the other k − 1 sharing the rest equally.
//
// Over N spins of such a wheel, Pearson's X² follows (closely, for N in the
// thousands) a noncentral chi-square with k − 1 degrees of freedom and
// noncentrality λ = N·k·Σ(pᵢ − 1/k)² (S. K. Mitra, "On the limiting power
// function of the frequency chi-square test", Ann. Math. Statist. 29 (1958)
// 1221–1233); the test finds the bias when
// X² passes the fair wheel's critical value at the level. At the 1 % level
// and 1 in 30, on single zero, the chance is about 2 % at 1,000 spins, 48 % at 15,000 and 99 %
// at 40,000; 80 % takes 23,199 spins (a seeded simulation of the test puts
// it at about 23,900: the approximation is a little low there). The
// dossier's own verdict has a simulated table of its own, batterypower.h.

#include "roulette/wheel.h"

#include <cstdint>

namespace vq {

inline constexpr double BiasedPocketChance = 1.0 / 30;

// The chance that the chi-square test at `level` finds the bias in `spins` spins.
double chiSquarePower(std::int64_t spins, double pocketChance = BiasedPocketChance,
                      double level = 0.01, Wheel wheel = Wheel());

// The fewest spins at which that chance reaches `power`.
std::int64_t spinsForPower(double power = 0.8, double pocketChance = BiasedPocketChance,
                           double level = 0.01, Wheel wheel = Wheel());

} // namespace vq
