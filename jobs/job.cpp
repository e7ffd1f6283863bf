#include "jobs/job.h"

#include <QFutureWatcher>
#include <QPromise>

namespace vq {

struct Job::Run {
    Progress progress = Progress::watched();
    std::function<void()> adopt; // set by the work as it returns
};

Job::Job(QObject* parent) : QObject(parent) {
    m_pool.setMaxThreadCount(1);
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, &Job::progressed);
}

Job::~Job() {
    // Nobody is told: what the job was for is going.
    if (m_running)
        m_running->progress.stop();
    m_pool.waitForDone();
}

void Job::startWork(std::function<std::function<void()>(const Progress&)> work) {
    if (m_running)
        m_running->progress.stop(); // superseded: its result is dropped
    auto run = std::make_shared<Run>();
    m_running = run;
    // Move-only QPromise, shared so that the pool's task may be copied.
    auto promise = std::make_shared<QPromise<void>>();
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, run] {
        watcher->deleteLater();
        --m_outstanding;
        ended(run);
        if (m_outstanding == 0)
            Q_EMIT idle();
    });
    ++m_outstanding;
    watcher->setFuture(promise->future());
    m_poll.start();
    m_pool.start([promise, run, work = std::move(work)] {
        promise->start();
        if (!run->progress.stopped())
            run->adopt = work(run->progress);
        promise->finish();
    });
    Q_EMIT progressed();
}

void Job::cancel() {
    if (!m_running)
        return;
    m_running->progress.stop();
    m_running.reset();
    m_poll.stop();
    Q_EMIT cancelled();
}

void Job::ended(const std::shared_ptr<Run>& run) {
    if (run != m_running) // cancelled, or superseded
        return;
    m_running.reset();
    m_poll.stop();
    if (run->progress.stopped() || !run->adopt) {
        Q_EMIT cancelled();
        return;
    }
    run->adopt();
    Q_EMIT finished();
}

Progress Job::progress() const {
    return m_running ? m_running->progress : Progress();
}

void Job::waitForDone() {
    m_pool.waitForDone();
}

} // namespace vq
