// The game and its file without a window: a game saved is the game another
// session opens, and what it does afterwards lands in the file; each
// operation that cannot be done says why and leaves the game, and the file
// it has, as they were; writing that fails later drops the file and says so
// once; imported spins are one undo step, exported ones read back the same.

#include "storage/gamesession.h"
#include "storage/gamewriter.h"
#include "storage/spinlist.h"
#include "support/coregame.h"
#include "support/disklimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using vq::FileProblem;
using vq::Game;
using vq::GameSession;
using vq::test::kept;
using vq::test::playRandom;

Q_DECLARE_METATYPE(FileProblem::Kind)

namespace {

const QDateTime Began(QDate(2026, 12, 1), QTime(20, 15), QTimeZone::utc());

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The game as another session opens it from `path`.
QStringList opened(const QString& path) {
    Game g;
    GameSession s(g, QDateTime::currentDateTime());
    const FileProblem p = s.open(path);
    return p ? QStringList{u"refused: "_s + p.reason} : kept(g);
}

} // namespace

class TestGameSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void savedGameOpensElsewhere();
    void refusedLeavesAllAsItWas_data();
    void refusedLeavesAllAsItWas();
    void writingThatFailsDropsTheFile();
    void importedIsOneStepExportedReadsBack();
    void newGameLetsTheFileGo();
    void suffixes_data();
    void suffixes();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name = u"game.velquard"_s) const { return m_dir->filePath(name); }
};

void TestGameSession::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestGameSession::cleanup() {
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

// Saved, the game is in the file and the file is the game's: later spins
// land in it; opened elsewhere, it is the same game, begun when it began.
void TestGameSession::savedGameOpensElsewhere() {
    Game g;
    GameSession session(g, Began);
    playRandom(g, 1, 300);
    QVERIFY(session.hasUnsavedSpins());
    QVERIFY(!session.saveAs(path()));
    QVERIFY(session.hasFile());
    QVERIFY(!session.hasUnsavedSpins());
    QCOMPARE(session.fileName(), QFileInfo(path()).absoluteFilePath());
    playRandom(g, 2, 100);
    session.writer()->flush();
    QCOMPARE(opened(path()), kept(g));

    Game other;
    GameSession elsewhere(other, QDateTime::currentDateTime());
    QVERIFY(!session.saveAs(path(u"moved.velquard"_s))); // let go of the first file
    session.writer()->flush();
    QVERIFY(!elsewhere.open(path()));
    QCOMPARE(kept(other), opened(path(u"moved.velquard"_s)));
    QCOMPARE(elsewhere.began(), Began);
    QCOMPARE(elsewhere.fileName(), QFileInfo(path()).absoluteFilePath());
}

void TestGameSession::refusedLeavesAllAsItWas_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // written there first, unless null
    QTest::addColumn<FileProblem::Kind>("kind");
    QTest::addColumn<QString>("reason"); // how it starts
    using K = FileProblem::Kind;
    const QByteArray none;
    QTest::newRow("open a missing file")
        << u"open"_s << u"none.velquard"_s << none << K::Missing << u"the file does not exist"_s;
    QTest::newRow("open a text file") << u"open"_s << u"list.velquard"_s << QByteArray("17,5\n")
                                      << K::NotAGame << u"it is not a Velquard game"_s;
    QTest::newRow("save into a missing folder")
        << u"save"_s << u"no/such/game.velquard"_s << none << K::NotWritable
        << u"its folder cannot be written"_s;
    QTest::newRow("import a missing file")
        << u"import"_s << u"none.txt"_s << none << K::Unreadable << u"the file cannot be read"_s;
    QTest::newRow("import a bad value") << u"import"_s << u"list.txt"_s << QByteArray("17\n5 37\n")
                                        << K::BadList << u"line 2: “37” is not"_s;
    QTest::newRow("import nothing") << u"import"_s << u"list.txt"_s << QByteArray(" ,\n")
                                    << K::BadList << u"it holds no spins"_s;
    QTest::newRow("export into a missing folder")
        << u"export"_s << u"no/such/spins.csv"_s << none << K::WriteFailed << QString();
}

// The game keeps its spins and its file, which goes on taking its spins.
void TestGameSession::refusedLeavesAllAsItWas() {
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(FileProblem::Kind, kind);
    QFETCH(QString, reason);
    Game g;
    GameSession session(g, Began);
    playRandom(g, 3, 200);
    QVERIFY(!session.saveAs(path()));
    if (!content.isNull())
        writeFile(path(name), content);
    const QStringList before = kept(g);

    const QString target = path(name);
    const FileProblem p = operation == u"open"     ? session.open(target)
                          : operation == u"save"   ? session.saveAs(target)
                          : operation == u"import" ? session.importSpins(target)
                                                   : session.exportSpins(target);
    QCOMPARE(p.kind, kind);
    QVERIFY2(p.reason.startsWith(reason), qPrintable(p.reason));
    QVERIFY(!p.reason.isEmpty());
    QCOMPARE(kept(g), before);
    QCOMPARE(session.fileName(), QFileInfo(path()).absoluteFilePath());
    vq::test::spin(g, 17);
    session.writer()->flush();
    QCOMPARE(opened(path()), kept(g));
}

