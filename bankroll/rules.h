#pragma once
// Bankroll and number-field decisions that need no widget.

#include "bankroll/numericvalue.h"
#include "roulette/wheel.h"

#include <optional>

namespace vq {

// Enter in the start-balance field fixes it only above one cent; 0.01 itself
// does not fix.
constexpr bool fixesStartBalance(double start) { return start > 0.01; }

// A typed first spin with no start balance given locks the balance controls
// for good.
constexpr bool typedSpinLocks(double start, qint64 currentTurn) {
    return start == 0 && currentTurn == 0;
}

// The spin that Enter in the number field records, if any: the text must hold a
// number (an empty field or one without digits records nothing), more than -1
// and less than one past the table's highest number, whose whole value lies
// in 0 to the highest. A pasted fraction counts as its whole value.
inline std::optional<int> typedSpin(const NumericReading& r) {
    constexpr int highest = Wheel::HighestNumber;
    if (!r.isNumber || !(r.value > -1 && r.value < highest + 1))
        return std::nullopt;
    const qint64 n = integerValue(r.value);
    if (n < 0 || n > highest)
        return std::nullopt;
    return static_cast<int>(n);
}

// The same at a table of `wheel`: a text naming a zero past the numbers
// ("00" at a double-zero table, blanks around allowed) records that zero;
// every other text as above, so "0" and "000" are 0 and, at a single-zero
// table, "00" is 0 as ever.
inline std::optional<int> typedSpin(const NumericReading& r, QStringView text, Wheel wheel) {
    if (const std::optional<int> p = wheel.pocketNamed(text.trimmed());
        p && *p > Wheel::HighestNumber)
        return p;
    return typedSpin(r);
}

} // namespace vq
