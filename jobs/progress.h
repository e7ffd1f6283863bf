#pragma once
// How far long work has got, and whether it should stop: shared by the work,
// on whatever thread it runs, and by whoever waits for it (a window's
// progress bar and Cancel, the program at its end). Work looks at stopped()
// every few milliseconds and returns soon once it is set; it reports the
// share done and, where the player is told, what it is doing (its phase).
//
// A Progress is a handle: copies share one state. part() gives a handle for a
// piece of the work whose reports fill only its stretch of the whole, so a
// piece written on its own (reading a file) reports 0..1 wherever it runs.
// A handle made by default shares nothing: it is never stopped and reports
// go nowhere, for work that nobody watches.

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace vq {

class Progress {
public:
    Progress() = default;
    // A progress that is watched: its reports and its stop are shared. With
    // `told`, each report is also handed to it, on the work's thread, as
    // the whole's thousandths (tests follow the work so).
    static Progress watched(std::function<void(int permille)> told = {});

    bool stopped() const { return m_state && m_state->stop.load(std::memory_order_relaxed); }
    void stop() const;

    // The share of this handle's stretch done, 0..1 (clamped).
    void report(double share) const;
    // `done` of `total`; nothing done of nothing reads as 0.
    void report(std::int64_t done, std::int64_t total) const;
    // What the work is doing, in the player's words.
    void setPhase(const QString& phase) const;

    // A piece of this stretch, from `from` to `to` (shares of it, 0..1).
    Progress part(double from, double to) const;

    // For whoever watches: the whole, in thousandths, and the phase.
    int permille() const { return m_state ? m_state->permille.load(std::memory_order_relaxed) : 0; }
    QString phase() const;

private:
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<int> permille{0};
        mutable std::mutex mutex; // guards phase
        QString phase;
        std::function<void(int)> told;
    };
    std::shared_ptr<State> m_state;
    double m_from = 0;
    double m_to = 1;
};

} // namespace vq
