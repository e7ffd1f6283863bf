// The game and its file without a window: a game saved is the game another
// session opens, and what it does afterwards lands in the file; each
// operation that cannot be done says why (the true reason) and leaves the
// game, and the file it has, as they were; writing that fails later drops
// the file and says so once; imported spins are one undo step, exported
// ones read back the same. A link to a game file is that file; nothing
// writes over a file a game is kept in; saves cut off leave nothing for
// long; a lock of another computer can be taken over once it is old; a
// game without a file is kept in the recovery folder and comes back. The
// game's details go into its file and its recovery copy and come back with
// it; undo leaves them alone; a new game has none; a file of format 1
// opened is of format 3 once the session writes it. A double-zero game
// keeps its wheel and its 00s through its file, its recovery copy and its
// exported list; a game's wheel changes only while it has no spin.

#include "storage/filenames.h"
#include "storage/gamefilelock.h"
#include "storage/gamesession.h"
#include "storage/gamewriter.h"
#include "storage/spinlist.h"
#include "support/coregame.h"
#include "support/craftedfile.h"
#include "support/disklimits.h"
#include "support/formatone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <sys/stat.h>

#include <algorithm>
#include <future>

using namespace Qt::StringLiterals;
using vq::FileProblem;
using vq::Game;
using vq::GameDetails;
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

// The details as another session opens them from `path`.
GameDetails openedDetails(const QString& path) {
    Game g;
    GameSession s(g, QDateTime::currentDateTime());
    return s.open(path) ? GameDetails{u"refused"_s, {}, {}, {}} : s.details();
}

const GameDetails Details{u"Casino Barrière"_s, u"Table 4"_s, u"Wheel 7"_s,
                          u"By the bar.\nNew croupier at ten."_s};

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
    void linkAndTargetAreOneFile();
    void nothingWritesOverAGameFile_data();
    void nothingWritesOverAGameFile();
    void leftOversOfCutSavesGo();
    void trueReasons_data();
    void trueReasons();
    void longestName_data();
    void longestName();
    void importReachesTheFileUnasked_data();
    void importReachesTheFileUnasked();
    void listsReadOnlyFromFiles();
    void listReadingTellsAndStops();
    void lockOfAnotherComputer_data();
    void lockOfAnotherComputer();
    void unsavedGameKept();
    void everyUnsavedGameKept();
    void recoveryFolderHoldsOnlyCopies_data();
    void recoveryFolderHoldsOnlyCopies();
    void damagedCopyListedOnce_data();
    void damagedCopyListedOnce();
    void copyStaysUntilTheSaveHoldsTheGame();
    void recoveredCopyStaysWhenNoneCanBeMade();
    void noCopySaidOnce_data();
    void noCopySaidOnce();
    void detailsGoWithTheGame();
    void formatOneOpenedBecomesFormatThree();
    void doubleZeroThroughEveryFile();
    void wheelSetOnlyWhileEmpty();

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
        << u"import"_s << u"none.txt"_s << none << K::Missing << u"the file does not exist"_s;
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
    // The file is let go: another program may take it.
    QVERIFY(!QFile::exists(vq::GameFileLock::lockFileName(path())));
    {
        QLockFile other(vq::GameFileLock::lockFileName(path()));
        QVERIFY(other.tryLock(0));
    }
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

// Saved through a link, the game is in the link's target and the link stays
// a link; the link and the target have one lock, so a program holding one
// keeps another from opening the other.
void TestGameSession::linkAndTargetAreOneFile() {
    QVERIFY(QDir(m_dir->path()).mkdir(u"real"_s));
    const QString target = path(u"real/game.velquard"_s);
    QVERIFY(QFile::link(target, path(u"link.velquard"_s))); // dangling: no file yet
    Game g;
    GameSession session(g, Began);
    playRandom(g, 5, 100);
    QVERIFY(!session.saveAs(path(u"link.velquard"_s)));
    session.writer()->flush();
    QVERIFY(QFileInfo(path(u"link.velquard"_s)).isSymLink());
    QCOMPARE(session.fileName(), QFileInfo(target).canonicalFilePath());
    QCOMPARE(opened(target), kept(g));
    QCOMPARE(vq::GameFileLock::lockFileName(path(u"link.velquard"_s)),
             vq::GameFileLock::lockFileName(target));

    // Saved again onto the link, as onto any file this game has.
    QVERIFY(!session.saveAs(path(u"link.velquard"_s)));
    session.writer()->flush();
    QVERIFY(QFileInfo(path(u"link.velquard"_s)).isSymLink());

    QVERIFY(!session.saveAs(path(u"other.velquard"_s)));     // lets the game file go
    QLockFile other(vq::GameFileLock::lockFileName(target)); // another program's
    QVERIFY(other.tryLock(0));
    Game second;
    GameSession elsewhere(second, Began);
    QCOMPARE(elsewhere.open(path(u"link.velquard"_s)).kind, FileProblem::Kind::InUse);
    QCOMPARE(elsewhere.saveAs(path(u"link.velquard"_s)).kind, FileProblem::Kind::InUse);
}

