#include "dossier/views/dossierjob.h"

namespace vq {

DossierJob::DossierJob(QObject* parent) : QObject(parent) {
    m_pool.setMaxThreadCount(1);
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, &DossierJob::progressed);
}

DossierJob::~DossierJob() {
    // Nobody is told: the window is going. What the worker posts meanwhile
    // goes with this object.
    if (m_running)
        m_running->stop = true;
    m_pool.waitForDone();
}

// Work running is stopped and superseded, not cancelled: nobody is told.
void DossierJob::start(Work work) {
    if (m_running)
        m_running->stop = true;
    auto control = std::make_shared<WorkControl>();
    m_running = control;
    m_poll.start();
    m_pool.start([this, control, work = std::move(work)] {
        std::function<void()> adopt = work(*control);
        QMetaObject::invokeMethod(
            this, [this, control, adopt = std::move(adopt)] { done(control, adopt); },
            Qt::QueuedConnection);
    });
    Q_EMIT progressed();
}

void DossierJob::cancel() {
    if (!m_running)
        return;
    m_running->stop = true;
    m_running.reset();
    m_poll.stop();
    Q_EMIT cancelled();
}

void DossierJob::done(const std::shared_ptr<WorkControl>& control,
                      const std::function<void()>& adopt) {
    if (control != m_running) // cancelled, or other work since
        return;
    m_running.reset();
    m_poll.stop();
    if (control->stop || !adopt) {
        Q_EMIT cancelled();
        return;
    }
    adopt();
    Q_EMIT finished();
}

double DossierJob::progress() const {
    return m_running ? m_running->permille.load(std::memory_order_relaxed) / 1000.0 : 0.0;
}

int DossierJob::phase() const {
    return m_running ? m_running->phase.load(std::memory_order_relaxed) : 0;
}

} // namespace vq