// A full disk: the session drops the file and tells once, naming it; the
// file keeps what it had, and the game goes on.
void TestGameSession::writingThatFailsDropsTheFile() {
    Game g;
    GameSession session(g, Began);
    playRandom(g, 4, 100);
    QVERIFY(!session.saveAs(path()));
    session.writer()->flush();
    const QStringList inFile = kept(g);
    QSignalSpy failed(&session, &GameSession::writingFailed);
    {
        vq::test::FileSizeLimit full(4096);
        for (int i = 0; i < 200; ++i)
            vq::test::spin(g, i % 37);
        session.writer()->flush();
        QCoreApplication::sendPostedEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed[0][0].toString(), QFileInfo(path()).absoluteFilePath());
    QVERIFY(!session.hasFile());
    QCOMPARE(session.writer(), nullptr);
    QCOMPARE(session.fileName(), QString());
    QVERIFY(session.hasUnsavedSpins());
    const QStringList file = opened(path());
    QCOMPARE(file.mid(0, 3), inFile.mid(0, 3)); // the controls and decision it had
    QVERIFY(file.size() <= kept(g).size());
    vq::test::spin(g, 5);
    QCOMPARE(g.lastNumber(), 5);
}

void TestGameSession::importedIsOneStepExportedReadsBack() {
    Game g;
    GameSession session(g, Began);
    vq::test::play(g, {3, 4});
    writeFile(path(u"list.txt"_s), "17, 0; 36\n\n5\n");
    QVERIFY(!session.importSpins(path(u"list.txt"_s)));
    QCOMPARE(g.spinCount(), std::size_t(6));
    QCOMPARE(g.lastNumber(), 5);
    QVERIFY(!session.exportSpins(path(u"spins.csv"_s)));
    QFile csv(path(u"spins.csv"_s));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const vq::SpinListReading back = vq::SpinList::read(csv.readAll());
    QVERIFY(back.problem.isEmpty());
    QCOMPARE(back.spins.size(), std::size_t(6));
    QCOMPARE(back.spins[2].number, 17);
    g.undo();
    QCOMPARE(g.spinCount(), std::size_t(2));
}

// A new game is empty and has no file; the file it had keeps every spin
// and nothing after, and is free for another program.
void TestGameSession::newGameLetsTheFileGo() {
    Game g;
    GameSession session(g, Began);
    playRandom(g, 3, 120);
    QVERIFY(!session.saveAs(path()));
    playRandom(g, 4, 30);
    const QStringList saved = kept(g);
    const QDateTime now = Began.addSecs(3600);
    session.newGame(now);
    QCOMPARE(g.spinCount(), std::size_t(0));
    QCOMPARE(kept(g), kept(Game()));
    QVERIFY(!session.hasFile());
    QVERIFY(!session.hasUnsavedSpins());
    QCOMPARE(session.fileName(), QString());
    QCOMPARE(session.began(), now);
    playRandom(g, 5, 10);
    QVERIFY(session.hasUnsavedSpins());
    QCOMPARE(opened(path()), saved);
}

void TestGameSession::suffixes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("list");
    QTest::newRow("bare") << u"/t/game"_s << u"/t/game.velquard"_s << u"/t/game.csv"_s;
    QTest::newRow("its own") << u"/t/g.velquard"_s << u"/t/g.velquard"_s << u"/t/g.velquard.csv"_s;
    QTest::newRow("a list's own") << u"/t/r.csv"_s << u"/t/r.csv.velquard"_s << u"/t/r.csv"_s;
    QTest::newRow("a text list") << u"/t/r.txt"_s << u"/t/r.txt.velquard"_s << u"/t/r.txt"_s;
    QTest::newRow("in capitals") << u"/t/G.VELQUARD"_s << u"/t/G.VELQUARD"_s << u"/t/G.VELQUARD.csv"_s;
    // A dot in the name is no suffix.
    QTest::newRow("a date in the name")
        << u"/t/game 13.12"_s << u"/t/game 13.12.velquard"_s << u"/t/game 13.12.csv"_s;
    QTest::newRow("a dotted folder") << u"/t/v1.2/game"_s << u"/t/v1.2/game.velquard"_s
                                     << u"/t/v1.2/game.csv"_s;
    QTest::newRow("ending in a dot") << u"/t/game."_s << u"/t/game.velquard"_s << u"/t/game.csv"_s;
}

void TestGameSession::suffixes() {
    QFETCH(QString, name);
    QFETCH(QString, game);
    QFETCH(QString, list);
    QCOMPARE(GameSession::withGameSuffix(name), game);
    QCOMPARE(GameSession::withListSuffix(name), list);
}

QTEST_GUILESS_MAIN(TestGameSession)
#include "tst_gamesession.moc"