void TestGameSession::nothingWritesOverAGameFile_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("another"); // the file is another program's game
    QTest::addColumn<QString>("reason");
    QTest::newRow("export onto the game's file")
        << u"game.velquard"_s << false << u"it is the file this game is kept in"_s;
    QTest::newRow("export onto a link to it")
        << u"link.velquard"_s << false << u"it is the file this game is kept in"_s;
    QTest::newRow("export onto another program's game")
        << u"theirs.velquard"_s << true << u"it is open in another Velquard"_s;
}

// Refused, naming the reason; the game file stays whole and goes on
// taking the game's spins.
void TestGameSession::nothingWritesOverAGameFile() {
    QFETCH(QString, target);
    QFETCH(bool, another);
    QFETCH(QString, reason);
    Game g;
    GameSession session(g, Began);
    playRandom(g, 6, 200);
    QVERIFY(!session.saveAs(path()));
    QVERIFY(QFile::link(path(), path(u"link.velquard"_s)));
    QLockFile theirs(vq::GameFileLock::lockFileName(path(u"theirs.velquard"_s)));
    if (another) {
        writeFile(path(u"theirs.velquard"_s), "their game");
        QVERIFY(theirs.tryLock(0));
    }
    const FileProblem p = session.exportSpins(path(target));
    QCOMPARE(p.kind, FileProblem::Kind::InUse);
    QVERIFY2(p.reason.startsWith(reason), qPrintable(p.reason));
    vq::test::spin(g, 30);
    session.writer()->flush();
    QCOMPARE(opened(path()), kept(g));
    if (another) {
        QFile f(path(u"theirs.velquard"_s));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("their game"));
    }
}

// What a save cut off left (its part file and journal) goes at the next
// save into the folder, unless a living program still writes it or it is
// younger than a minute (a save may not have locked it yet); files that
// only look alike stay.
void TestGameSession::leftOversOfCutSavesGo() {
    Game g;
    GameSession session(g, Began);
    playRandom(g, 7, 50);
    QVERIFY(!session.saveAs(path(u"first.velquard"_s)));
    session.writer()->flush();
    const QByteArray game = [this] {
        QFile f(path(u"first.velquard"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    writeFile(path(u"game.velquard.Ab3dE9"_s), game.first(game.size() / 2));
    writeFile(path(u"game.velquard.Ab3dE9-journal"_s), "journal");
    writeFile(path(u"game.velquard.Zz9Zz9"_s), {}); // cut off before anything was written
    writeFile(path(u"busy.velquard.Qw3rty"_s), game);
    QLockFile living(vq::GameFileLock::lockFileName(path(u"busy.velquard.Qw3rty"_s)));
    QVERIFY(living.tryLock(0));
    writeFile(path(u"notes.velquard.abcdef"_s), "a note of the player's");
    writeFile(path(u"young.velquard.Yo1234"_s), game); // a save may still be writing it
    const auto lieAMinute = [this](const QString& name) {
        QFile f(path(name));
        return f.open(QIODevice::ReadWrite) &&
               f.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                             QFileDevice::FileModificationTime);
    };
    for (const QString& name : {u"game.velquard.Ab3dE9"_s, u"game.velquard.Zz9Zz9"_s,
                                u"busy.velquard.Qw3rty"_s, u"notes.velquard.abcdef"_s})
        QVERIFY(lieAMinute(name));

    QVERIFY(!session.saveAs(path(u"second.velquard"_s)));
    QVERIFY(!QFile::exists(path(u"game.velquard.Ab3dE9"_s)));
    QVERIFY(!QFile::exists(path(u"game.velquard.Ab3dE9-journal"_s)));
    QVERIFY(!QFile::exists(path(u"game.velquard.Zz9Zz9"_s)));
    QVERIFY(QFile::exists(path(u"busy.velquard.Qw3rty"_s)));
    QVERIFY(QFile::exists(path(u"notes.velquard.abcdef"_s)));
    QVERIFY(QFile::exists(path(u"young.velquard.Yo1234"_s)));
    session.writer()->flush();
    QCOMPARE(opened(path(u"second.velquard"_s)), kept(g));
}

void TestGameSession::trueReasons_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("reason"); // how it starts
    QTest::newRow("saving under a name too long") << u"long"_s << u"its name is too long"_s;
    QTest::newRow("opening a loop of links") << u"loop"_s << u"it is a loop of symbolic links"_s;
    QTest::newRow("saving onto a loop of links")
        << u"loop save"_s << u"it is a loop of symbolic links"_s;
    QTest::newRow("opening what a cut off save left")
        << u"left over"_s << u"it was left unfinished by a save that was cut off"_s;
}

void TestGameSession::trueReasons() {
    QFETCH(QString, operation);
    QFETCH(QString, reason);
    Game g;
    GameSession session(g, Began);
    vq::test::play(g, {1, 2, 3});
    FileProblem p;
    if (operation == u"long") {
        p = session.saveAs(path(QString(250, u'g') + u".velquard"_s));
    } else if (operation.startsWith(u"loop")) {
        QVERIFY(QFile::link(path(u"a.velquard"_s), path(u"b.velquard"_s)));
        QVERIFY(QFile::link(path(u"b.velquard"_s), path(u"a.velquard"_s)));
        p = operation == u"loop" ? session.open(path(u"a.velquard"_s))
                                 : session.saveAs(path(u"a.velquard"_s));
    } else {
        // A database in the middle of being written, as a killed save leaves it.
        const QString part = path(u"game.velquard.Xy12Ab"_s);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"part"_s);
            db.setDatabaseName(path(u"writing.db"_s));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(u"CREATE TABLE spin (turn INTEGER PRIMARY KEY, number INTEGER)"_s));
            QVERIFY(q.exec(u"INSERT INTO spin VALUES (1, 5)"_s));
            QVERIFY(q.exec(u"BEGIN"_s));
            QVERIFY(q.exec(u"PRAGMA cache_size = 1"_s));
            for (int i = 2; i < 3000; ++i)
                QVERIFY(q.exec(u"INSERT INTO spin VALUES (%1, 5)"_s.arg(i)));
            QVERIFY(QFile::copy(path(u"writing.db"_s), part));
            QVERIFY(QFile::copy(path(u"writing.db-journal"_s), part + u"-journal"_s));
            q.exec(u"ROLLBACK"_s);
        }
        QSqlDatabase::removeDatabase(u"part"_s);
        p = session.open(path(u"game.velquard.Xy12Ab"_s));
    }
    QVERIFY2(p.reason.startsWith(reason), qPrintable(p.reason));
    QCOMPARE(g.spinCount(), std::size_t(3));
    QVERIFY(!session.hasFile());
}

