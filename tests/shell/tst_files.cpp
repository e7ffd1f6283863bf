// The game's files in the windows: the menu's group of file items; a game
// saved and opened in another program shows every figure as in the program
// that played it, and undoes spin by spin the same; whatever the game does
// after it has a file lands in the file; files that cannot be opened,
// written or imported give a message naming them and why, and the game on
// screen stays as it was; a file another program has is neither opened
// nor written over; spins import all or nothing, as one undo step; the
// game's details, given in their dialog, go into its file and come back
// with it; the wheel and zero rule, chosen there while the game has no
// spin, go with the game through its file and its lists, and the caption
// names them when they are not the single-zero wheel where a zero loses.

#include "storage/gamefile.h"
#include "storage/gamefilelock.h"
#include "storage/gamesession.h"
#include "storage/gamewriter.h"
#include "storage/spinlist.h"
#include "support/coregame.h"
#include "support/disklimits.h"
#include "support/figures.h"

#include "jobs/job.h"
#include "jobs/progress.h"
#include "program/dialogs.h"
#include "program/settings.h"
#include "shell/gamedetailsdialog.h"
#include "shell/systemdialogs.h"
#include "skin/note.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using vq::Dialogs;

Q_DECLARE_METATYPE(vq::Dialogs::Purpose)
Q_DECLARE_METATYPE(vq::Wheel)
using vq::test::App;
using vq::test::figures;
using vq::test::play;

namespace {

void showFull(App& app) {
    app.form2->CompactView1->trigger();
    app.form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.form2));
    QTest::mouseClick(app.form2->SpeedButton37, Qt::LeftButton); // the money line
    QTest::mouseClick(app.form2->SpeedButton38, Qt::LeftButton); // counts on the table
}

// The player's steps of play(), and "undo", "redo", "import:<list>" (the
// list written to a file and imported through the menu).
void act(App& app, const QStringList& steps, const QString& folder) {
    for (const QString& step : steps) {
        if (step == u"undo") {
            app.form2->program().undoAction()->trigger();
        } else if (step == u"redo") {
            app.form2->program().redoAction()->trigger();
        } else if (step.startsWith(u"import:")) {
            const QString name = QDir(folder).filePath(u"list.txt"_s);
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(step.section(u':', 1).toUtf8());
            file.close();
            app.files.names << name;
            app.form2->program().importSpinsAction()->trigger();
        } else {
            play(*app.form2, {step});
        }
    }
}

void saveAs(App& app, const QString& path) {
    app.files.names << path;
    app.form2->program().saveGameAsAction()->trigger();
    QVERIFY(app.form2->program().gameWriter());
    app.form2->program().gameWriter()->flush();
}

void open(App& app, const QString& path) {
    app.files.names << path;
    app.form2->program().openGameAction()->trigger();
}

// Writing that failed is told through the event loop; the writer goes after.
void deliverWriterNews() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void menuAndKeys();
    void openAsksBeforeLosingSpins();
    void openedShowsTheGame_data();
    void openedShowsTheGame();
    void changesLand_data();
    void changesLand();
    void openRefused_data();
    void openRefused();
    void writingFails_data();
    void writingFails();
    void fileInUse_data();
    void fileInUse();
    void importsAllOrNothing_data();
    void importsAllOrNothing();
    void exportsTheSpins();
    void exportNeverOverTheGame();
    void windowAnswersWhileReading();
    void keyboardBackAfterProgress();
    void unsavedGameComesBack();
    void unsavedGamesListedAndDiscarded();
    void detailsDialogCutsNothing_data();
    void detailsDialogCutsNothing();
    void noCopyNoted();
    void copyRefusedWhenReadIsNotOfferedAgain();
    void cancelStopsTheReading();
    void saveWithAFile();
    void captionNamesTheFile();
    void newGame();
    void saveFirst_data();
    void saveFirst();
    void gameDetails();
    void wheelChosenOnlyWhileEmpty();
    void wheelDialog_data();
    void wheelDialog();
    void doubleZeroGameThroughItsFiles();
    void namesWithDots_data();
    void namesWithDots();
    void recentGames();
    void dropped_data();
    void dropped();
    void notesSayWhatWasDone();
    void openAtStart();
    void systemDialogs_data();
    void systemDialogs();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name = u"game.velquard"_s) const { return m_dir->filePath(name); }
};

