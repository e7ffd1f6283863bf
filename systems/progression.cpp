/*
 * Builds the one rule set from the system. stake() and settle() pass the kind through withKind to
 * the per-kind templates. restart() sets the kind's starting state. key() flattens a state to the
 * numbers the exact solver tells rows apart by.
 */
#include "systems/progression.h"

namespace vq {

Progression::Progression(const System& system)
    : m_kind(system.progression), m_payout(system.payout()), m_minimum(system.tableMinimum),
      m_maximum(system.tableMaximum), m_stopAtMaximum(system.atMaximum == AtMaximum::Stop),
      m_restartAtMaximum(system.atMaximum == AtMaximum::Restart), m_line(system.line) {
    // Sums stop at Huge, so the table never overflows; index 90 is past it.
    m_fibonacci[0] = m_fibonacci[1] = 1;
    for (std::size_t i = 2; i < m_fibonacci.size(); ++i)
        m_fibonacci[i] = std::min(Huge, m_fibonacci[i - 1] + m_fibonacci[i - 2]);
    // An empty line would leave Labouchère nothing to stake.
    if (m_line.empty())
        m_line.push_back(1);
}

ProgressionState Progression::start() const {
    ProgressionState s;
    restart(s);
    return s;
}

void Progression::restart(ProgressionState& s) const {
    s.series = 0;
    // D'Alembert and Oscar's Grind keep the stake in `step`, so they start at 1. Martingale and
    // Fibonacci keep an index, and index 0 stakes 1.
    s.step =
        (m_kind == ProgressionKind::DAlembert || m_kind == ProgressionKind::OscarsGrind) ? 1 : 0;
    if (m_kind == ProgressionKind::Labouchere) {
        s.line.assign(m_line.begin(), m_line.end());
        s.front = 0;
    }
}

std::int64_t Progression::stake(const ProgressionState& s) const {
    return withKind(m_kind, [&]<ProgressionKind K>() { return stakeOf<K>(s); });
}

void Progression::settle(ProgressionState& s, bool won, std::int64_t staked) const {
    withKind(m_kind, [&]<ProgressionKind K>() { settleOf<K>(s, won, staked); });
}

void Progression::key(const ProgressionState& s, std::vector<std::int64_t>& out) const {
    out.clear();
    switch (m_kind) {
    // Flat has a single state: its key is empty.
    case ProgressionKind::Flat:
        break;
    case ProgressionKind::Martingale:
    case ProgressionKind::DAlembert:
    case ProgressionKind::Fibonacci:
        out.push_back(s.step);
        break;
    case ProgressionKind::OscarsGrind:
        out.push_back(s.step);
        out.push_back(s.series);
        break;
    case ProgressionKind::Labouchere:
        // Only line[front..] counts, so lines that differ only in crossed-off numbers are one
        // state.
        out.assign(s.line.begin() + std::ptrdiff_t(s.front), s.line.end());
        break;
    }
}

} // namespace vq
