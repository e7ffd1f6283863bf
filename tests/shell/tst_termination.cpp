// The program asked to end by the system (SIGTERM, SIGHUP, SIGINT) ends as
// if its window were closed: normally, with its game file at rest (no
// write-ahead log left beside it), whole, and let go; also while it reads
// a long game it was given.

#include "storage/gamefile.h"
#include "storage/gamefilelock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace Qt::StringLiterals;

class TestTermination : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endsAsIfClosed_data();
    void endsAsIfClosed();
    void endsWhileReading();

private:
    // The program on the offscreen platform, with data and settings folders
    // of the test's own.
    void start(QProcess& program, const QString& game, const QTemporaryDir& dir) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"XDG_DATA_HOME"_s, dir.filePath(u"data"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, dir.filePath(u"config"_s));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(VELQUARD_EXE), {game});
    }
};

void TestTermination::endsAsIfClosed_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

void TestTermination::endsAsIfClosed() {
    QFETCH(int, signal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"game.velquard"_s);
    vq::GameHeader header;
    std::vector<vq::RecordedSpin> spins(3);
    spins[1].number = 17;
    QVERIFY(!vq::GameFile::create(path, header, spins));

    QProcess program;
    start(program, path, dir);
    QVERIFY(program.waitForStarted());
    // The game is open, and written, once the program holds its file.
    const QString lock = vq::GameFileLock::lockFileName(path);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path + u"-wal"_s) && QFile::exists(lock), 20000);

    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QFile::exists(lock));
    QVERIFY(!QFile::exists(path + u"-wal"_s));
    vq::Game game;
    QVERIFY(!vq::GameFile::read(path, game, header));
    QCOMPARE(game.spinCount(), spins.size());
}

// A long game given at start is read on a thread of its own, which stops
// when the program is asked to end: it ends at once, the file untouched.
void TestTermination::endsWhileReading() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"long.velquard"_s);
    vq::GameHeader header;
    std::vector<vq::RecordedSpin> spins(2'000'000);
    for (std::size_t i = 0; i < spins.size(); ++i)
        spins[i].number = int(i % 37);
    QVERIFY(!vq::GameFile::create(path, header, spins));

    QProcess program;
    start(program, path, dir);
    QVERIFY(program.waitForStarted());
    // Reading has begun once the program holds the file's lock.
    const QString lock = vq::GameFileLock::lockFileName(path);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lock), 20000);
    QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QFile::exists(lock));
    vq::Game game;
    QVERIFY(!vq::GameFile::read(path, game, header));
    QCOMPARE(game.spinCount(), spins.size());
}

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