void TestFiles::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFiles::cleanup() {
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

// The file items come after the undo group, before the help group; their
// keys are the platform's (New, Open, Save, Save As) or clash with none of
// them, and work from anywhere in the window; a cancelled dialog does
// nothing. Ctrl+S on a game without a file asks for a name as "Save game
// as…" does.
void TestFiles::menuAndKeys() {
    App app;
    TForm2& f = *app.form2;
    QList<QAction*> items; // as shown: an item offering an unsaved game shows only at times
    for (QAction* a : f.PopupMenu1->actions())
        if (a->isVisible())
            items << a;
    const qsizetype at = items.indexOf(f.program().redoAction()) + 1;
    QVERIFY(items[at]->isSeparator());
    QCOMPARE(
        items.mid(at + 1, 9),
        (QList<QAction*>{f.program().newGameAction(), f.program().openGameAction(), f.recentGamesMenu()->menuAction(),
                         f.program().saveGameAction(), f.program().saveGameAsAction(), f.program().importSpinsAction(),
                         f.program().exportSpinsAction(), f.program().gameDetailsAction(), items[at + 9]}));
    QVERIFY(items[at + 9]->isSeparator());
    QCOMPARE(f.program().gameDetailsAction()->text(), u"Game details…"_s);
    QCOMPARE(f.program().openGameAction()->objectName(), u"openGameAction"_s);
    QCOMPARE(f.program().saveGameAsAction()->objectName(), u"saveGameAsAction"_s);
    QCOMPARE(f.program().importSpinsAction()->objectName(), u"importSpinsAction"_s);
    QCOMPARE(f.program().exportSpinsAction()->objectName(), u"exportSpinsAction"_s);
    QCOMPARE(items.last(), f.Close1);
    QCOMPARE(f.program().newGameAction()->shortcut(), QKeySequence(QKeySequence::New));
    QCOMPARE(f.program().openGameAction()->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(f.program().saveGameAction()->shortcut(), QKeySequence(QKeySequence::Save));
    if (!QKeySequence::keyBindings(QKeySequence::SaveAs).isEmpty())
        QCOMPARE(f.program().saveGameAsAction()->shortcut(), QKeySequence(QKeySequence::SaveAs));
    QCOMPARE(f.program().saveGameAction()->shortcut(), QKeySequence(u"Ctrl+S"_s));
    QCOMPARE(f.program().saveGameAsAction()->shortcut(), QKeySequence(u"Ctrl+Shift+S"_s));
    QVERIFY(!f.program().importSpinsAction()->shortcut().isEmpty());
    QVERIFY(!f.program().exportSpinsAction()->shortcut().isEmpty());

    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    play(f, {u"spin:17"_s});
    f.RzNumericEdit3->setFocus(Qt::TabFocusReason);
    auto key = [](const QKeySequence& k) {
        QTest::keyClick(QApplication::focusWidget(), k[0].key(), k[0].keyboardModifiers());
    };
    key(QKeySequence::Save);
    key(f.program().saveGameAsAction()->shortcut());
    key(QKeySequence::Open);
    key(f.program().importSpinsAction()->shortcut());
    key(f.program().exportSpinsAction()->shortcut());
    using P = Dialogs::Purpose;
    QCOMPARE(app.files.asked,
             (QList<P>{P::SaveGame, P::SaveGame, P::OpenGame, P::ImportSpins, P::ExportSpins}));
    QCOMPARE(app.files.questions.size(), 1); // before opening over the unsaved spin
    QVERIFY(app.files.messages.isEmpty());
    QCOMPARE(f.program().gameFileName(), QString());
    QCOMPARE(app.game.spinCount(), std::size_t(1));
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

// Opening another game over spins that have no file asks first; No keeps
// the game and opens nothing. A game that has its file loses nothing: no question.
void TestFiles::openAsksBeforeLosingSpins() {
    App saved;
    play(*saved.form2, {u"spin:3"_s});
    saveAs(saved, path(u"saved.velquard"_s));

    App app;
    play(*app.form2, {u"spin:17"_s, u"spin:5"_s});
    app.files.answers = {false};
    open(app, path(u"saved.velquard"_s));
    QCOMPARE(app.files.questions.size(), 1);
    QVERIFY(app.files.questions[0].contains(u"2 spins"_s));
    QVERIFY(app.files.asked.isEmpty()); // no dialog: nothing opened
    QCOMPARE(app.game.spinCount(), std::size_t(2));
    app.files.names.clear();
    app.files.answers = {true};
    open(app, path(u"saved.velquard"_s));
    QCOMPARE(app.game.spinCount(), std::size_t(1));
    QCOMPARE(app.form2->program().gameFileName(), path(u"saved.velquard"_s));
    open(app, path(u"saved.velquard"_s)); // it has its file now
    QCOMPARE(app.files.questions.size(), 2);
}

void TestFiles::openedShowsTheGame_data() {
    QTest::addColumn<QStringList>("before"); // what the opening program had
    QTest::addColumn<QStringList>("steps");  // the game saved
    QTest::addColumn<bool>("fullView");      // both programs in the full view
    const QStringList some{u"spin:1"_s, u"wl"_s, u"win"_s, u"spin:2"_s};
    QTest::newRow("spins, compact view")
        << some << QStringList{u"spin:7"_s, u"spin:8"_s, u"typed:17"_s, u"spin:0"_s, u"spin:36"_s}
        << false;
    QTest::newRow("spins, full view")
        << QStringList{} << QStringList{u"spin:7"_s, u"spin:8"_s, u"typed:17"_s, u"spin:0"_s}
        << true;
    QTest::newRow("bankroll and win/loss, a decision waiting")
        << some << QStringList{u"current"_s, u"wl"_s,      u"balance:500"_s, u"win"_s,
                               u"spin:5"_s,  u"cur:480"_s, u"loose"_s,       u"spin:6"_s,
                               u"typed:9"_s, u"spin:12"_s, u"win"_s}
        << true;
    QTest::newRow("a typed first spin locks the balances")
        << some << QStringList{u"current"_s, u"typed:17"_s, u"spin:3"_s, u"spin:3"_s} << true;
    QTest::newRow("new extremes, meters at 10")
        << QStringList{} << QStringList{u"spin:1"_s,  u"spin:3"_s,  u"spin:5"_s,  u"spin:7"_s,
                                        u"spin:9"_s,  u"spin:12"_s, u"spin:14"_s, u"spin:16"_s,
                                        u"spin:18"_s, u"spin:19"_s, u"spin:21"_s, u"spin:2"_s}
        << true;
    QTest::newRow("a new game") << some << QStringList{} << true;
    QTest::newRow("spins imported, one step for undo")
        << QStringList{} << QStringList{u"spin:1"_s, u"import:7,8,9"_s, u"spin:2"_s} << false;
}

// Saved by one program and opened by another, a game shows every figure as
// in the program that played it, and undoes spin by spin the same.
void TestFiles::openedShowsTheGame() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(bool, fullView);
    App played, opening;
    if (fullView) {
        showFull(played);
        showFull(opening);
    }
    act(played, steps, m_dir->path());
    play(*opening.form2, before);
    saveAs(played, path());
    saveAs(played, path(u"played on.velquard"_s)); // the first file is let go
    open(opening, path());
    QCOMPARE(opening.files.messages, QStringList());
    QCOMPARE(opening.form2->program().gameFileName(), QFileInfo(path()).absoluteFilePath());
    QCOMPARE(figures(*opening.form2, *opening.form3), figures(*played.form2, *played.form3));
    while (played.game.canUndo()) {
        played.form2->program().undoAction()->trigger();
        opening.form2->program().undoAction()->trigger();
        QCOMPARE(figures(*opening.form2, *opening.form3), figures(*played.form2, *played.form3));
        QCOMPARE(opening.form2->program().undoAction()->text(), played.form2->program().undoAction()->text());
    }
    QVERIFY(!opening.game.canUndo());
}

void TestFiles::changesLand_data() {
    QTest::addColumn<QStringList>("steps"); // after the save
    QTest::newRow("spins") << QStringList{u"spin:5"_s, u"typed:30"_s, u"spin:0"_s};
    QTest::newRow("undo and redo")
        << QStringList{u"spin:5"_s, u"spin:6"_s, u"undo"_s, u"undo"_s, u"undo"_s, u"redo"_s};
    QTest::newRow("a decision and options")
        << QStringList{u"wl"_s, u"loose"_s, u"spin:9"_s, u"win"_s, u"current"_s};
    QTest::newRow("an import, taken back and put back")
        << QStringList{u"import:17,0\n32 5"_s, u"undo"_s, u"redo"_s, u"spin:1"_s,
                       u"import:turn,number,balance,result\n1,4,12.5,won\n"_s};
}

// Whatever a game with a file does goes into the file: a program opening it
// then shows the same figures.
void TestFiles::changesLand() {
    QFETCH(QStringList, steps);
    App a;
    showFull(a);
    play(*a.form2, {u"spin:7"_s, u"spin:8"_s});
    saveAs(a, path());
    act(a, steps, m_dir->path());
    QCOMPARE(a.files.messages, QStringList());
    a.form2->program().gameWriter()->flush();
    App b;
    showFull(b);
    open(b, path());
    QCOMPARE(figures(*b.form2, *b.form3), figures(*a.form2, *a.form3));
}

void TestFiles::openRefused_data() {
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("hadFile"); // the game on screen had a file of its own
    QTest::newRow("no such file") << u"remove"_s << u"the file does not exist"_s << false;
    QTest::newRow("a text file") << u"text"_s
                                 << u"it is not a Velquard game (it is not a database)"_s << true;
    QTest::newRow("another program's database")
        << u"other"_s << u"it is not a Velquard game (it is another kind of database)"_s << false;
    QTest::newRow("a newer format")
        << u"newer"_s
        << u"it was saved by a newer version of Velquard (game format 4; this version reads "
           "formats 1 to 3)"_s
        << true;
    QTest::newRow("damaged") << u"truncate"_s << u"it is damaged"_s << true;
}

// A file that cannot be opened gives a message naming it and why; the game
// on screen, and its file, stay as they were.
void TestFiles::openRefused() {
    QFETCH(QString, make);
    QFETCH(QString, reason);
    QFETCH(bool, hadFile);
    {
        App source;
        for (int i = 0; i < 3000; ++i)
            play(*source.form2, {u"spin:%1"_s.arg(i % 37)});
        saveAs(source, path(u"bad.velquard"_s));
    }
    const QString bad = path(u"bad.velquard"_s);
    QFile file(bad);
    if (make == u"remove") {
        QVERIFY(file.remove());
    } else if (make == u"text") {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("17,5,0\n");
        file.close();
    } else if (make == u"truncate") {
        QVERIFY(file.resize(file.size() / 2));
    } else {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test"_s);
            db.setDatabaseName(bad);
            QVERIFY(db.open());
            QSqlQuery q(db);
            if (make == u"other")
                QVERIFY(q.exec(u"PRAGMA application_id = 0"_s));
            else
                QVERIFY(q.exec(u"PRAGMA user_version = 4"_s) &&
                        q.exec(u"UPDATE game SET format = 4"_s));
        }
        QSqlDatabase::removeDatabase(u"test"_s);
    }
    App app;
    showFull(app);
    play(*app.form2, {u"wl"_s, u"spin:3"_s, u"win"_s, u"spin:4"_s});
    if (hadFile)
        saveAs(app, path());
    const QStringList shown = figures(*app.form2, *app.form3);
    open(app, bad);
    QCOMPARE(app.files.messages.size(), 1);
    const QString& message = app.files.messages[0];
    QVERIFY2(message.startsWith(u"Open game: Velquard could not open the game “%1”: "_s.arg(
                 QDir::toNativeSeparators(QFileInfo(bad).absoluteFilePath()))),
             qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(figures(*app.form2, *app.form3), shown);
    QCOMPARE(app.form2->program().gameFileName(), hadFile ? QFileInfo(path()).absoluteFilePath() : QString());
    if (hadFile) { // still written
        play(*app.form2, {u"spin:30"_s});
        app.form2->program().gameWriter()->flush();
        App b;
        showFull(b);
        open(b, path());
        QCOMPARE(figures(*b.form2, *b.form3), figures(*app.form2, *app.form3));
    }
}

void TestFiles::writingFails_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message"); // how it starts
    QTest::newRow("saving into a folder that cannot be written")
        << u"save"_s
        << u"Save game as: Velquard could not save the game as “%1”: its folder cannot be written"_s;
    QTest::newRow("a game opened from a folder that cannot be written")
        << u"open"_s
        << u"Game file: Velquard could not write the game to “%1”: the file or its folder cannot be written"_s;
    QTest::newRow("the disk fills up")
        << u"full"_s << u"Game file: Velquard could not write the game to “%1”: "_s;
}

// The game goes on in memory, and the file is dropped: later spins are not
// written to it.
void TestFiles::writingFails() {
    QFETCH(QString, how);
    QFETCH(QString, message);
    App app;
    showFull(app);
    play(*app.form2, {u"spin:3"_s, u"spin:4"_s});
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QStringList shown;
    if (how == u"save") {
        QVERIFY(QFile::setPermissions(m_dir->path(), readOnly));
        shown = figures(*app.form2, *app.form3);
        vq::test::NotRoot notRoot;
        app.files.names << path();
        app.form2->program().saveGameAsAction()->trigger();
    } else if (how == u"open") {
        App other;
        play(*other.form2, {u"spin:3"_s, u"spin:4"_s});
        saveAs(other, path());
        other.form2->program().saveGameAsFile(path(u"other.velquard"_s));
        QVERIFY(QFile::setPermissions(m_dir->path(), readOnly));
        vq::test::NotRoot notRoot;
        open(app, path());
        QVERIFY2(app.form2->program().gameWriter(), qPrintable(app.files.messages.join(u'|')));
        app.form2->program().gameWriter()->flush();
        deliverWriterNews();
        shown = figures(*app.form2, *app.form3);
    } else {
        saveAs(app, path());
        vq::test::FileSizeLimit full(4096);
        for (int n = 0; n < 37; ++n)
            play(*app.form2, {u"spin:%1"_s.arg(n)});
        app.form2->program().gameWriter()->flush();
        deliverWriterNews();
        shown = figures(*app.form2, *app.form3);
    }
    QCOMPARE(app.files.messages.size(), 1);
    QVERIFY2(app.files.messages[0].startsWith(
                 message.arg(QDir::toNativeSeparators(QFileInfo(path()).absoluteFilePath()))),
             qPrintable(app.files.messages[0]));
    QCOMPARE(figures(*app.form2, *app.form3), shown);
    QCOMPARE(app.form2->program().gameFileName(), QString());
    QCOMPARE(app.form2->program().gameWriter(), nullptr);
    QCOMPARE(app.form2->windowTitle(), u"Velquard v2.40"_s); // no file named any more
    const std::size_t spins = app.game.spinCount();
    play(*app.form2, {u"spin:9"_s}); // the game goes on
    QCOMPARE(app.game.spinCount(), spins + 1);
    if (how == u"full") { // the file keeps what it had
        vq::Game r;
        vq::GameHeader header;
        QVERIFY(!vq::GameFile::read(path(), r, header));
        QCOMPARE(r.spinCount(), std::size_t(2));
    }
}

void TestFiles::fileInUse_data() {
    QTest::addColumn<bool>("opening"); // else saving over it
    QTest::newRow("open") << true;
    QTest::newRow("save as") << false;
}

// A game file another program has is neither opened nor written over: the
// message names the process; the game on screen and the file stay as they
// were. Once that program lets the file go, the same step works.
void TestFiles::fileInUse() {
    QFETCH(bool, opening);
    const QString lockName = vq::GameFileLock::lockFileName(path());
    {
        App first;
        play(*first.form2, {u"spin:3"_s});
        saveAs(first, path());
        QVERIFY(QFile::exists(lockName));
    }
    QVERIFY(!QFile::exists(lockName)); // let go with its program
    auto bytes = [this] {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray saved = bytes();
    QLockFile other(lockName); // the program that has it now
    QVERIFY(other.tryLock(0));

    App app;
    showFull(app);
    play(*app.form2, {u"spin:17"_s, u"spin:5"_s});
    const QStringList shown = figures(*app.form2, *app.form3);
    auto step = [&] {
        app.files.answers = {true}; // opening over unsaved spins
        if (opening) {
            open(app, path());
        } else {
            app.files.names << path();
            app.form2->program().saveGameAsAction()->trigger();
        }
    };
    step();
    QCOMPARE(app.files.messages.size(), 1);
    const QString start = opening ? u"Open game: Velquard could not open the game “%1”: "_s
                                  : u"Save game as: Velquard could not save the game as “%1”: "_s;
    const QString& message = app.files.messages[0];
    QVERIFY2(message.startsWith(start.arg(QDir::toNativeSeparators(path()))) &&
                 message.contains(u"it is open in another Velquard (process %1)"_s.arg(
                     QCoreApplication::applicationPid())),
             qPrintable(message));
    QCOMPARE(figures(*app.form2, *app.form3), shown);
    QCOMPARE(app.form2->program().gameFileName(), QString());
    QCOMPARE(bytes(), saved);

    other.unlock();
    step();
    QCOMPARE(app.files.messages.size(), 1);
    QCOMPARE(app.form2->program().gameFileName(), QFileInfo(path()).absoluteFilePath());
    QCOMPARE(app.game.spinCount(), std::size_t(opening ? 1 : 2));
    QVERIFY(QFile::exists(lockName));
}

void TestFiles::importsAllOrNothing_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("spins");       // recorded, or 0
    QTest::addColumn<QString>("problem"); // the message's reason, or empty
    QTest::newRow("a list") << "17, 5\n0\n36"_ba << 4 << QString();
    QTest::newRow("exported CSV") << "turn,number,colour,parity,half,column,dozen,balance,result\n"
                                     "1,17,black,odd,low,2,2,480,won\n2,0,zero,,,,,455.5,\n"_ba
                                  << 2 << QString();
    QTest::newRow("37 on line 3") << "17\n5\n0 37\n"_ba << 0
                                  << u"line 3: “37” is not a whole number from 0 to 36"_s;
    QTest::newRow("a result that is not one")
        << "number,result\n17,won\n5,maybe\n"_ba << 0
        << u"line 3: “maybe” is not a result (won, lost or empty)"_s;
    QTest::newRow("nothing in it") << ""_ba << 0 << u"it holds no spins"_s;
}

// Spins from a file go in after the current ones as one undo step; a bad
// value names its line, and nothing is recorded.
void TestFiles::importsAllOrNothing() {
    QFETCH(QByteArray, text);
    QFETCH(int, spins);
    QFETCH(QString, problem);
    App app;
    showFull(app);
    play(*app.form2, {u"wl"_s, u"spin:3"_s, u"win"_s});
    const QStringList before = figures(*app.form2, *app.form3);
    const QString name = path(u"spins.csv"_s);
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    app.files.names << name;
    app.form2->program().importSpinsAction()->trigger();
    QCOMPARE(app.game.spinCount(), std::size_t(1 + spins));
    if (problem.isEmpty()) {
        QCOMPARE(app.files.messages, QStringList());
        const QStringList after = figures(*app.form2, *app.form3);
        app.form2->program().undoAction()->trigger();
        QCOMPARE(figures(*app.form2, *app.form3), before); // one step, the decision back
        app.form2->program().redoAction()->trigger();
        QCOMPARE(figures(*app.form2, *app.form3), after);
    } else {
        QCOMPARE(app.files.messages,
                 QStringList{
                     u"Import spins: Velquard could not import spins from “%1”: %2.\n\n"
                     "No spin was recorded."_s.arg(
                         QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()), problem)});
        QCOMPARE(figures(*app.form2, *app.form3), before);
    }
}

