#pragma once
// Long work of the systems window on a thread of Qt's pool, never on the
// window's thread: the exact figures (or the simulation standing in for
// them) and the cross-check simulation. The worker shares with the window
// only a cancel flag and its progress, both atomic; the window polls the
// progress ten times a second while the work runs and hears the figures
// through a QFutureWatcher when it is done. Starting another piece of work
// cancels the one running, whose figures are then dropped; so does the
// job's end, so no worker outlives the window by more than its next check
// of the flag.

#include "systems/analysis.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

template <typename T> class QFutureWatcher;

namespace vq {

class SystemJob final : public QObject {
    Q_OBJECT
public:
    // The work: runs on a pool thread, reports through `progress`, and may
    // set `phase` (what it is doing, for the window to say).
    using Work = std::function<Analysis(const Progress& progress, std::atomic<int>& phase)>;

    explicit SystemJob(QObject* parent = nullptr);
    ~SystemJob() override;

    void start(Work work);
    void cancel();
    bool isRunning() const { return bool(m_running); }
    double progress() const; // 0..1
    int phase() const;

Q_SIGNALS:
    void progressed();
    void finished(const vq::Analysis& analysis);
    void cancelled();

private:
    struct Shared {
        std::atomic<bool> cancel{false};
        std::atomic<int> permille{0};
        std::atomic<int> phase{0};
    };
    void done(QFutureWatcher<Analysis>* watcher, const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> m_running;
    QTimer m_poll;
};

} // namespace vq
