// The program's command line: a game file to open, --help and --version
// printed with exit code 0 (without a display too), an option the program
// does not know, or two files, an error with exit code 2.

#include "shell/commandline.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;
using Action = vq::CommandLine::Action;

// Registering Action as a metatype lets it serve as a QTest column type and be read back by QFETCH
// in read().
Q_DECLARE_METATYPE(vq::CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void program_data();
    void program();
};

// Each row lists the arguments after the program's name, the action expected, the file kept, and a
// piece of the printed text; rows with no file or no text leave those columns as null strings.
void TestCommandLine::read_data() {
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("says"); // part of the text printed
    QTest::newRow("nothing") << QStringList{} << Action::Run << QString() << QString();
    QTest::newRow("a game") << QStringList{u"game 13.12.velquard"_s} << Action::Run
                            << u"game 13.12.velquard"_s << QString();
    QTest::newRow("--help") << QStringList{u"--help"_s} << Action::Help << QString()
                            << u"Usage: velquard [options] [file]"_s;
    // Help wins even after a file is named, so no file is kept, and the help text lists --version
    // among the options.
    QTest::newRow("-h after a file")
        << QStringList{u"g.velquard"_s, u"-h"_s} << Action::Help << QString() << u"--version"_s;
    QTest::newRow("--version") << QStringList{u"--version"_s} << Action::Version << QString()
                               << u"Velquard 2.40"_s;
    QTest::newRow("-v") << QStringList{u"-v"_s} << Action::Version << QString()
                        << u"Velquard 2.40"_s;
    QTest::newRow("an unknown option") << QStringList{u"--bogus"_s} << Action::Error << QString()
                                       << u"velquard: Unknown option 'bogus'."_s;
    // One word after one dash is one option, as Qt's own are written.
    QTest::newRow("a Qt option left in") << QStringList{u"-stylesheet"_s} << Action::Error
                                         << QString() << u"Unknown option 'stylesheet'"_s;
    // A second file makes the line an error rather than letting the later file replace the earlier
    // one.
    QTest::newRow("two files") << QStringList{u"a.velquard"_s, u"b.velquard"_s} << Action::Error
                               << QString() << u"only one game can be opened"_s;
    // The "--" ends the options, so the next word is taken as the file even though it starts with
    // a dash.
    QTest::newRow("a file named like an option") << QStringList{u"--"_s, u"-game.velquard"_s}
                                                 << Action::Run << u"-game.velquard"_s << QString();
}

void TestCommandLine::read() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, file);
    QFETCH(QString, says);
    const vq::CommandLine line =
        vq::readCommandLine(QStringList{u"/usr/bin/velquard"_s} + arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.file, file);
    QVERIFY2(line.text.contains(says), qPrintable(line.text));
    // Only errors exit with 2; Run, Help and Version all give 0.
    QCOMPARE(line.exitCode(), action == Action::Error ? 2 : 0);
    if (action == Action::Error)
        QVERIFY(line.text.contains(u"Try 'velquard --help'"_s));
}

// These rows run the built program, so Qt's own handling of its options and of the platform comes
// before the program's reading of the line.
void TestCommandLine::program_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display"); // else no display at all
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--help") << QStringList{u"--help"_s} << true << 0 << u"Usage: velquard"_s
                            << QString();
    // With no display, help must still print and exit 0.
    QTest::newRow("--help without a display")
        << QStringList{u"--help"_s} << false << 0 << u"--version"_s << QString();
    QTest::newRow("--version without a display")
        << QStringList{u"--version"_s} << false << 0 << u"Velquard 2.40\n"_s << QString();
    QTest::newRow("an unknown option")
        << QStringList{u"--bogus"_s} << true << 2 << QString() << u"Unknown option 'bogus'"_s;
    // Qt takes "-style fusion" for itself, so the program sees only --bogus and names that alone.
    QTest::newRow("a Qt option is Qt's") << QStringList{u"-style"_s, u"fusion"_s, u"--bogus"_s}
                                         << true << 2 << QString() << u"Unknown option 'bogus'"_s;
}

// The real program, started as a player or a script starts it.
void TestCommandLine::program() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display, while xcb with DISPLAY and WAYLAND_DISPLAY removed
    // has none to reach.
    env.insert(u"QT_QPA_PLATFORM"_s, display ? u"offscreen"_s : u"xcb"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELQUARD_EXE), arguments);
    // This waits at most 20 seconds.
    QVERIFY(program.waitForFinished(20000));
    // NormalExit means the process ended on its own rather than crashing, so the exit code
    // compared next is meaningful.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitCode(), exitCode);
    if (!out.isEmpty())
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
    if (!err.isEmpty())
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    // An error writes only to standard error, leaving standard output empty.
    if (exitCode == 2)
        QVERIFY(stdOut.isEmpty());
}

// A GUI-less main is enough because read() calls a plain function and program() drives a separate
// process.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