// "Export spins…" writes the game's CSV, a name without a suffix getting
// ".csv"; a folder that is not there gives a message.
void TestFiles::exportsTheSpins() {
    App app;
    // The start balance fixed is the first spin's balance.
    play(*app.form2, {u"current"_s, u"wl"_s, u"balance:500"_s, u"win"_s, u"spin:5"_s,
                      u"cur:480.5"_s, u"loose"_s, u"spin:0"_s});
    app.files.names << path(u"spins"_s);
    app.form2->program().exportSpinsAction()->trigger();
    QFile file(path(u"spins.csv"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("turn,number,colour,parity,half,column,dozen,balance,result\n"
                        "1,5,red,odd,low,2,1,500,won\n"
                        "2,0,zero,,,,,480.5,lost\n"));
    QVERIFY(app.files.messages.isEmpty());
    app.files.names << path(u"no such folder/spins.csv"_s);
    app.form2->program().exportSpinsAction()->trigger();
    QCOMPARE(app.files.messages.size(), 1);
    QVERIFY2(app.files.messages[0].startsWith(
                 u"Export spins: Velquard could not export the spins to “"_s),
             qPrintable(app.files.messages[0]));
}

// "Export spins…" onto the game's own file (here through a link named as a
// list) is refused with its reason; the file stays the game's, and opens
// afterwards with every spin.
void TestFiles::exportNeverOverTheGame() {
    App app;
    play(*app.form2, {u"spin:5"_s, u"spin:6"_s});
    saveAs(app, path());
    play(*app.form2, {u"spin:7"_s});
    QVERIFY(QFile::link(path(), path(u"spins.csv"_s)));
    app.files.names << path(u"spins.csv"_s);
    app.form2->program().exportSpinsAction()->trigger();
    QCOMPARE(app.files.messages.size(), 1);
    QVERIFY2(app.files.messages[0].contains(u"it is the file this game is kept in"_s),
             qPrintable(app.files.messages[0]));
    play(*app.form2, {u"spin:8"_s});
    app.form2->program().gameWriter()->flush();
    App b;
    open(b, path());
    QCOMPARE(b.game.spinCount(), std::size_t(4));
    QCOMPARE(figures(*b.form2, *b.form3), figures(*app.form2, *app.form3));
}

// A long game is read on a thread of its own: the window's event loop goes
// on (a timer fires, the window repaints) until the game shows.
void TestFiles::windowAnswersWhileReading() {
    {
        vq::Game g;
        for (int i = 0; i < 600'000; ++i)
            g.appendRecorded({.number = i % 37});
        vq::GameHeader header;
        QVERIFY(!vq::GameFile::create(path(), header, vq::test::spinsOf(g)));
    }
    App app;
    app.form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.form2));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
    timer.start(1);
    QVERIFY(app.form2->program().openGameFile(path()));
    QVERIFY(ticks > 0);
    QCOMPARE(app.game.spinCount(), std::size_t(600'000));
    QCOMPARE(app.form2->CurrTurnLabel->text(), u"Current Turn: 600000"_s);
}

// Work that outlasts half a second shows its progress in a dialog of its own,
// which takes the keyboard; once the work is over the keyboard is back in the
// field that had it, so the next number typed records a spin.
void TestFiles::keyboardBackAfterProgress() {
    App app;
    TForm2& f = *app.form2;
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.RzNumericEdit3->setFocus();
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit3);
    bool dialogShown = false;
    QTimer::singleShot(800, &f, [&dialogShown] {
        dialogShown = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
    });
    QVERIFY(app.program.runWaiting(u"Reading"_s, [](const vq::Progress&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    }));
    QVERIFY(dialogShown);
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit3); // at once, no waiting
    QTest::keyClicks(f.RzNumericEdit3, u"17"_s);
    QTest::keyClick(f.RzNumericEdit3, Qt::Key_Return);
    QCOMPARE(app.game.spinCount(), std::size_t(1));
}

