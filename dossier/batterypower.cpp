#include "dossier/batterypower.h"

#include "dossier/power.h"

#include <cmath>

namespace vq {

bool batteryPowerApplies(Wheel wheel, double pocketChance, double level, double power) {
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-12; };
    return wheel.kind() == WheelKind::SingleZero && near(pocketChance, BiasedPocketChance) &&
           near(level, 0.01) && near(power, 0.8);
}

double batteryPower(std::int64_t spins) {
    // No spins find nothing: the line starts at (0, 0).
    BatteryPowerPoint before{0, 0.0};
    for (const BatteryPowerPoint& p : BatteryPowerTable) {
        if (spins <= p.spins) {
            const double t = double(spins - before.spins) / double(p.spins - before.spins);
            return before.flagged + std::max(0.0, t) * (p.flagged - before.flagged);
        }
        before = p;
    }
    return BatteryPowerTable.back().flagged;
}

} // namespace vq