// A game file's name may take all the bytes it leaves for the files kept
// beside it, and no more.
void TestGameSession::longestName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    const QString suffix = u".velquard"_s; // 9 bytes
    QTest::newRow("240 bytes") << QString(231, u'g') + suffix << true;
    QTest::newRow("241 bytes") << QString(232, u'g') + suffix << false;
    QTest::newRow("240 bytes, two a letter") << QString(115, u'é') + u"g"_s + suffix << true;
    QTest::newRow("242 bytes, two a letter") << QString(116, u'é') + suffix + u"g"_s << false;
}

void TestGameSession::longestName() {
    QFETCH(QString, name);
    QFETCH(bool, taken);
    Game g;
    GameSession session(g, Began);
    vq::test::play(g, {1, 2, 3});
    const FileProblem p = session.saveAs(path(name));
    if (taken) {
        QVERIFY2(!p, qPrintable(p.reason));
        session.writer()->flush();
        QCOMPARE(opened(path(name)), kept(g));
    } else {
        QVERIFY2(p.reason.startsWith(u"its name is too long (a game file's name can have at most "
                                     "240 bytes"_s),
                 qPrintable(p.reason));
        QVERIFY(!QFile::exists(path(name)));
    }
}

// A long import goes into the file piece after piece with nothing but the
// event loop running: no spin or flush has to come for the rest. The same
// for the recovery copy of a game without a file.
void TestGameSession::importReachesTheFileUnasked_data() {
    QTest::addColumn<bool>("copy");
    QTest::newRow("a game file") << false;
    QTest::newRow("a recovery copy") << true;
}