// A game without a file is kept while it is played; after its program is
// gone, the next program says so in a note and offers it in the menu with
// its spins and date, and brings it back with every figure, still without a
// file.
void TestFiles::unsavedGameComesBack() {
    const QString folder = path(u"recovery"_s);
    QStringList shown;
    {
        App first;
        first.form2->program().session().setRecoveryFolder(folder);
        showFull(first);
        play(*first.form2, {u"current"_s, u"wl"_s, u"balance:500"_s, u"win"_s, u"cur:480"_s});
        for (int n = 0; n < 30; ++n)
            play(*first.form2, {u"spin:%1"_s.arg((n * 7) % 37)});
        QCoreApplication::processEvents(); // the copy starts after a spin
        shown = figures(*first.form2, *first.form3);
    }
    App next;
    next.form2->program().session().setRecoveryFolder(folder);
    showFull(next);
    QAction* recover = next.form2->program().recoverAction();
    QVERIFY(!recover->isVisible());
    QStringList noted;
    QObject::connect(&next.program, &vq::Program::noted, &next.program,
                     [&noted](const QString& text) { noted << text; });
    QWidget* typing = next.form2->focusWidget();
    next.form2->program().lookForUnsavedGame();
    QTRY_VERIFY(recover->isVisible());
    QVERIFY2(recover->text().startsWith(u"Recover unsaved game (30 spins, "_s),
             qPrintable(recover->text()));
    // Said at the start, in a note that leaves the keyboard where it is.
    QCOMPARE(noted.size(), 1);
    QVERIFY2(noted[0].startsWith(u"An unsaved game can be recovered (30 spins, "_s) &&
                 noted[0].endsWith(u"“Recover unsaved game” in the menu"_s),
             qPrintable(noted[0]));
    QCOMPARE(next.form2->focusWidget(), typing);
    QVERIFY(next.form2->PopupMenu1->actions().indexOf(recover) <
            next.form2->PopupMenu1->actions().indexOf(next.form2->Close1));
    recover->trigger();
    QCOMPARE(figures(*next.form2, *next.form3), shown);
    QCOMPARE(next.form2->program().gameFileName(), QString());
    QVERIFY(!recover->isVisible());
    QVERIFY(next.files.questions.isEmpty()); // nothing of its own to lose
}

// Every unsaved game left is offered, the newest named in the menu and all
// of them in the list, newest first; discarding one asks first, and only
// what the player discards goes.
void TestFiles::unsavedGamesListedAndDiscarded() {
    const QString folder = path(u"recovery"_s);
    for (int spins : {5, 2}) {
        vq::Game g;
        vq::GameSession s(g, QDateTime::currentDateTime());
        s.setRecoveryFolder(folder);
        vq::test::play(g, QList<int>(spins, 17));
        QCoreApplication::processEvents(); // the copy starts after a spin
        QVERIFY(s.recoveryWriter());
        s.recoveryWriter()->flush();
        QTest::qWait(20); // copies of distinct times
    }
    App app;
    app.form2->program().session().setRecoveryFolder(folder);
    QAction* recover = app.form2->program().recoverAction();
    app.form2->program().lookForUnsavedGame();
    QTRY_VERIFY(recover->isVisible());
    QVERIFY2(recover->text().startsWith(u"Recover unsaved game (2 spins, "_s) &&
                 recover->text().endsWith(u"; 1 more)"_s),
             qPrintable(recover->text()));
    using Unsaved = vq::Dialogs::Unsaved;
    app.files.unsavedAnswers = {{Unsaved::Discard, 1}, {Unsaved::Discard, 1}};
    app.files.answers = {false, true};
    recover->trigger(); // the player says No
    QCOMPARE(app.files.unsavedShown.size(), 1);
    QCOMPARE(app.files.unsavedShown[0].size(), 2);
    QVERIFY(app.files.unsavedShown[0][0].startsWith(u"2 spins, "_s));
    QVERIFY(app.files.unsavedShown[0][1].startsWith(u"5 spins, "_s));
    QCOMPARE(app.files.questions.size(), 1);
    QVERIFY2(app.files.questions[0].startsWith(
                 u"Discard unsaved game: Discard the unsaved game of 5 spins ("_s),
             qPrintable(app.files.questions[0]));
    QCOMPARE(vq::GameSession::findRecoverables(folder).size(), std::size_t(2));
    recover->trigger(); // and now Yes
    const auto left = vq::GameSession::findRecoverables(folder);
    QCOMPARE(left.size(), std::size_t(1));
    QCOMPARE(left[0].spins, qint64(2));
    QVERIFY(recover->isVisible());
    QVERIFY2(!recover->text().contains(u"more"_s), qPrintable(recover->text()));
    recover->trigger(); // the first recovered, as by default
    QCOMPARE(app.game.spinCount(), std::size_t(2));
    QVERIFY(!recover->isVisible());
}

// The details dialog keeps what was typed or pasted, whole: a text longer
// than a detail can hold, or holding a NUL character, is said in the
// dialog and OK does not close it; nothing is cut.
void TestFiles::detailsDialogCutsNothing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("said"); // empty: taken
    QTest::newRow("notes as long as they may be")
        << u"notesEdit"_s << QString(vq::GameDetails::MaxNotes, u'n') << QString();
    QTest::newRow("notes one character longer")
        << u"notesEdit"_s << QString(vq::GameDetails::MaxNotes + 1, u'n')
        << u"The notes are longer than 10,000 characters; nothing is cut"_s;
    QTest::newRow("a wheel one character longer")
        << u"wheelEdit"_s << QString(vq::GameDetails::MaxName + 1, u'w')
        << u"The wheel is longer than 120 characters; nothing is cut"_s;
    QTest::newRow("a NUL in the notes")
        << u"notesEdit"_s << u"By the bar"_s + QChar(u'\0') + u" and more"_s
        << u"The notes hold a NUL character; nothing is cut"_s;
}

