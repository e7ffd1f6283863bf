/*
 * Runs one piece of work at a time on Qt's global thread pool and reports on the object's own
 * thread. start() cancels what runs, gives the worker a fresh Shared block and a promise whose
 * future a watcher follows. The poll timer emits progressed() every 100 ms, and done() passes a
 * result on only while its Shared is still m_running.
 */
#include "systems/views/systemjob.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

namespace vq {

SystemJob::SystemJob(QObject* parent) : QObject(parent) {
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, &SystemJob::progressed);
}

SystemJob::~SystemJob() {
    // Tells the worker to stop; nobody is told, the window is going.
    if (m_running)
        m_running->cancel = true;
}

void SystemJob::start(Work work) {
    cancel();
    auto shared = std::make_shared<Shared>();
    auto promise = std::make_shared<QPromise<Analysis>>();
    auto* watcher = new QFutureWatcher<Analysis>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, shared] { done(watcher, shared); });
    watcher->setFuture(promise->future());
    m_running = shared;
    m_poll.start();
    // The worker holds its own copies of the promise and the Shared block, so both live until it
    // returns even if the job is gone first.
    QThreadPool::globalInstance()->start([promise, shared, work = std::move(work)] {
        promise->start();
        Progress progress;
        progress.cancel = &shared->cancel;
        progress.report = [&shared](double f) {
            shared->permille.store(int(f * 1000), std::memory_order_relaxed);
        };
        promise->addResult(work(progress, shared->phase));
        promise->finish();
    });
    // Emitted at once so the window shows the bar before the first 100 ms tick.
    Q_EMIT progressed();
}

void SystemJob::cancel() {
    if (!m_running)
        return;
    m_running->cancel = true;
    m_running.reset();
    m_poll.stop();
    Q_EMIT cancelled();
}

void SystemJob::done(QFutureWatcher<Analysis>* watcher, const std::shared_ptr<Shared>& shared) {
    watcher->deleteLater();
    if (shared != m_running) // cancelled, or another piece of work since
        return;
    m_running.reset();
    m_poll.stop();
    const Analysis a = watcher->result();
    if (a.cancelled)
        Q_EMIT cancelled();
    else
        Q_EMIT finished(a);
}

double SystemJob::progress() const {
    return m_running ? m_running->permille.load(std::memory_order_relaxed) / 1000.0 : 0.0;
}

int SystemJob::phase() const {
    return m_running ? m_running->phase.load(std::memory_order_relaxed) : 0;
}

} // namespace vq
