// A game file survives its program being killed at any moment: a program
// recording random spins through the real writer (gamewriter_child) is
// killed with SIGKILL, 50 times, at moments from its start to well past a
// second of spins. Each time the file must open and hold a prefix of the
// spins the program reported, with at least every spin reported more than
// one second before the kill; and a game can go on in it. While it runs,
// the file is its own: no other program may take it; once it is killed,
// its lock is taken over. The same for a game without a file, kept in the
// recovery folder (25 kills): the next program finds it there and takes it
// back, without every spin but those of about the last second.

#include "storage/gamefile.h"
#include "storage/gamefilelock.h"
#include "storage/gamesession.h"
#include "storage/gamewriter.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <chrono>
#include <random>

using namespace Qt::StringLiterals;

namespace {

struct Reported {
    int number = 0;
    double balance = 0;
    int result = 0;
    qint64 ns = 0; // steady clock, shared by both processes
};

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

class TestKilled : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedAtAnyMoment_data();
    void killedAtAnyMoment();
};

void TestKilled::killedAtAnyMoment_data() {
    QTest::addColumn<bool>("unsaved"); // a game without a file, kept for recovery
    QTest::addColumn<int>("runs");
    QTest::newRow("a game file") << false << 50;
    QTest::newRow("an unsaved game") << true << 25;
}

void TestKilled::killedAtAnyMoment() {
    QFETCH(bool, unsaved);
    QFETCH(int, runs);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::mt19937 rng(QRandomGenerator::global()->generate());
    int checkedPastOneSecond = 0;
    qsizetype spinsChecked = 0;
    for (int run = 0; run < runs; ++run) {
        // Most runs die early (the first save, the first commits), some after
        // more than a second of spins.
        const int afterMs = run % 5 == 4 ? 1100 + int(rng() % 400) : int(rng() % 500);
        const QString folder = dir.filePath(u"recovery-%1"_s.arg(run));
        QString path = dir.filePath(u"game-%1.velquard"_s.arg(run));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(VELQUARD_KILL_CHILD),
                    unsaved ? QStringList{u"--recovery"_s, folder, QString::number(rng())}
                            : QStringList{path, QString::number(rng())});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < afterMs) {
            child.waitForReadyRead(int(std::max<qint64>(1, afterMs - clock.elapsed())));
            out += child.readAllStandardOutput();
        }
        if (unsaved) // its copy is its own: not offered to another program
            QVERIFY(vq::GameSession::findRecoverables(folder).empty());
        else if (out.contains('\n')) { // its first spin is out: it holds the file
            vq::FileProblem held;
            QVERIFY(!vq::GameFileLock::take(path, held));
            QCOMPARE(held.kind, vq::FileProblem::Kind::InUse);
            QVERIFY2(held.reason.contains(u"process %1"_s.arg(child.processId())),
                     qPrintable(held.reason));
        }
        const qint64 killedAt = nowNs();
        QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
        QVERIFY(child.waitForFinished());
        out += child.readAllStandardOutput();

        std::vector<Reported> reported;
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() != 5)
                continue; // the last line, cut by the kill
            QCOMPARE(f[0].toLongLong(), qint64(reported.size() + 1));
            reported.push_back({f[1].toInt(), f[2].toDouble(), f[3].toInt(), f[4].toLongLong()});
        }
        if (reported.empty())
            continue; // killed before its first spin: the file may not even be there
        std::size_t due = 0;
        while (due < reported.size() && reported[due].ns < killedAt - 1'000'000'000)
            ++due;
        if (unsaved) {
            const auto found = vq::GameSession::findRecoverables(folder);
            if (found.empty()) { // killed before its copy began: all its spins were that young
                QVERIFY2(due == 0, qPrintable(u"run %1: no copy of %2 spins"_s.arg(run).arg(due)));
                continue;
            }
            QCOMPARE(found.size(), std::size_t(1));
            QVERIFY2(found.front().damage.isEmpty(), qPrintable(found.front().damage));
            path = found.front().path;
        }
        vq::Game game;
        vq::GameHeader header;
        const vq::FileProblem p = vq::GameFile::read(path, game, header);
        QVERIFY2(!p, qPrintable(u"run %1: %2"_s.arg(run).arg(p.reason)));
        QVERIFY2(game.spinCount() <= reported.size(), qPrintable(u"run %1"_s.arg(run)));
        std::size_t k = 0;
        game.forEachSpin(0, [&](const vq::RecordedSpin& s) {
            const Reported& r = reported[k++];
            if (s.number != r.number || s.balance != r.balance || int(s.result) != r.result)
                QFAIL(qPrintable(u"run %1: spin %2 is not the one reported"_s.arg(run).arg(k)));
        });
        QVERIFY2(game.spinCount() >= due,
                 qPrintable(u"run %1: %2 spins in the file, %3 reported more than a second "
                            "before the kill"_s.arg(run)
                                .arg(game.spinCount())
                                .arg(due)));
        checkedPastOneSecond += due > 0;
        spinsChecked += qsizetype(game.spinCount());
        if (unsaved) { // and it comes back, as through "Recover unsaved game"
            vq::Game back;
            vq::GameSession next(back, QDateTime::currentDateTime());
            QVERIFY(!next.adoptRecovered(vq::GameSession::readRecovered(path, {})));
            QCOMPARE(back.spinCount(), game.spinCount());
            continue;
        }
        // And the game goes on in it, as after "Open game…": the lock the
        // killed program left is taken over.
        {
            vq::FileProblem held;
            const auto lock = vq::GameFileLock::take(path, held);
            QVERIFY2(lock && !held, qPrintable(held.reason));
            auto writer = vq::GameWriter::resume(game, path);
            game.importSpins({{.number = 7, .balance = 1, .result = {}}});
            writer->flush();
            QVERIFY2(!writer->problem(), qPrintable(writer->problem().reason));
        }
        vq::Game again;
        QVERIFY(!vq::GameFile::read(path, again, header));
        QCOMPARE(again.spinCount(), game.spinCount());
    }
    qInfo("%d runs had spins older than a second at the kill; %lld spins checked",
          checkedPastOneSecond, static_cast<long long>(spinsChecked));
    QVERIFY(checkedPastOneSecond > 0);
}

QTEST_GUILESS_MAIN(TestKilled)
#include "tst_killed.moc"