void TestFiles::detailsDialogCutsNothing() {
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, said);
    vq::GameDetailsDialog dialog({});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* edit = dialog.findChild<QWidget*>(field);
    QVERIFY(edit);
    edit->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    auto* problem = dialog.findChild<QLabel*>(u"problemLabel"_s);
    const vq::GameDetails kept = dialog.details();
    const QString got = field == u"notesEdit" ? kept.notes : kept.wheel;
    if (said.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!problem->isVisible());
        QCOMPARE(got, pasted);
        return;
    }
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(problem->isVisible());
    QVERIFY2(problem->text().startsWith(said), qPrintable(problem->text()));
    if (!pasted.contains(QChar(u'\0')))
        QCOMPARE(got.size(), pasted.size()); // whole, as pasted
}

// Where no copy of an unsaved game can be kept, a note says so once and
// names the folder.
void TestFiles::noCopyNoted() {
    const QString parent = path(u"locked"_s);
    QVERIFY(QDir().mkpath(parent));
    const QString folder = QDir(parent).filePath(u"recovery"_s);
    QVERIFY(QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner));
    const vq::test::NotRoot notRoot;
    App app;
    app.form2->program().session().setRecoveryFolder(folder);
    QStringList noted;
    QObject::connect(&app.program, &vq::Program::noted, &app.program,
                     [&noted](const QString& text) { noted << text; });
    play(*app.form2, {u"spin:3"_s});
    QCoreApplication::processEvents();
    play(*app.form2, {u"spin:4"_s});
    QCoreApplication::processEvents();
    QCOMPARE(noted.size(), 1);
    QVERIFY2(noted[0].startsWith(u"No copy of this unsaved game can be kept in %1 ("_s.arg(
                 QDir::toNativeSeparators(folder))),
             qPrintable(noted[0]));
    QCOMPARE(app.form2->note()->said(), noted[0]);
}

// A copy that the listing takes (its count agrees with its size) but
// whose spins cannot be read is refused when chosen, with the reason, and
// moved out of the way: it is not offered at every start.
void TestFiles::copyRefusedWhenReadIsNotOfferedAgain() {
    const QString folder = path(u"recovery"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString copy = QDir(folder).filePath(u"unsaved-20261201-201500-000-1.velquard"_s);
    {
        vq::Game g;
        vq::test::play(g, QList<int>(40, 9));
        vq::GameHeader header;
        QVERIFY(!vq::GameFile::create(copy, header, vq::test::spinsOf(g)));
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"gap"_s);
        db.setDatabaseName(copy);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(u"DELETE FROM spin WHERE turn = 7"_s));
        db.close();
    }
    QSqlDatabase::removeDatabase(u"gap"_s);
    App app;
    app.form2->program().session().setRecoveryFolder(folder);
    QAction* recover = app.form2->program().recoverAction();
    app.form2->program().lookForUnsavedGame();
    QTRY_VERIFY(recover->isVisible());
    recover->trigger();
    QCOMPARE(app.game.spinCount(), std::size_t(0));
    QCOMPARE(app.files.messages.size(), 1);
    QVERIFY2(app.files.messages[0].contains(u"its turns do not run from 1 without a gap"_s) &&
                 app.files.messages[0].contains(u"The copy was moved to"_s),
             qPrintable(app.files.messages[0]));
    QVERIFY(!recover->isVisible());
    QVERIFY(vq::GameSession::findRecoverables(folder).empty());
}

// Cancel while a game opens reaches the reading: it ends before the end of
// the file, and the game on screen stays.
void TestFiles::cancelStopsTheReading() {
    {
        vq::Game g;
        for (int i = 0; i < 2'000'000; ++i)
            g.appendRecorded({.number = i % 37});
        vq::GameHeader header;
        QVERIFY(!vq::GameFile::create(path(), header, vq::test::spinsOf(g)));
    }
    App app;
    play(*app.form2, {u"spin:3"_s});
    // The player cancels once the reading has told of any progress.
    int last = 0;
    for (vq::Job* job : app.program.findChildren<vq::Job*>())
        QObject::connect(job, &vq::Job::progressed, job, [job, &last] {
            last = job->progress().permille();
            if (last > 0)
                job->cancel();
        });
    QVERIFY(!app.form2->program().openGameFile(path()));
    QVERIFY2(last > 0 && last < 1000, qPrintable(QString::number(last)));
    QCOMPARE(app.game.spinCount(), std::size_t(1));
    QVERIFY(app.files.messages.isEmpty()); // cancelled: nothing to tell
}

// "Save game" on a game that has its file asks for nothing: every spin is
// in the file already, and it says so; what was queued is committed now.
void TestFiles::saveWithAFile() {
    App app;
    play(*app.form2, {u"spin:3"_s});
    saveAs(app, path());
    play(*app.form2, {u"spin:17"_s, u"spin:5"_s});
    app.form2->program().saveGameAction()->trigger();
    QCOMPARE(app.files.asked.size(), 1); // the first save only
    QCOMPARE(app.form2->note()->said(), u"Every spin is already saved in game.velquard"_s);
    vq::Game read;
    vq::GameHeader header;
    QVERIFY(!vq::GameFile::read(path(), read, header)); // committed without waiting
    QCOMPARE(read.spinCount(), std::size_t(3));
}

// The caption names the game's file while it has one, for the player and
// for screen readers; without one it is the program's name.
void TestFiles::captionNamesTheFile() {
    App app;
    TForm2& f = *app.form2;
    auto said = [&f] { return QAccessible::queryAccessibleInterface(&f)->text(QAccessible::Name); };
    QCOMPARE(f.windowTitle(), u"Velquard v2.40"_s);
    play(f, {u"spin:3"_s});
    saveAs(app, path(u"game 13.12.velquard"_s));
    QCOMPARE(f.windowTitle(), u"Velquard v2.40 — game 13.12.velquard"_s);
    QCOMPARE(said(), f.windowTitle());
    f.program().saveGameAsFile(path(u"other.velquard"_s));
    QCOMPARE(f.windowTitle(), u"Velquard v2.40 — other.velquard"_s);
    open(app, path(u"game 13.12.velquard"_s));
    QCOMPARE(f.windowTitle(), u"Velquard v2.40 — game 13.12.velquard"_s);
    open(app, path(u"none.velquard"_s)); // refused: the file stays
    QCOMPARE(f.windowTitle(), u"Velquard v2.40 — game 13.12.velquard"_s);
    f.program().newGameAction()->trigger();
    QCOMPARE(f.windowTitle(), u"Velquard v2.40"_s);
    QCOMPARE(said(), u"Velquard v2.40"_s);
}

// Over unsaved spins, New game, Open game and Recover offer Save first: the
// spins go to the file chosen, then the command goes on; a save dialog
// cancelled, or Cancel, leaves the game as it was.
void TestFiles::saveFirst_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("named");
    QTest::newRow("new game, saved first") << u"new"_s << true;
    QTest::newRow("new game, save dialog cancelled") << u"new"_s << false;
    QTest::newRow("open game, saved first") << u"open"_s << true;
    QTest::newRow("open game, save dialog cancelled") << u"open"_s << false;
}

void TestFiles::saveFirst() {
    QFETCH(QString, command);
    QFETCH(bool, named);
    App other;
    play(*other.form2, {u"spin:3"_s});
    saveAs(other, path(u"other.velquard"_s));

    App app;
    play(*app.form2, {u"spin:17"_s, u"spin:5"_s});
    app.files.unsaved = {vq::Dialogs::SaveFirst::Save};
    if (named)
        app.files.names << path(u"first"_s);
    vq::Program& program = app.form2->program();
    if (command == u"new"_s) {
        program.newGameAction()->trigger();
    } else {
        if (named)
            app.files.names << path(u"other.velquard"_s);
        program.openGameAction()->trigger();
    }
    QCOMPARE(app.files.questions.size(), 1);
    QCOMPARE(app.files.asked.first(), vq::Dialogs::Purpose::SaveGame);
    if (!named) {
        QCOMPARE(app.game.spinCount(), std::size_t(2));
        QVERIFY(!QFileInfo::exists(path(u"first.velquard"_s)));
        QCOMPARE(app.files.asked.size(), 1); // nothing opened either
        return;
    }
    QCOMPARE(app.game.spinCount(), std::size_t(command == u"new"_s ? 0 : 1));
    App saved;
    open(saved, path(u"first.velquard"_s));
    QCOMPARE(saved.files.messages, QStringList());
    QCOMPARE(saved.game.spinCount(), std::size_t(2));
}

