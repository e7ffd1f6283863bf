/*
 * Converts the systems window's settings to and from a QVariantMap. Enums are written as their
 * integers and counts as qlonglong. Reading passes each field through whole or money with that
 * field's range and its default-constructed value as the fallback.
 */
#include "systems/storedsettings.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace vq {

namespace {

// The largest amount of money a field takes: the most units at the largest unit.
constexpr double MaxMoney = 1e12;

// A missing key yields a QVariant whose toInt leaves ok false, so it falls back just as an
// out-of-range value does. Both bounds are inclusive.
int whole(const QVariantMap& stored, const QString& key, int low, int high, int otherwise) {
    bool ok = false;
    const int v = stored.value(key).toInt(&ok);
    return ok && v >= low && v <= high ? v : otherwise;
}

// Accepts a finite number from low up to MaxMoney inclusive. Anything else, a missing key
// included, gives otherwise.
double money(const QVariantMap& stored, const QString& key, double low, double otherwise) {
    bool ok = false;
    const double v = stored.value(key).toDouble(&ok);
    return ok && std::isfinite(v) && v >= low && v <= MaxMoney ? v : otherwise;
}

} // namespace

QVariantMap storedSettings(const SystemSettings& s) {
    QVariantList line;
    for (std::int64_t units : s.line)
        line << qlonglong(units);
    return {{u"target"_s, int(s.target)},
            {u"number"_s, s.number},
            {u"progression"_s, int(s.progression)},
            {u"line"_s, line},
            {u"unit"_s, s.unit},
            {u"bankroll"_s, s.bankroll},
            {u"tableMinimum"_s, s.tableMinimum},
            {u"tableMaximum"_s, s.tableMaximum},
            {u"atMaximum"_s, int(s.atMaximum)},
            {u"goal"_s, s.goal},
            {u"stopLoss"_s, s.stopLoss},
            {u"spins"_s, qlonglong(s.spins)}};
}

SystemSettings systemSettingsFrom(const QVariantMap& stored) {
    const SystemSettings d;
    SystemSettings s;
    // Enum values are accepted only from 0 to their count − 1, so the cast never produces a value
    // outside the enum.
    s.target = BetTarget(whole(stored, u"target"_s, 0, BetTargetCount - 1, int(d.target)));
    s.number = whole(stored, u"number"_s, 0, Wheel::HighestNumber, d.number);
    s.progression =
        ProgressionKind(whole(stored, u"progression"_s, 0, ProgressionCount - 1,
                              int(d.progression)));
    const QVariantList line = stored.value(u"line"_s).toList();
    std::vector<std::int64_t> units;
    // One bad entry drops the whole stored line: [2, 0, 5] fails on 0 and the default line stays.
    // An empty line or one longer than MaxLine also keeps the default.
    for (const QVariant& v : line) {
        bool ok = false;
        const qlonglong u = v.toLongLong(&ok);
        if (!ok || u < 1 || u > System::MaxAmount) {
            units.clear();
            break;
        }
        units.push_back(u);
    }
    if (!units.empty() && units.size() <= std::size_t(System::MaxLine))
        s.line = units;
    s.unit = money(stored, u"unit"_s, 0.01, d.unit);
    s.bankroll = money(stored, u"bankroll"_s, 0, d.bankroll);
    s.tableMinimum = money(stored, u"tableMinimum"_s, 0, d.tableMinimum);
    s.tableMaximum = money(stored, u"tableMaximum"_s, 0, d.tableMaximum);
    s.atMaximum = AtMaximum(whole(stored, u"atMaximum"_s, 0, 1, int(d.atMaximum)));
    s.goal = money(stored, u"goal"_s, 0, d.goal);
    s.stopLoss = money(stored, u"stopLoss"_s, 0, d.stopLoss);
    s.spins = whole(stored, u"spins"_s, 1, int(System::MaxSpins), int(d.spins));
    return s;
}

} // namespace vq
