#pragma once
// How often the dossier's own verdict (the whole battery, with Holm's
// correction at 1 %) finds one pocket coming 1 in 30 on a single-zero
// wheel, the other 36 sharing the rest: worked out beforehand by seeded
// simulation (tools/batterypower.cpp: 3,000 pools of games of 500 spins at
// each size, the best arc from 2,000 simulated wheels), so each share is
// within about ±1.5 percentage points near 80 %. Between the sizes the
// share is read on a straight line; it is a simulation's figure, "about".

#include "roulette/wheel.h"

#include <array>
#include <cstdint>

namespace vq {

struct BatteryPowerPoint {
    std::int64_t spins;
    double flagged; // the share of biased pools the verdict flagged
};

// The sizes simulated and the share flagged at each, rising.
inline constexpr std::array<BatteryPowerPoint, 13> BatteryPowerTable{{
    {1000, 0.0110},
    {2000, 0.0190},
    {5000, 0.1337},
    {10000, 0.4113},
    {12500, 0.5877},
    {15000, 0.7313},
    {16000, 0.7763},
    {17000, 0.8153},
    {18000, 0.8600},
    {20000, 0.9107},
    {22500, 0.9473},
    {25000, 0.9750},
    {30000, 0.9940},
}};

// Where a straight line through the table reaches 80 %, to 50 spins: the
// spins the verdict needs.
inline constexpr std::int64_t BatteryPowerSpins = 16650;
// The same for the chi-square test alone at 1 %, in the same pools (its
// noncentral approximation, power.h, gives 23,199).
inline constexpr std::int64_t ChiSquarePowerSpins = 23900;

// The same on a double-zero wheel, one pocket at 1 in 30 and the other 37
// sharing the rest (tools/batterypower 1500 2000 double: 1,500 pools at each
// size, so each share is within about ±2 percentage points near 80 %). The
// bias is larger against 1 in 38 than against 1 in 37, so it is found sooner.
inline constexpr std::array<BatteryPowerPoint, 13> DoubleZeroPowerTable{{
    {1000, 0.0160},
    {2000, 0.0280},
    {5000, 0.1847},
    {10000, 0.5867},
    {12500, 0.7647},
    {15000, 0.8593},
    {16000, 0.9120},
    {17000, 0.9247},
    {18000, 0.9627},
    {20000, 0.9700},
    {22500, 0.9907},
    {25000, 0.9967},
    {30000, 0.9993},
}};
inline constexpr std::int64_t DoubleZeroPowerSpins = 13450;
inline constexpr std::int64_t DoubleZeroChiSquarePowerSpins = 19300;

// What the tables are for: one pocket at 1 in 30, the verdict at 1 %, an
// 80 % chance; each wheel its own table.
bool batteryPowerApplies(Wheel wheel, double pocketChance, double level, double power);

// The table of the wheel's kind, the spins where it reaches 80 %, and the
// chi-square test's alone in the same pools.
const std::array<BatteryPowerPoint, 13>& batteryPowerTable(Wheel wheel);
std::int64_t batteryPowerSpins(Wheel wheel);
std::int64_t chiSquarePowerSpins(Wheel wheel);

// The share of such pools the verdict flags at `spins`, read from the table
// (from 0 at no spins; its last share beyond its last size).
double batteryPower(std::int64_t spins, Wheel wheel = Wheel());

} // namespace vq