// "New game" begins the game of a start: no spin, the options as at a
// start, no file (the old one complete and free). Spins that no file holds
// are not lost unless the player discards them.
void TestFiles::newGame() {
    App fresh, app;
    TForm2& f = *app.form2;
    showFull(fresh);
    showFull(app);
    const QStringList empty = figures(*fresh.form2, *fresh.form3);
    play(f, {u"current"_s, u"wl"_s, u"balance:500"_s, u"win"_s, u"spin:5"_s, u"cur:480"_s,
             u"loose"_s, u"typed:6"_s});
    app.files.answers = {false};
    f.program().newGameAction()->trigger();
    QCOMPARE(app.files.questions.size(), 1);
    QVERIFY2(app.files.questions[0].startsWith(
                 u"New game: The 2 spins on screen have not been saved and would be lost."_s),
             qPrintable(app.files.questions[0]));
    QVERIFY(app.files.questions[0].endsWith(u"Save them before you begin a new game?"_s));
    QCOMPARE(app.game.spinCount(), std::size_t(2));
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier); // Yes
    QCOMPARE(app.files.questions.size(), 2);
    QCOMPARE(figures(f, *app.form3), empty);

    // With a file: nothing to lose, no question; the file keeps its game.
    play(f, {u"spin:9"_s, u"spin:10"_s});
    saveAs(app, path());
    play(f, {u"spin:11"_s});
    const QStringList played = figures(f, *app.form3);
    f.program().newGameAction()->trigger();
    QCOMPARE(app.files.questions.size(), 2);
    QCOMPARE(figures(f, *app.form3), empty);
    QCOMPARE(f.program().gameFileName(), QString());
    App other;
    showFull(other);
    open(other, path()); // free for another program
    QCOMPARE(other.files.messages, QStringList());
    QCOMPARE(figures(*other.form2, *other.form3), played);
}

// "Game details…" shows the game's details and keeps what the player
// leaves in the dialog: with the game before it has a file, in its file
// once it has one, for the program that opens it next. Cancel changes
// nothing; undo leaves them alone; a new game has none.
void TestFiles::gameDetails() {
    const vq::GameDetails details{u"Casino Barrière"_s, u"Table 4"_s, u"Wheel 7"_s,
                                  u"New croupier at ten."_s};
    App app;
    TForm2& f = *app.form2;
    play(f, {u"spin:5"_s, u"spin:17"_s});
    app.files.detailsGiven = {details};
    f.program().gameDetailsAction()->trigger();
    QCOMPARE(app.files.detailsShown, QList<vq::GameDetails>{vq::GameDetails{}});
    QCOMPARE(f.program().session().details(), details);
    QCOMPARE(f.note()->text(), u"Game details kept; they are saved with the game"_s);
    saveAs(app, path());
    f.program().undoAction()->trigger();
    QCOMPARE(f.program().session().details(), details);

    App next;
    open(next, path());
    QCOMPARE(next.form2->program().session().details(), details);
    next.files.detailsGiven = {std::nullopt};
    next.form2->program().gameDetailsAction()->trigger(); // cancelled
    QCOMPARE(next.files.detailsShown, QList<vq::GameDetails>{details});
    QCOMPARE(next.form2->program().session().details(), details);
    vq::GameDetails later = details;
    later.wheel = u"Wheel 8"_s;
    next.files.detailsGiven = {later};
    next.form2->program().gameDetailsAction()->trigger();
    QCOMPARE(next.form2->note()->text(), u"Game details saved in game.velquard"_s);
    next.form2->program().newGameAction()->trigger(); // lets the file go, with the details in it
    QVERIFY(next.form2->program().session().details().isEmpty());

    App third;
    open(third, path());
    QCOMPARE(third.form2->program().session().details(), later);
}

// "Game details…" offers the wheel and rule while the game has no spin:
// the game becomes an empty game of that wheel, with the balance controls
// it had, and the caption (what screen readers hear as the window's name)
// names the wheel. New game keeps the wheel and asks nothing more. Once a
// spin is recorded the dialog shows the wheel without letting it change.
void TestFiles::wheelChosenOnlyWhileEmpty() {
    App app;
    TForm2& f = *app.form2;
    auto said = [&f] { return QAccessible::queryAccessibleInterface(&f)->text(QAccessible::Name); };
    const vq::Wheel partage(vq::WheelKind::SingleZero, vq::ZeroRule::LaPartage);
    const vq::Wheel dbl(vq::WheelKind::DoubleZero);
    play(f, {u"balance:500"_s});
    QVERIFY(app.game.controls().fixed);
    const vq::BalanceControls controls = app.game.controls();
    app.files.detailsGiven = {vq::GameDetails{}};
    app.files.wheelsGiven = {partage};
    f.program().gameDetailsAction()->trigger();
    QCOMPARE(app.files.wheelsShown, QList<vq::Wheel>{vq::Wheel()});
    QCOMPARE(app.files.wheelFreeShown, QList<bool>{true});
    QVERIFY(app.game.wheel() == partage);
    QCOMPARE(app.game.controls(), controls);
    QCOMPARE(f.windowTitle(), u"Velquard v2.40 — Single zero, la partage"_s);
    QCOMPARE(said(), f.windowTitle());
    QCOMPARE(f.note()->text(), u"Wheel set: Single zero, la partage"_s);

    app.files.detailsGiven = {vq::GameDetails{}};
    app.files.wheelsGiven = {dbl};
    f.program().gameDetailsAction()->trigger();
    QVERIFY(app.game.wheel() == dbl);
    saveAs(app, path());
    QCOMPARE(f.windowTitle(), u"Velquard v2.40 — game.velquard — Double zero (0 and 00)"_s);
    play(f, {u"spin:17"_s});
    f.program().newGameAction()->trigger(); // the spin is in the file: nothing asked
    QCOMPARE(app.files.questions, QStringList());
    QVERIFY(app.game.wheel() == dbl);
    QCOMPARE(app.game.spinCount(), std::size_t(0));
    QCOMPARE(f.windowTitle(), u"Velquard v2.40 — Double zero (0 and 00)"_s);

    play(f, {u"spin:5"_s});
    app.files.detailsGiven = {vq::GameDetails{}};
    app.files.wheelsGiven = {vq::Wheel()};
    f.program().gameDetailsAction()->trigger();
    QCOMPARE(app.files.wheelFreeShown.last(), false);
    QCOMPARE(app.files.wheelsShown.last(), dbl);
    QVERIFY(app.game.wheel() == dbl);
    QCOMPARE(app.game.spinCount(), std::size_t(1));
    f.program().undoAction()->trigger(); // no spin again: the wheel may change
    app.files.detailsGiven = {vq::GameDetails{}};
    app.files.wheelsGiven = {vq::Wheel()};
    f.program().gameDetailsAction()->trigger();
    QVERIFY(app.game.wheel() == vq::Wheel());
    QCOMPARE(f.windowTitle(), u"Velquard v2.40"_s);
    QCOMPARE(said(), u"Velquard v2.40"_s);
}

void TestFiles::wheelDialog_data() {
    QTest::addColumn<bool>("free");    // the game has no spin
    QTest::addColumn<int>("kindKeys"); // Down presses in the kind of wheel
    QTest::addColumn<int>("ruleKeys"); // then in the zero rule
    QTest::addColumn<vq::Wheel>("chosen");
    using vq::WheelKind;
    using vq::ZeroRule;
    QTest::newRow("as it was") << true << 0 << 0 << vq::Wheel();
    QTest::newRow("en prison") << true << 0 << 2
                               << vq::Wheel(WheelKind::SingleZero, ZeroRule::EnPrison);
    QTest::newRow("double zero: no rule to choose")
        << true << 1 << 2 << vq::Wheel(WheelKind::DoubleZero);
    QTest::newRow("a game with spins: nothing to choose") << false << 1 << 1 << vq::Wheel();
}

