// Work off the windows' thread: its result comes back on the thread that
// made the job, only for the work that is still wanted; cancelling,
// superseding and destroying stop the work, and destroying waits for it.

#include "jobs/job.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <thread>

using vq::Job;
using vq::Progress;

namespace {

// Work that runs until it is stopped (ten seconds at most), and says whether
// it began and whether it has returned. Work stopped before it began never
// begins.
struct Endless {
    std::shared_ptr<std::atomic<bool>> began = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> returned = std::make_shared<std::atomic<bool>>(false);
    bool over() const { return *began == *returned; }
    int operator()(const Progress& progress) const {
        *began = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!progress.stopped() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        *returned = true;
        return 0;
    }
};

} // namespace

class TestJob : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resultComesBackOnTheMakersThread();
    void cancelStopsAndSays();
    void otherWorkSupersedes();
    void destroyingStopsAndWaits();
    void progressParts_data();
    void progressParts();
    void phaseAndTold();
};

void TestJob::resultComesBackOnTheMakersThread() {
    Job job;
    QSignalSpy finished(&job, &Job::finished);
    QThread* worker = nullptr;
    QThread* adopted = nullptr;
    int result = 0;
    job.start(
        [&worker](const Progress& p) {
            worker = QThread::currentThread();
            p.report(1.0);
            return 42;
        },
        [&](int r) {
            adopted = QThread::currentThread();
            result = r;
        });
    QVERIFY(job.isRunning());
    QVERIFY(finished.wait(5000));
    QCOMPARE(result, 42);
    QCOMPARE(adopted, QThread::currentThread());
    QVERIFY(worker && worker != QThread::currentThread());
    QVERIFY(!job.isRunning());
}

void TestJob::cancelStopsAndSays() {
    Job job;
    QSignalSpy cancelled(&job, &Job::cancelled);
    QSignalSpy finished(&job, &Job::finished);
    Endless work;
    bool adopted = false;
    job.start(work, [&adopted](int) { adopted = true; });
    job.cancel();
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(!job.isRunning());
    job.waitForDone();
    QVERIFY(work.over());
    QCoreApplication::processEvents();
    QVERIFY(!adopted);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(cancelled.size(), 1); // told once
}

void TestJob::otherWorkSupersedes() {
    Job job;
    QSignalSpy cancelled(&job, &Job::cancelled);
    QSignalSpy finished(&job, &Job::finished);
    Endless first;
    QList<int> adopted;
    job.start(first, [&adopted](int) { adopted << 1; });
    job.start([](const Progress&) { return 2; }, [&adopted](int r) { adopted << r; });
    QVERIFY(finished.wait(5000));
    QVERIFY(first.over());
    QCOMPARE(adopted, QList<int>{2});
    QCOMPARE(cancelled.size(), 0); // superseded work is dropped without a word
}

void TestJob::destroyingStopsAndWaits() {
    Endless work;
    bool adopted = false;
    {
        Job job;
        job.start(work, [&adopted](int) { adopted = true; });
        QTRY_VERIFY(*work.began);
    }
    QVERIFY(*work.returned); // gone only once the work had returned
    QCoreApplication::processEvents();
    QVERIFY(!adopted);
}

void TestJob::progressParts_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("share");
    QTest::addColumn<int>("permille");
    QTest::newRow("whole") << 0.0 << 1.0 << 0.25 << 250;
    QTest::newRow("second half, started") << 0.5 << 1.0 << 0.0 << 500;
    QTest::newRow("second half, done") << 0.5 << 1.0 << 1.0 << 1000;
    QTest::newRow("a tenth, half") << 0.2 << 0.3 << 0.5 << 250;
    QTest::newRow("past the end clamped") << 0.0 << 0.5 << 3.0 << 500;
    QTest::newRow("below 0 clamped") << 0.4 << 0.6 << -1.0 << 400;
}

void TestJob::progressParts() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, share);
    QFETCH(int, permille);
    const Progress whole = Progress::watched();
    whole.part(from, to).report(share);
    QCOMPARE(whole.permille(), permille);
    // A part of a part: the same stretch, halved.
    whole.part(from, to).part(0, 0.5).report(1.0);
    QCOMPARE(whole.permille(), int(1000 * (from + (to - from) * 0.5)));
    // One stop for all the handles.
    whole.part(from, to).stop();
    QVERIFY(whole.stopped());
}

void TestJob::phaseAndTold() {
    QList<int> told;
    const Progress p = Progress::watched([&told](int permille) { told << permille; });
    p.part(0.5, 1).setPhase(QStringLiteral("Testing"));
    p.report(3, 4);
    p.report(0, 0);
    QCOMPARE(p.phase(), QStringLiteral("Testing"));
    QCOMPARE(told, (QList<int>{750, 0}));
    // Nobody watches a progress made by default: it never stops.
    const Progress none;
    none.stop();
    none.report(0.5);
    QVERIFY(!none.stopped());
    QCOMPARE(none.permille(), 0);
}

QTEST_GUILESS_MAIN(TestJob)
#include "tst_job.moc"
