#pragma once
// The rules of the six progressions, one road for every use: the exact
// solver, the simulation and the replay over a game all take their stakes
// from here, so they cannot disagree about a rule.
//
// A progression's state before a spin names the stake; settle() moves it on
// after the spin. Stakes below the table minimum are raised to it. When the
// system restarts at the table maximum, a state whose stake would pass the
// maximum is the start again; when it stops there, the session ends on it
// (overMaximum()). The stake function and the rules are templates on the
// kind, so that the simulation's loop carries no choice per spin.

#include "systems/system.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace vq {

struct ProgressionState {
    // Martingale: losses in a row; D'Alembert and Oscar's Grind: the stake;
    // Fibonacci: the index into 1, 1, 2, 3, 5, ...
    std::int64_t step = 0;
    // Oscar's Grind: what the series has won so far (≤ 0 while it runs).
    std::int64_t series = 0;
    // Labouchère: the line is line[front..]; crossing off the first number
    // moves `front` on, so no number is moved.
    std::vector<std::int64_t> line;
    std::size_t front = 0;
};

class Progression {
public:
    // Stakes past this are all alike: beyond any table maximum (≤ 10^9).
    static constexpr std::int64_t Huge = std::int64_t{1} << 60;

    explicit Progression(const System& system);

    ProgressionKind kind() const { return m_kind; }
    ProgressionState start() const;
    // Back to the start, keeping the line's storage.
    void restart(ProgressionState& s) const;

    std::int64_t stake(const ProgressionState& s) const;
    void settle(ProgressionState& s, bool won, std::int64_t staked) const;
    // The session stops at the maximum and this state's stake passes it.
    bool overMaximum(const ProgressionState& s) const {
        return m_stopAtMaximum && stake(s) > m_maximum;
    }

    // The state as a list of numbers, equal for equal states: what the
    // exact solver tells its states apart by.
    void key(const ProgressionState& s, std::vector<std::int64_t>& out) const;

    template <ProgressionKind K> std::int64_t stakeOf(const ProgressionState& s) const {
        return std::max(m_minimum, rawStake<K>(s));
    }
    template <ProgressionKind K>
    void settleOf(ProgressionState& s, bool won, std::int64_t staked) const {
        rawSettle<K>(s, won, staked);
        if (m_restartAtMaximum && stakeOf<K>(s) > m_maximum)
            restart(s);
    }

private:
    template <ProgressionKind K> std::int64_t rawStake(const ProgressionState& s) const;
    template <ProgressionKind K>
    void rawSettle(ProgressionState& s, bool won, std::int64_t staked) const;

    ProgressionKind m_kind;
    std::int64_t m_payout;
    std::int64_t m_minimum;
    std::int64_t m_maximum;
    bool m_stopAtMaximum;
    bool m_restartAtMaximum;
    std::vector<std::int64_t> m_line;
    std::array<std::int64_t, 91> m_fibonacci{}; // 1, 1, 2, ...; the last is past Huge
};

// Calls f with the kind as a compile-time constant.
template <typename F> decltype(auto) withKind(ProgressionKind kind, F&& f) {
    switch (kind) {
    case ProgressionKind::Martingale:
        return f.template operator()<ProgressionKind::Martingale>();
    case ProgressionKind::DAlembert:
        return f.template operator()<ProgressionKind::DAlembert>();
    case ProgressionKind::Fibonacci:
        return f.template operator()<ProgressionKind::Fibonacci>();
    case ProgressionKind::Labouchere:
        return f.template operator()<ProgressionKind::Labouchere>();
    case ProgressionKind::OscarsGrind:
        return f.template operator()<ProgressionKind::OscarsGrind>();
    case ProgressionKind::Flat:
        break;
    }
    return f.template operator()<ProgressionKind::Flat>();
}

template <ProgressionKind K>
inline std::int64_t Progression::rawStake(const ProgressionState& s) const {
    if constexpr (K == ProgressionKind::Flat) {
        return 1;
    } else if constexpr (K == ProgressionKind::Martingale) {
        return s.step < 60 ? std::int64_t{1} << s.step : Huge;
    } else if constexpr (K == ProgressionKind::DAlembert || K == ProgressionKind::OscarsGrind) {
        return s.step;
    } else if constexpr (K == ProgressionKind::Fibonacci) {
        return m_fibonacci[std::size_t(std::min<std::int64_t>(s.step, 90))];
    } else {
        const std::int64_t first = s.line[s.front];
        return s.line.size() - s.front > 1 ? first + s.line.back() : first;
    }
}

template <ProgressionKind K>
inline void Progression::rawSettle(ProgressionState& s, bool won, std::int64_t staked) const {
    if constexpr (K == ProgressionKind::Martingale) {
        s.step = won ? 0 : s.step + 1;
    } else if constexpr (K == ProgressionKind::DAlembert) {
        s.step = won ? std::max<std::int64_t>(1, s.step - 1) : s.step + 1;
    } else if constexpr (K == ProgressionKind::Fibonacci) {
        s.step = won ? std::max<std::int64_t>(0, s.step - 2) : s.step + 1;
    } else if constexpr (K == ProgressionKind::Labouchere) {
        if (!won) {
            s.line.push_back(staked);
        } else {
            if (s.line.size() - s.front > 1)
                s.line.pop_back();
            ++s.front;
            if (s.front == s.line.size()) // the line is done: a new one
                restart(s);
        }
    } else if constexpr (K == ProgressionKind::OscarsGrind) {
        if (!won) {
            s.series -= staked;
        } else {
            s.series += m_payout * staked;
            if (s.series >= 1) {
                s.series = 0;
                s.step = 1;
            } else {
                // Never more than a win needs to bring the series to +1.
                const std::int64_t needed = (1 - s.series + m_payout - 1) / m_payout;
                s.step = std::min(s.step + 1, needed);
            }
        }
    } else {
        (void)s;
        (void)won;
        (void)staked;
    }
}

} // namespace vq