// The dialog's two choices, with the keyboard: the kind of wheel, then the
// zero rule, which only a single-zero table has; both disabled, with why,
// while the game has spins.
void TestFiles::wheelDialog() {
    QFETCH(bool, free);
    QFETCH(int, kindKeys);
    QFETCH(int, ruleKeys);
    QFETCH(vq::Wheel, chosen);
    vq::GameDetailsDialog dialog({}, vq::Wheel(), free);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* kind = dialog.findChild<QComboBox*>(u"wheelKindCombo"_s);
    auto* rule = dialog.findChild<QComboBox*>(u"zeroRuleCombo"_s);
    auto* why = dialog.findChild<QLabel*>(u"wheelFixedLabel"_s);
    QVERIFY(kind && rule && why);
    QCOMPARE(kind->currentText(), u"Single zero"_s);
    QCOMPARE(rule->currentText(), u"Zero loses"_s);
    QCOMPARE(why->isVisible(), !free);
    QCOMPARE(kind->isEnabled(), free);
    for (int i = 0; i < kindKeys; ++i)
        QTest::keyClick(kind, Qt::Key_Down);
    for (int i = 0; i < ruleKeys; ++i)
        QTest::keyClick(rule, Qt::Key_Down);
    QCOMPARE(rule->isEnabled(), free && chosen.kind() == vq::WheelKind::SingleZero);
    QVERIFY(dialog.wheel() == chosen);
    QCOMPARE(rule->currentText(), vq::Wheel::ruleName(chosen.zeroRule()));
}

// A double-zero game is played (00 imported with other spins), saved,
// opened in another program as the same game on the same wheel, exported
// with its 00s, and the list imported into another double-zero game; a
// single-zero game refuses it, naming the line of the first 00.
void TestFiles::doubleZeroGameThroughItsFiles() {
    const vq::Wheel dbl(vq::WheelKind::DoubleZero);
    App app;
    showFull(app);
    TForm2& f = *app.form2;
    app.files.detailsGiven = {vq::GameDetails{}};
    app.files.wheelsGiven = {dbl};
    f.program().gameDetailsAction()->trigger();
    QVERIFY(app.game.wheel() == dbl);
    act(app, {u"spin:0"_s, u"import:17, 00, 5\n00"_s, u"spin:36"_s}, m_dir->path());
    QCOMPARE(app.files.messages, QStringList());
    QCOMPARE(app.game.spinCount(), std::size_t(6));
    QCOMPARE(app.game.hits(vq::Wheel::DoubleZero), 2);
    saveAs(app, path());
    const QStringList played = figures(f, *app.form3);

    App other;
    showFull(other);
    open(other, path());
    QCOMPARE(other.files.messages, QStringList());
    QVERIFY(other.game.wheel() == dbl);
    QCOMPARE(other.form2->windowTitle(),
             u"Velquard v2.40 — game.velquard — Double zero (0 and 00)"_s);
    QCOMPARE(figures(*other.form2, *other.form3), played);
    QCOMPARE(vq::test::kept(other.game), vq::test::kept(app.game));

    const QString list = path(u"spins.csv"_s);
    other.files.names << list;
    other.form2->program().exportSpinsAction()->trigger();
    QFile csv(list);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(
        csv.readAll().split('\n').mid(1, 3),
        (QList<QByteArray>{"1,0,zero,,,,,0,", "2,17,black,odd,low,2,2,0,", "3,00,zero,,,,,0,"}));

    App single;
    play(*single.form2, {u"spin:4"_s});
    single.files.names << list;
    single.form2->program().importSpinsAction()->trigger();
    QCOMPARE(single.files.messages.size(), 1);
    QVERIFY2(single.files.messages[0].contains(
                 u"line 4: “00” is the double zero, which the game's single-zero wheel does not "
                 "have"_s),
             qPrintable(single.files.messages[0]));
    QCOMPARE(single.game.spinCount(), std::size_t(1));

    App again;
    again.files.detailsGiven = {vq::GameDetails{}};
    again.files.wheelsGiven = {dbl};
    again.form2->program().gameDetailsAction()->trigger();
    again.files.names << list;
    again.form2->program().importSpinsAction()->trigger();
    QCOMPARE(again.files.messages, QStringList());
    std::vector<int> numbers, expected;
    again.game.forEachSpin(0,
                           [&numbers](const vq::RecordedSpin& s) { numbers.push_back(s.number); });
    app.game.forEachSpin(0,
                         [&expected](const vq::RecordedSpin& s) { expected.push_back(s.number); });
    QCOMPARE(numbers, expected);
}

void TestFiles::namesWithDots_data() {
    QTest::addColumn<bool>("game");       // else a list exported
    QTest::addColumn<QString>("chosen");  // the name the dialog gives
    QTest::addColumn<QString>("written"); // the file written
    QTest::newRow("game, a date in the name")
        << true << u"game 13.12"_s << u"game 13.12.velquard"_s;
    QTest::newRow("game, its suffix") << true << u"game.velquard"_s << u"game.velquard"_s;
    QTest::newRow("game, a list's suffix") << true << u"game.csv"_s << u"game.csv.velquard"_s;
    QTest::newRow("list, a date in the name")
        << false << u"results 13.12"_s << u"results 13.12.csv"_s;
    QTest::newRow("list, .txt") << false << u"results.txt"_s << u"results.txt"_s;
    QTest::newRow("list, .csv") << false << u"results.csv"_s << u"results.csv"_s;
}

// Only ".velquard" makes a game's name whole, only ".csv" or ".txt" a list's.
void TestFiles::namesWithDots() {
    QFETCH(bool, game);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    App app;
    play(*app.form2, {u"spin:3"_s});
    app.files.names << path(chosen);
    (game ? app.form2->program().saveGameAsAction() : app.form2->program().exportSpinsAction())->trigger();
    QCOMPARE(app.files.messages, QStringList());
    if (game) {
        QCOMPARE(app.form2->program().gameFileName(), path(written));
        app.form2->program().gameWriter()->flush();
    }
    QStringList files = QDir(m_dir->path()).entryList(QDir::Files); // the lock is hidden
    files.removeIf([](const QString& f) { return f.endsWith(u"-wal"_s) || f.endsWith(u"-shm"_s); });
    QCOMPARE(files, QStringList{written});
}

// "Open recent": the last eight games opened or saved, newest first, each
// once; one no longer there is greyed; an entry opens its game as "Open
// game…" does. The next run of the program finds the same list.
void TestFiles::recentGames() {
    App app;
    TForm2& f = *app.form2;
    auto entries = [&f] {
        Q_EMIT f.recentGamesMenu()->aboutToShow();
        QStringList out;
        for (QAction* a : f.recentGamesMenu()->actions())
            out << (a->isEnabled() ? u""_s : u"(greyed) "_s) + a->text().section(u"  "_s, 1);
        return out;
    };
    QCOMPARE(entries(), QStringList());
    QVERIFY(!f.recentGamesMenu()->menuAction()->isEnabled());
    const QString folder = QDir::toNativeSeparators(m_dir->path());
    auto entry = [&folder](int n) { return u"g%1.velquard — %2"_s.arg(n).arg(folder); };
    play(f, {u"spin:1"_s});
    for (int n = 1; n <= 9; ++n)
        f.program().saveGameAsFile(path(u"g%1.velquard"_s.arg(n)));
    open(app, path(u"g4.velquard"_s));
    QStringList expected{entry(4), entry(9), entry(8), entry(7),
                         entry(6), entry(5), entry(3), entry(2)};
    QCOMPARE(entries(), expected);
    QVERIFY(f.recentGamesMenu()->menuAction()->isEnabled());

    QVERIFY(QFile::remove(path(u"g8.velquard"_s)));
    expected[2] = u"(greyed) "_s + expected[2];
    QCOMPARE(entries(), expected);

    // The next run, with the same settings.
    const QString settings = app.settingsFolder.filePath(u"velquard.conf"_s);
    App next({}, settings);
    play(*next.form2, {u"spin:5"_s, u"spin:6"_s});
    next.files.answers = {false};
    Q_EMIT next.form2->recentGamesMenu()->aboutToShow();
    QList<QAction*> recent = next.form2->recentGamesMenu()->actions();
    QCOMPARE(recent.size(), 8);
    recent[1]->trigger(); // g9, over two spins without a file
    QCOMPARE(next.files.questions.size(), 1);
    QCOMPARE(next.game.spinCount(), std::size_t(2));
    recent[1]->trigger();
    QCOMPARE(next.form2->program().gameFileName(), path(u"g9.velquard"_s));
    QCOMPARE(next.game.spinCount(), std::size_t(1));
    QCOMPARE(vq::Settings(vq::test::testSettings(settings)).recentGames().first(),
             path(u"g9.velquard"_s));
}

