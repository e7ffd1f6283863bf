/*
 * Implements the handle whose copies share one State: watched() creates that State, stop() and
 * report() store into its atomics with relaxed order, the phase is read and written under its
 * mutex, and part() only narrows the stretch [m_from, m_to] that reports are mapped into. A handle
 * made by default has no State, so stop(), report() and setPhase() do nothing on it.
 */
#include "jobs/progress.h"

#include <algorithm>

namespace vq {

Progress Progress::watched(std::function<void(int permille)> told) {
    Progress p;
    p.m_state = std::make_shared<State>();
    p.m_state->told = std::move(told);
    return p;
}

void Progress::stop() const {
    if (m_state)
        m_state->stop.store(true, std::memory_order_relaxed);
}

void Progress::report(double share) const {
    if (!m_state)
        return;
    share = std::clamp(share, 0.0, 1.0);
    // The share is mapped into this handle's stretch and truncated; for a part from 0.5 to 1,
    // report(0.4) stores int(1000 * (0.5 + 0.5 * 0.4)) = 700.
    const int permille = int(1000 * (m_from + (m_to - m_from) * share));
    m_state->permille.store(permille, std::memory_order_relaxed);
    // The callback runs on the reporting thread, outside the mutex.
    if (m_state->told)
        m_state->told(permille);
}

void Progress::report(std::int64_t done, std::int64_t total) const {
    // A total of zero or less reads as 0; done above total is clamped to 1 by the other overload.
    report(total > 0 ? double(done) / double(total) : 0.0);
}

void Progress::setPhase(const QString& phase) const {
    if (!m_state)
        return;
    const std::lock_guard lock(m_state->mutex);
    m_state->phase = phase;
}

QString Progress::phase() const {
    if (!m_state)
        return {};
    const std::lock_guard lock(m_state->mutex);
    return m_state->phase;
}

// The copy keeps the shared State, so stopping any part stops the whole; parts nest, e.g.
// part(0.2, 0.6) of a stretch 0.5..1 covers 0.6..0.8.
Progress Progress::part(double from, double to) const {
    Progress p = *this;
    const double span = m_to - m_from;
    p.m_from = m_from + span * std::clamp(from, 0.0, 1.0);
    p.m_to = m_from + span * std::clamp(to, 0.0, 1.0);
    return p;
}

} // namespace vq
