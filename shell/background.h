#pragma once
// Work that may take a while (reading a long game) runs on a thread of its
// own while the window stays painted. For the first half second the window
// only repaints (what the player types meanwhile waits); then a progress
// dialog shows, whose Cancel asks the work to stop. A program asked to end
// meanwhile (SIGTERM) asks the work to stop too, and ends once it has.

#include <QString>

#include <atomic>
#include <functional>

class QEventLoop;
class QWidget;

namespace vq {

class BackgroundWork {
public:
    struct Progress {
        std::atomic<qint64> done{0};
        std::atomic<qint64> total{0};
        std::atomic<bool> stop{false}; // the work returns soon once it is set
    };
    // Runs `work` and returns once it is over: false when it was asked to stop.
    static bool run(QWidget* parent, const QString& label,
                    const std::function<void(Progress&)>& work);

private:
    static void showProgress(QWidget* parent, const QString& label, Progress& progress,
                             const std::atomic<bool>& finished, QEventLoop& loop);
};

} // namespace vq