void TestFiles::dropped_data() {
    QTest::addColumn<QStringList>("files"); // dropped together
    QTest::addColumn<bool>("onField");      // on the number field, else on the table
    QTest::addColumn<QString>("outcome");   // "open", "import", or "refused"
    QTest::newRow("a game") << QStringList{u"saved.velquard"_s} << false << u"open"_s;
    QTest::newRow("a game on the number field")
        << QStringList{u"saved.velquard"_s} << true << u"open"_s;
    QTest::newRow("a CSV file") << QStringList{u"spins.csv"_s} << false << u"import"_s;
    QTest::newRow("a text list on the field") << QStringList{u"spins.txt"_s} << true << u"import"_s;
    QTest::newRow("another kind of file") << QStringList{u"spins.pdf"_s} << false << u"refused"_s;
    QTest::newRow("two files") << QStringList{u"spins.csv"_s, u"spins.txt"_s} << false
                               << u"refused"_s;
}

// A game file dropped on the window opens as "Open game…" does, asking first
// for spins without a file; a list of spins is imported; anything else is
// refused as it is dragged, on the window and on its fields alike.
void TestFiles::dropped() {
    QFETCH(QStringList, files);
    QFETCH(bool, onField);
    QFETCH(QString, outcome);
    {
        App saved;
        play(*saved.form2, {u"spin:3"_s});
        saveAs(saved, path(u"saved.velquard"_s));
    }
    for (const QString& name : {u"spins.csv"_s, u"spins.txt"_s, u"spins.pdf"_s}) {
        QFile list(path(name));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("17, 5, 0\n");
    }
    App app;
    TForm2& f = *app.form2;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    play(f, {u"spin:9"_s, u"spin:10"_s});
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& name : files)
        urls << QUrl::fromLocalFile(path(name));
    data.setUrls(urls);
    data.setText(urls.front().toString()); // as file managers give it too
    QWidget* target = onField ? static_cast<QWidget*>(f.RzNumericEdit3) : f.RzPanel3;
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QCOMPARE(enter.isAccepted(), outcome != u"refused");
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents();
    if (outcome == u"open") {
        QCOMPARE(app.files.questions.size(), 1);
        QCOMPARE(f.program().gameFileName(), path(u"saved.velquard"_s));
        QCOMPARE(app.game.spinCount(), std::size_t(1));
    } else {
        QCOMPARE(app.files.questions.size(), 0);
        QCOMPARE(app.game.spinCount(), std::size_t(outcome == u"import" ? 5 : 2));
        QCOMPARE(f.RzNumericEdit3->text(), outcome == u"import" ? u"0"_s : u"10"_s);
    }
    QCOMPARE(app.files.messages, QStringList());
}

// After an import, an export or a save a note says what was done; it takes
// no focus, so the next number typed still records a spin; screen readers
// meet it as an alert that reads its text.
void TestFiles::notesSayWhatWasDone() {
    App app;
    TForm2& f = *app.form2;
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    play(f, {u"spin:3"_s, u"typed:12"_s});
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit3);
    QCOMPARE(f.note()->said(), QString());
    QString list;
    for (int i = 0; i < 511; ++i)
        list += QString::number(i % 37) + u'\n';
    act(app, {u"import:"_s + list}, m_dir->path());
    QCOMPARE(f.note()->said(), u"511 spins imported"_s);
    QAccessibleInterface* note = QAccessible::queryAccessibleInterface(f.note());
    QCOMPARE(note->role(), QAccessible::AlertMessage);
    QCOMPARE(note->text(QAccessible::Name), u"511 spins imported"_s);
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit3);
    QCOMPARE(f.RzNumericEdit3->selectedText(), u"29"_s); // the last number, to type over
    QTest::keyClicks(f.RzNumericEdit3, u"17"_s);
    QTest::keyClick(f.RzNumericEdit3, Qt::Key_Return);
    QCOMPARE(app.game.spinCount(), std::size_t(514));

    app.files.names << path(u"results 13.12"_s);
    f.program().exportSpinsAction()->trigger();
    QCOMPARE(f.note()->said(), u"514 spins written to %1"_s.arg(
                                   QDir::toNativeSeparators(path(u"results 13.12.csv"_s))));
    QCOMPARE(f.note()->focusPolicy(), Qt::NoFocus);
    QVERIFY(f.note()->testAttribute(Qt::WA_TransparentForMouseEvents));
    act(app, {u"import:4"_s}, m_dir->path());
    QCOMPARE(f.note()->said(), u"1 spin imported"_s);
    saveAs(app, path());
    QCOMPARE(f.note()->said(),
             u"515 spins saved in game.velquard; later spins go there as they come"_s);
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit3);
}

// The file given at the program's start may be missing: the message says
// so, and that the program starts with an empty game.
void TestFiles::openAtStart() {
    App app;
    QVERIFY(!app.form2->program().openGameAtStart(path(u"gone.velquard"_s)));
    QCOMPARE(app.files.messages,
             QStringList{u"Open game: Velquard could not open the game “%1”: the file does not "
                         "exist.\n\nVelquard starts with an empty game."_s.arg(
                             QDir::toNativeSeparators(path(u"gone.velquard"_s)))});
    QCOMPARE(app.game.spinCount(), std::size_t(0));
    QCOMPARE(app.form2->windowTitle(), u"Velquard v2.40"_s);
}

void TestFiles::systemDialogs_data() {
    QTest::addColumn<Dialogs::Purpose>("purpose");
    QTest::addColumn<QStringList>("filters");
    using P = Dialogs::Purpose;
    QTest::newRow("open game") << P::OpenGame
                               << QStringList{u"Velquard games (*.velquard)"_s, u"All files (*)"_s};
    QTest::newRow("save game") << P::SaveGame << QStringList{u"Velquard games (*.velquard)"_s};
    QTest::newRow("import spins") << P::ImportSpins
                                  << QStringList{u"Spin lists (*.csv *.txt)"_s, u"All files (*)"_s};
    QTest::newRow("export spins") << P::ExportSpins
                                  << QStringList{u"CSV (*.csv)"_s, u"Text (*.txt)"_s};
}

// The standard dialogs offer the files of their purpose first (plain lists
// of spins included) and open in the folder a file was last chosen in, in
// an earlier run too. Once one is gone the keyboard is back in the number
// field at once.
void TestFiles::systemDialogs() {
    QFETCH(Dialogs::Purpose, purpose);
    QFETCH(QStringList, filters);
    QVERIFY(QDir(m_dir->path()).mkdir(u"games"_s));
    const QString settings = m_dir->filePath(u"velquard.conf"_s);
    vq::Settings earlier(vq::test::testSettings(settings));
    earlier.setLastFolder(path(u"games"_s));
    vq::Settings remembered(vq::test::testSettings(settings));
    // An existing file to open, a new one to save: the dialog asks nothing more.
    using P = Dialogs::Purpose;
    const bool opens = purpose == P::OpenGame || purpose == P::ImportSpins;
    const QString chosen = path(opens ? u"chosen.csv"_s : u"new.csv"_s);
    if (opens) {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QStringList shownFilters;
    QString shownFolder;
    App app;
    app.form2->show();
    QApplication::setActiveWindow(app.form2);
    QVERIFY(QTest::qWaitForWindowActive(app.form2));
    app.form2->RzNumericEdit3->setFocus();
    vq::SystemDialogs dialogs(remembered);
    dialogs.setParent(app.form2);
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownFilters = dialog->nameFilters();
        shownFolder = dialog->directory().absolutePath();
        dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept(); // as the OK button does
    });
    const QString name = dialogs.fileName(purpose);
    QCOMPARE(QApplication::focusWidget(), app.form2->RzNumericEdit3);
    QCOMPARE(shownFilters, filters);
    QCOMPARE(shownFolder, path(u"games"_s));
    QCOMPARE(name, chosen);
    QCOMPARE(vq::Settings(vq::test::testSettings(settings)).lastFolder(), m_dir->path());
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