void TestGameSession::importReachesTheFileUnasked() {
    QFETCH(bool, copy);
    Game g;
    GameSession session(g, Began);
    vq::test::play(g, {4, 5});
    if (copy) {
        session.setRecoveryFolder(path(u"recovery"_s));
        QCoreApplication::processEvents(); // the copy starts after a spin
        QVERIFY(session.recoveryWriter());
    } else {
        QVERIFY(!session.saveAs(path()));
    }
    vq::GameWriter* writer = copy ? session.recoveryWriter() : session.writer();
    writer->flush();
    const QString file = writer->path();
    std::vector<vq::RecordedSpin> spins(120'000);
    for (std::size_t i = 0; i < spins.size(); ++i)
        spins[i].number = int(i % 37);
    g.importSpins(spins);
    const auto inFile = [&file] {
        vq::GameHeader header;
        qint64 count = -1;
        vq::GameFile::readSummary(file, header, count);
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(inFile(), qint64(120'002), 30'000);
}

// A pipe named as a list is refused at once: reading it would wait for a
// writer for ever (the test opens one for it if it does, and fails).
void TestGameSession::listsReadOnlyFromFiles() {
    const QString pipe = path(u"spins.csv"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto reading = std::async(std::launch::async, [&pipe] { return GameSession::readList(pipe); });
    if (reading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        QFile writer(pipe);
        (void)writer.open(QIODevice::WriteOnly); // lets the reading end
        writer.close();
        reading.wait();
        QFAIL("reading a pipe waited for a writer");
    }
    const GameSession::ReadList list = reading.get();
    QCOMPARE(list.problem.kind, FileProblem::Kind::NotAGame);
    QCOMPARE(list.problem.reason, u"it is not a file"_s);
    QVERIFY(list.spins.empty());
}

// A list being read tells how far it got, and once stopped ends with
// nothing read.
void TestGameSession::listReadingTellsAndStops() {
    QByteArray text;
    for (int i = 0; i < 600'000; ++i)
        text += QByteArray::number(i % 37) + '\n';
    writeFile(path(u"spins.txt"_s), text);
    QList<int> told;
    const vq::Progress watched = vq::Progress::watched([&told](int permille) { told << permille; });
    const GameSession::ReadList whole = GameSession::readList(path(u"spins.txt"_s), {}, watched);
    QVERIFY(!whole.problem);
    QCOMPARE(whole.spins.size(), std::size_t(600'000));
    QVERIFY(std::any_of(told.begin(), told.end(), [](int p) { return p > 0 && p < 1000; }));
    QVERIFY(std::is_sorted(told.begin(), told.end()));

    // Stopped halfway through the text.
    vq::Progress stopping;
    stopping = vq::Progress::watched([&stopping](int permille) {
        if (permille >= 500)
            stopping.stop();
    });
    const GameSession::ReadList stopped = GameSession::readList(path(u"spins.txt"_s), {}, stopping);
    QCOMPARE(stopped.problem.kind, FileProblem::Kind::Cancelled);
    QVERIFY(stopped.spins.empty());
}

void TestGameSession::lockOfAnotherComputer_data() {
    QTest::addColumn<int>("hoursOld");
    QTest::addColumn<bool>("canTakeOver");
    QTest::newRow("an hour old") << 1 << false;
    QTest::newRow("two days old") << 48 << true;
}

// The message names the computer, the process and the lock file; an old
// lock may be taken over, after which the game opens.
void TestGameSession::lockOfAnotherComputer() {
    QFETCH(int, hoursOld);
    QFETCH(bool, canTakeOver);
    {
        Game saved;
        GameSession s(saved, Began);
        vq::test::play(saved, {4, 5});
        QVERIFY(!s.saveAs(path()));
    }
    const QString lock = vq::GameFileLock::lockFileName(path());
    writeFile(lock, "4242\nvelquard\nthe-other-computer\n");
    QFile f(lock);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursOld),
                          QFileDevice::FileModificationTime));
    f.close();

    Game g;
    GameSession session(g, Began);
    FileProblem p = session.open(path());
    QCOMPARE(p.kind, FileProblem::Kind::InUse);
    QCOMPARE(p.canTakeOver, canTakeOver);
    for (const QString& part : {u"process 4242"_s, u"“the-other-computer”"_s, lock})
        QVERIFY2(p.reason.contains(part), qPrintable(p.reason));
    QCOMPARE(g.spinCount(), std::size_t(0));
    QVERIFY(!session.open(path(), true));
    QCOMPARE(g.spinCount(), std::size_t(2));
}

// From its first spin a game without a file is kept in the recovery
// folder, by a copy the program holds; once that program is gone, the next
// finds it and takes it back, every spin, still without a file of its own.
// Saving it as a file ends the copy.
void TestGameSession::unsavedGameKept() {
    const QString folder = path(u"recovery"_s);
    QStringList played;
    {
        Game g;
        GameSession first(g, Began);
        first.setRecoveryFolder(folder);
        QCoreApplication::processEvents();
        QVERIFY(first.recoveryFileName().isEmpty()); // nothing before a spin
        vq::test::spin(g, 17);
        QCoreApplication::processEvents();
        QVERIFY(first.recoveryWriter());
        first.setDetails(Details);
        first.recoveryWriter()->flush();
        QVERIFY(QFile::exists(first.recoveryFileName()));
        playRandom(g, 8, 300);
        played = kept(g);
        // Not offered to the program that keeps it.
        QVERIFY(GameSession::findRecoverables(folder, first.recoveryFileName()).empty());
    }
    const auto found = GameSession::findRecoverables(folder);
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(found[0].spins, qint64(played.size() - 3));
    QCOMPARE(found[0].damage, QString());

    Game g;
    GameSession next(g, QDateTime::currentDateTime());
    next.setRecoveryFolder(folder);
    QVERIFY(!next.adoptRecovered(GameSession::readRecovered(found[0].path, {})));
    QCOMPARE(kept(g), played);
    QCOMPARE(next.began(), Began);
    QCOMPARE(next.details(), Details);
    QVERIFY(!next.hasFile());
    // The copy goes on as this program's: no moment without one.
    QCOMPARE(next.recoveryFileName(), found[0].path);
    vq::test::spin(g, 4);
    played = kept(g);
    next.recoveryWriter()->flush();
    {
        Game copy;
        vq::GameHeader header;
        QVERIFY(!vq::GameFile::read(next.recoveryFileName(), copy, header));
        QCOMPARE(kept(copy), played);
        QCOMPARE(header.details, Details); // kept on, details and all
    }
    QCOMPARE(QDir(folder).entryList({u"*.velquard"_s}, QDir::Files).size(), 1);

    QVERIFY(!next.saveAs(path()));
    QTRY_COMPARE(next.recoveryFileName(), QString());
    QCOMPARE(QDir(folder).entryList({u"*.velquard"_s}, QDir::Files).size(), 0);
    QCOMPARE(opened(path()), played);
}

// Every copy that holds spins stays, whatever newer ones come, until the
// player recovers it or discards it; they are offered newest first. A game
// with no spin is none.
void TestGameSession::everyUnsavedGameKept() {
    const QString folder = path(u"recovery"_s);
    QList<QStringList> games;
    for (int round = 0; round < 3; ++round) {
        Game g;
        GameSession s(g, Began);
        s.setRecoveryFolder(folder);
        vq::test::play(g, QList<int>(20 - 9 * round, round));
        if (round == 2)
            while (g.spinCount() > 0) // all taken back: nothing left to keep
                g.undo();
        QCoreApplication::processEvents();
        if (s.recoveryWriter())
            s.recoveryWriter()->flush();
        games.prepend(kept(g));
        QTest::qWait(20); // copies of distinct times
    }
    for (int look = 0; look < 2; ++look) { // looking removes none of them
        const auto found = GameSession::findRecoverables(folder);
        QCOMPARE(found.size(), std::size_t(2));
        QCOMPARE(found[0].spins, qint64(11)); // the newest first
        QCOMPARE(found[1].spins, qint64(20));
        QVERIFY(found[0].written >= found[1].written);
    }
    QCOMPARE(QDir(folder).entryList({u"*.velquard"_s}, QDir::Files).size(), 2);

    // The older one recovered, the newer discarded: both go, each as the
    // player says.
    auto found = GameSession::findRecoverables(folder);
    Game g;
    GameSession s(g, Began);
    s.setRecoveryFolder(folder);
    QVERIFY(!s.adoptRecovered(GameSession::readRecovered(found[1].path, {})));
    QCOMPARE(kept(g), games[2]);
    QCOMPARE(GameSession::findRecoverables(folder, s.recoveryFileName()).size(), std::size_t(1));
    QVERIFY(!GameSession::discardRecovered(found[0].path));
    QVERIFY(GameSession::findRecoverables(folder, s.recoveryFileName()).empty());
    QVERIFY(QFile::exists(s.recoveryFileName()));
}

// The recovery folder is Velquard's own: a link there (to a real game
// elsewhere), a pipe or a folder named as a copy is never read, offered,
// or removed through; discarding or recovering it touches only its name.
void TestGameSession::recoveryFolderHoldsOnlyCopies_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a game") << u"link"_s;
    QTest::newRow("a pipe") << u"pipe"_s;
    QTest::newRow("a folder") << u"folder"_s;
}

void TestGameSession::recoveryFolderHoldsOnlyCopies() {
    QFETCH(QString, kind);
    const QString folder = path(u"recovery"_s);
    QVERIFY(QDir().mkpath(folder));
    {
        Game g;
        GameSession s(g, Began);
        vq::test::play(g, {5, 6, 7});
        QVERIFY(!s.saveAs(path()));
    }
    const QStringList game = opened(path());
    const QString name = QDir(folder).filePath(u"unsaved-20261201-201500-000-1.velquard"_s);
    if (kind == u"link")
        QVERIFY(QFile::link(path(), name));
    else if (kind == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(name));

    QVERIFY(GameSession::findRecoverables(folder).empty());
    Game g;
    GameSession s(g, Began);
    const FileProblem p = s.adoptRecovered(GameSession::readRecovered(name, {}));
    QVERIFY(p);
    QCOMPARE(g.spinCount(), std::size_t(0));
    QCOMPARE(opened(path()), game); // the link's target as it was
    if (kind == u"link") {
        QVERIFY(!GameSession::discardRecovered(name));
        QVERIFY(!QFileInfo(name).isSymLink());
        QCOMPARE(opened(path()), game);
    }
}

// A copy that cannot be read is checked as opening a game checks it: listed
// once, damaged, with the reason, and moved out of the way; not offered
// again at every start, nor with the count it claims.
void TestGameSession::damagedCopyListedOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("claims millions") << u"endless"_s << u"more spins than its size"_s;
    QTest::newRow("text") << u"text"_s << u"not a database"_s;
}

void TestGameSession::damagedCopyListedOnce() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString folder = path(u"recovery"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString name = QDir(folder).filePath(u"unsaved-20261201-201500-000-1.velquard"_s);
    if (kind == u"endless")
        QVERIFY(vq::test::crafted::endlessSpins(name) > 1'000'000);
    else
        writeFile(name, "number\n17\n");
    const auto found = GameSession::findRecoverables(folder);
    QCOMPARE(found.size(), std::size_t(1));
    QVERIFY2(found[0].damage.contains(reason), qPrintable(found[0].damage));
    QCOMPARE(found[0].spins, qint64(0));
    QVERIFY(!QFile::exists(name));
    QVERIFY(QFile::exists(found[0].path)); // moved aside, not removed
    QVERIFY(GameSession::findRecoverables(folder).empty());
}

// Save as of an unsaved game: its copy stays until the new file holds the
// game, complete under its name; a save that fails leaves the copy, which
// still takes every spin.
void TestGameSession::copyStaysUntilTheSaveHoldsTheGame() {
    const QString folder = path(u"recovery"_s);
    // An unsaved game of `spins`, its copy made.
    const auto unsaved = [&folder](Game& g, GameSession& s, int spins) {
        s.setRecoveryFolder(folder);
        playRandom(g, std::uint64_t(spins), spins);
        QCoreApplication::processEvents();
        if (s.recoveryWriter())
            s.recoveryWriter()->flush();
        return s.recoveryFileName();
    };
    Game g;
    GameSession s(g, Began);
    const QString copy = unsaved(g, s, 2000);
    QVERIFY(QFile::exists(copy));
    QVERIFY(!s.saveAs(path()));
    // The new file is made on the writer's thread: until it is told that
    // it holds the game, the copy is the only record of the spins.
    QCOMPARE(s.recoveryFileName(), copy);
    QVERIFY(QFile::exists(copy));
    QTRY_COMPARE(s.recoveryFileName(), QString());
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(opened(path()), kept(g));

    // A save the disk cannot take: the copy is kept and goes on.
    Game h;
    GameSession t(h, Began);
    const QString second = unsaved(h, t, 3000);
    QVERIFY(QFile::exists(second));
    QSignalSpy failed(&t, &GameSession::writingFailed);
    {
        const vq::test::FileSizeLimit full(QFileInfo(second).size() / 4);
        QVERIFY(!t.saveAs(path(u"full.velquard"_s)));
        QTRY_COMPARE(failed.size(), 1);
    }
    QCOMPARE(t.recoveryFileName(), second);
    vq::test::spin(h, 9);
    t.recoveryWriter()->flush();
    QCOMPARE(opened(second), kept(h));
    // New game and Open let the copy go only when the player let the spins go.
    t.newGame(QDateTime::currentDateTime());
    QVERIFY(!QFile::exists(second));
}

// A copy recovered stays where it is until a copy of this program holds
// the game: a folder that takes no new file loses nothing.
void TestGameSession::recoveredCopyStaysWhenNoneCanBeMade() {
    const QString folder = path(u"recovery"_s);
    QStringList played;
    {
        Game g;
        GameSession s(g, Began);
        s.setRecoveryFolder(folder);
        playRandom(g, 5, 3000);
        QCoreApplication::processEvents();
        s.recoveryWriter()->flush();
        played = kept(g);
    }
    const auto found = GameSession::findRecoverables(folder);
    QCOMPARE(found.size(), std::size_t(1));
    Game g;
    GameSession s(g, Began);
    s.setRecoveryFolder(folder);
    {
        const vq::test::FileSizeLimit full(1024);
        s.adoptRecovered(GameSession::readRecovered(found[0].path, {}));
        QCoreApplication::processEvents();
        if (s.recoveryWriter())
            s.recoveryWriter()->flush();
        QCoreApplication::processEvents();
    }
    QCOMPARE(kept(g), played);
    QCOMPARE(opened(found[0].path), played);
}

// Where no copy can be kept (a folder that cannot be made or written), the
// session says so once, naming the folder; the game goes on.
void TestGameSession::noCopySaidOnce_data() {
    QTest::addColumn<bool>("made"); // the folder is there, read-only
    QTest::newRow("a folder that cannot be made") << false;
    QTest::newRow("a folder that cannot be written") << true;
}

void TestGameSession::noCopySaidOnce() {
    QFETCH(bool, made);
    const QString parent = path(u"locked"_s);
    const QString folder = QDir(parent).filePath(u"recovery"_s);
    QVERIFY(QDir().mkpath(made ? folder : parent));
    // Open to look into for anyone, written by none.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(m_dir->path(), open));
    QVERIFY(QFile::setPermissions(parent, open & ~QFile::WriteOwner));
    if (made)
        QVERIFY(QFile::setPermissions(folder, open & ~QFile::WriteOwner));
    const vq::test::NotRoot notRoot;
    Game g;
    GameSession s(g, Began);
    QSignalSpy told(&s, &GameSession::recoveryUnavailable);
    s.setRecoveryFolder(folder);
    vq::test::spin(g, 1);
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told[0][0].toString(), folder);
    QVERIFY2((told[0][1].toString() == u"the folder cannot be made"_s) != made,
             qPrintable(told[0][1].toString()));
    for (int n = 2; n < 5; ++n) {
        vq::test::spin(g, n);
        QCoreApplication::processEvents();
    }
    if (s.recoveryWriter())
        s.recoveryWriter()->flush();
    QCoreApplication::processEvents();
    QCOMPARE(told.size(), 1);
    QCOMPARE(g.spinCount(), std::size_t(4));
    QVERIFY(s.recoveryFileName().isEmpty());
}

// Details given before a save go into the file with it, and those given
// later with the next commit; another session opening the file has them.
// Undo, redo and imports leave them alone; a new game has none.
void TestGameSession::detailsGoWithTheGame() {
    Game g;
    GameSession session(g, Began);
    QSignalSpy changed(&session, &GameSession::detailsChanged);
    GameDetails untidy = Details;
    untidy.wheel = u"  Wheel 7\n"_s;
    session.setDetails(untidy);
    QCOMPARE(session.details(), Details);
    session.setDetails(Details);
    QCOMPARE(changed.count(), 1);
    playRandom(g, 10, 200);
    QVERIFY(!session.saveAs(path()));
    session.writer()->flush();
    QCOMPARE(openedDetails(path()), Details);

    GameDetails later = Details;
    later.notes = u"Left at midnight."_s;
    session.setDetails(later);
    QCOMPARE(changed.count(), 2);
    session.writer()->flush();
    QCOMPARE(openedDetails(path()), later);

    writeFile(path(u"list.txt"_s), "1 2 3");
    QVERIFY(!session.importSpins(path(u"list.txt"_s)));
    while (g.canUndo())
        g.undo();
    g.redo();
    session.writer()->flush();
    QCOMPARE(session.details(), later);
    QCOMPARE(openedDetails(path()), later);
    QCOMPARE(changed.count(), 2);

    Game other;
    GameSession elsewhere(other, Began);
    QSignalSpy otherChanged(&elsewhere, &GameSession::detailsChanged);
    session.newGame(Began.addSecs(60)); // lets the file go
    QVERIFY(session.details().isEmpty());
    QCOMPARE(changed.count(), 3);
    QVERIFY(!elsewhere.open(path()));
    QCOMPARE(elsewhere.details(), later);
    QCOMPARE(otherChanged.count(), 1);
}

// The stored file of format 1 opens as the game it holds, with no details;
// from the session's first commit on it is of format 3, and details given
// then are in it for the next program.
void TestGameSession::formatOneOpenedBecomesFormatThree() {
    QVERIFY(vq::test::formatone::copyTo(path()));
    Game g;
    GameSession session(g, QDateTime::currentDateTime());
    QVERIFY(!session.open(path()));
    QCOMPARE(kept(g), kept(vq::test::formatone::game()));
    QVERIFY(session.details().isEmpty());
    QCOMPARE(session.began(), vq::test::formatone::header().began);
    session.writer()->flush();
    vq::GameHeader header;
    qint64 spins = 0;
    QVERIFY(!vq::GameFile::readSummary(path(), header, spins));
    QCOMPARE(header.format, vq::GameFile::Format);
    QCOMPARE(spins, qint64(8));
    session.setDetails(Details);
    vq::test::spin(g, 11);
    session.writer()->flush();
    QCOMPARE(opened(path()), kept(g));
    QCOMPARE(openedDetails(path()), Details);
}

// A double-zero game keeps its wheel and its 00s in its recovery copy (and
// the game recovered from it), in its file (and the game opened from it)
// and in the list it exports, which a double-zero game imports as it was
// and a single-zero game refuses, naming the line of the first 00.
void TestGameSession::doubleZeroThroughEveryFile() {
    const vq::Wheel dbl(vq::WheelKind::DoubleZero);
    const QString folder = path(u"recovery"_s);
    QStringList played;
    {
        Game g;
        GameSession first(g, Began);
        first.setRecoveryFolder(folder);
        first.newGame(Began, dbl);
        QVERIFY(g.wheel() == dbl);
        vq::test::play(g, {17, 0, vq::Wheel::DoubleZero});
        playRandom(g, 6, 400);
        QVERIFY(g.hits(vq::Wheel::DoubleZero) > 1);
        played = kept(g);
        QCoreApplication::processEvents();
        QVERIFY(first.recoveryWriter());
        first.recoveryWriter()->flush();
        QVERIFY(!first.exportSpins(path(u"spins.csv"_s)));
    }
    const auto found = GameSession::findRecoverables(folder);
    QCOMPARE(found.size(), std::size_t(1));
    Game recovered;
    GameSession next(recovered, QDateTime::currentDateTime());
    QVERIFY(!next.adoptRecovered(GameSession::readRecovered(found[0].path, {})));
    QVERIFY(recovered.wheel() == dbl);
    QCOMPARE(kept(recovered), played);

    QVERIFY(!next.saveAs(path()));
    next.writer()->flush();
    Game opened;
    GameSession other(opened, QDateTime::currentDateTime());
    QVERIFY(!other.open(path()));
    QVERIFY(opened.wheel() == dbl);
    QCOMPARE(kept(opened), played);

    QFile csv(path(u"spins.csv"_s));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    QCOMPARE(lines[3], QByteArray("3,00,zero,,,,,0,"));
    const GameSession::ReadList back = GameSession::readList(path(u"spins.csv"_s), dbl);
    QVERIFY2(!back.problem, qPrintable(back.problem.reason));
    std::vector<int> numbers, expected;
    for (const vq::RecordedSpin& s : back.spins)
        numbers.push_back(s.number);
    opened.forEachSpin(0, [&expected](const vq::RecordedSpin& s) { expected.push_back(s.number); });
    QCOMPARE(numbers, expected);
    Game single;
    GameSession singleSession(single, Began);
    vq::test::spin(single, 5);
    const FileProblem refused = singleSession.importSpins(path(u"spins.csv"_s));
    QCOMPARE(refused.kind, FileProblem::Kind::BadList);
    QCOMPARE(
        refused.reason,
        u"line 4: “00” is the double zero, which the game's single-zero wheel does not have"_s);
    QCOMPARE(single.spinCount(), std::size_t(1));
}

// While the game has no spin its wheel can change: it stays an empty game
// with its balance controls and decision, and its file holds the new wheel
// for the next program. Once a spin is recorded the wheel stays.
void TestGameSession::wheelSetOnlyWhileEmpty() {
    const vq::Wheel partage(vq::WheelKind::SingleZero, vq::ZeroRule::LaPartage);
    Game g;
    GameSession session(g, Began);
    g.clickCurrentOption(true);
    QVERIFY(g.fixStartBalance(250));
    g.decide(vq::PendingResult::Lost);
    QVERIFY(!session.saveAs(path()));
    const vq::BalanceControls controls = g.controls();
    QVERIFY(session.setWheel(partage));
    QVERIFY(g.wheel() == partage);
    QCOMPARE(g.controls(), controls);
    QCOMPARE(g.pendingResult(), vq::PendingResult::Lost);
    QVERIFY(session.hasFile());
    session.writer()->flush();
    {
        Game r;
        GameSession other(r, Began);
        QVERIFY(!other.open(path()));
        QVERIFY(r.wheel() == partage);
        QCOMPARE(kept(r), kept(g));
    }
    vq::test::spin(g, 0);
    QVERIFY(!session.setWheel(vq::Wheel(vq::WheelKind::DoubleZero)));
    QVERIFY(g.wheel() == partage);
    g.undo(); // no spin again, one to put back: the wheel may change, the spin goes
    QVERIFY(session.setWheel(vq::Wheel()));
    QVERIFY(!g.canRedo());
    session.writer()->flush();
    QCOMPARE(opened(path()), kept(g));
}

QTEST_GUILESS_MAIN(TestGameSession)
#include "tst_gamesession.moc"
