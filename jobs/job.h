#pragma once
// Work off the thread of the windows: reading a game, importing a list,
// finding unsaved games, pooling a wheel's games and testing them, working
// out a betting system. The work runs on the job's own thread, told through
// a Progress (jobs/progress.h) how to report and when to stop; its result
// comes back on the thread that made the job, through a QFutureWatcher,
// where `done` adopts it. The window's thread never waits for the work: it
// shows the progress (progressed(), ten times a second) and may cancel.
//
// One rule for a job's life: starting other work stops the work running
// (its result is dropped, nobody is told), cancel() stops it and says so,
// and destroying the job stops the work and waits for it to return, so no
// work outlives what it was started for. Work therefore looks at
// Progress::stopped() every few milliseconds.

#include "jobs/progress.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <type_traits>

namespace vq {

class Job final : public QObject {
    Q_OBJECT
public:
    explicit Job(QObject* parent = nullptr);
    ~Job() override;

    // Runs `work` (callable with a const Progress&); `done` gets what it
    // returns (or is called without it, for work that returns nothing),
    // unless the work is stopped first.
    template <typename Work, typename Done> void start(Work work, Done done) {
        using Result = std::invoke_result_t<Work&, const Progress&>;
        startWork([work = std::move(work), done = std::move(done)](const Progress& progress) {
            if constexpr (std::is_void_v<Result>) {
                work(progress);
                return std::function<void()>(done);
            } else {
                auto result = std::make_shared<Result>(work(progress));
                return std::function<void()>([done, result] { done(std::move(*result)); });
            }
        });
    }
    template <typename Work> void start(Work work) {
        start(std::move(work), [] {});
    }

    // Stops the work running; cancelled() is told.
    void cancel();
    bool isRunning() const { return bool(m_running); }
    // Work of this job, wanted or stopped, has not yet returned.
    bool isBusy() const { return m_outstanding > 0; }
    // The progress of the work running (a handle that reports nowhere when none runs).
    Progress progress() const;
    // Waits, without an event loop, until no work of this job runs.
    void waitForDone();

Q_SIGNALS:
    // Ten times a second while work runs, and when it starts.
    void progressed();
    // The work ended and `done` has adopted its result.
    void finished();
    // The work was cancelled, or stopped itself before its end.
    void cancelled();
    // Every piece of work started has returned (stopped work too).
    void idle();

private:
    struct Run;
    void startWork(std::function<std::function<void()>(const Progress&)> work);
    void ended(const std::shared_ptr<Run>& run);

    std::shared_ptr<Run> m_running;
    int m_outstanding = 0; // work started and not yet returned
    QTimer m_poll;
    QThreadPool m_pool; // one thread: work stopped ends before the next begins
};

} // namespace vq
