#include "shell/background.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <thread>

using namespace Qt::StringLiterals;

namespace vq {

bool BackgroundWork::run(QWidget* parent, const QString& label,
                         const std::function<void(Progress&)>& work) {
    Progress progress;
    std::atomic<bool> finished{false};
    QEventLoop loop;
    std::thread thread([&] {
        work(progress);
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // A loop that returns neither because the work finished nor because its
    // own timer ended it was ended by the program ending.
    bool timedOut = false;
    QTimer::singleShot(500, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished && timedOut) {
        // The dialog takes the keyboard; it goes back where it was after.
        const QPointer<QWidget> hadFocus = QApplication::focusWidget();
        showProgress(parent, label, progress, finished, loop);
        if (hadFocus) {
            hadFocus->activateWindow();
            hadFocus->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    if (!finished)
        progress.stop = true; // the program is ending
    thread.join();
    return !progress.stop;
}

// The progress dialog, until the work is over or the program ends.
void BackgroundWork::showProgress(QWidget* parent, const QString& label, Progress& progress,
                                  const std::atomic<bool>& finished, QEventLoop& loop) {
    QProgressDialog dialog(label, u"Cancel"_s, 0, 1000, parent);
    dialog.setWindowTitle(u"Velquard"_s);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
        const qint64 total = progress.total;
        dialog.setValue(total > 0 ? int(1000 * progress.done / total) : 0);
    });
    tick.start(100);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&] {
        progress.stop = true;
        dialog.setLabelText(u"Stopping…"_s);
    });
    dialog.show();
    if (!finished)
        loop.exec();
}

} // namespace vq
