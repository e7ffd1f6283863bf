#pragma once
// Long work of the dossier window on a thread of its own, never on the
// window's: listing a folder, and reading, pooling and testing a wheel's
// games. The worker shares with the window only a WorkControl (a stop flag,
// its progress and its phase, all atomic); the window polls the progress ten
// times a second, and is handed the result on its own thread when the work
// is done. Starting other work stops the work running, whose result is then
// dropped; so does the job's end, which waits for the worker to notice (one
// piece of a file or one step of the battery).

#include "dossier/views/dossierrun.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>

namespace vq {

class DossierJob final : public QObject {
    Q_OBJECT
public:
    // Runs on the worker; returns what to do with its result on the
    // window's thread. Not called when the work was stopped meanwhile.
    using Work = std::function<std::function<void()>(WorkControl& control)>;

    explicit DossierJob(QObject* parent = nullptr);
    ~DossierJob() override;

    void start(Work work);
    void cancel();
    bool isRunning() const { return bool(m_running); }
    double progress() const; // 0..1
    int phase() const;

Q_SIGNALS:
    void progressed();
    void finished();  // the result has been handed over
    void cancelled(); // stopped before its end

private:
    void done(const std::shared_ptr<WorkControl>& control, const std::function<void()>& adopt);

    std::shared_ptr<WorkControl> m_running;
    QTimer m_poll;
    QThreadPool m_pool; // one thread: stopped work ends before the next begins
};

} // namespace vq
