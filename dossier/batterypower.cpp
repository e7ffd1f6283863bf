/*
 * Reads the precomputed power tables. It picks the table, the 80 % spins and the chi-square spins
 * by wheel kind: double zero gets its own, and every other kind gets the single-zero ones.
 * batteryPower reads a share at any spin count on straight lines between the table's points.
 */
#include "dossier/batterypower.h"

#include "dossier/power.h"

#include <cmath>

namespace vq {

// Applies only to single- and double-zero wheels, and only when the chance, level and power match
// the tables' settings to within 1e-12.
bool batteryPowerApplies(Wheel wheel, double pocketChance, double level, double power) {
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-12; };
    return (wheel.kind() == WheelKind::SingleZero || wheel.kind() == WheelKind::DoubleZero) &&
           near(pocketChance, BiasedPocketChance) && near(level, 0.01) && near(power, 0.8);
}

const std::array<BatteryPowerPoint, 13>& batteryPowerTable(Wheel wheel) {
    return wheel.kind() == WheelKind::DoubleZero ? DoubleZeroPowerTable : BatteryPowerTable;
}

std::int64_t batteryPowerSpins(Wheel wheel) {
    return wheel.kind() == WheelKind::DoubleZero ? DoubleZeroPowerSpins : BatteryPowerSpins;
}

std::int64_t chiSquarePowerSpins(Wheel wheel) {
    return wheel.kind() == WheelKind::DoubleZero ? DoubleZeroChiSquarePowerSpins
                                                 : ChiSquarePowerSpins;
}

// Example: 11,000 spins on single zero fall between 10,000 (0.4113) and 12,500 (0.5877), so t =
// 0.4 and the share is 0.4113 + 0.4 × 0.1764 ≈ 0.482.
double batteryPower(std::int64_t spins, Wheel wheel) {
    const auto& table = batteryPowerTable(wheel);
    // No spins find nothing: the line starts at (0, 0).
    BatteryPowerPoint before{0, 0.0};
    for (const BatteryPowerPoint& p : table) {
        if (spins <= p.spins) {
            const double t = double(spins - before.spins) / double(p.spins - before.spins);
            // The max clamps t at 0, so negative spins give 0.
            return before.flagged + std::max(0.0, t) * (p.flagged - before.flagged);
        }
        before = p;
    }
    return table.back().flagged;
}

} // namespace vq
