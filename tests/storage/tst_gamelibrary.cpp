// The games of a folder as the wheel dossier lists them: every game file with
// its details, spins and dates, read without its spins; files that are not
// games, damaged, newer, crafted to claim more than they hold, open in
// another program or another name of a file listed are listed with their
// reason and never stop the list; nothing in the folder changes; the games
// group by their wheel's name, whatever its case and blanks, in the order
// they were played.

#include "storage/gamefile.h"
#include "storage/gamefilelock.h"
#include "storage/gamelibrary.h"
#include "support/craftedfile.h"
#include "support/formatone.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using vq::FileProblem;
using vq::GameDetails;
using vq::GameFile;
using vq::GameLibrary;
using vq::LibraryGame;
using K = FileProblem::Kind;

namespace {

const QDateTime Day(QDate(2026, 3, 1), QTime(20, 0), QTimeZone::utc());

// A game of `spins` spins (numbers in a fixed order, every pocket of its
// wheel) begun `day` days after Day.
bool makeGame(const QString& path, const QString& wheel, int spins, int day,
              vq::Wheel kind = vq::Wheel()) {
    vq::GameHeader h;
    h.began = Day.addDays(day);
    h.details = {u"Casino %1"_s.arg(day), u"Table %1"_s.arg(day % 3), wheel, {}};
    h.wheel = kind;
    std::vector<vq::RecordedSpin> list(static_cast<std::size_t>(spins));
    for (int i = 0; i < spins; ++i)
        list[std::size_t(i)].number = (i * 7 + day) % kind.pocketCount();
    return !GameFile::create(path, h, list);
}

void sql(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test"_s);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString& s : statements)
            QVERIFY(q.exec(s));
    }
    QSqlDatabase::removeDatabase(u"test"_s);
}

// Every file under `folder`, hidden ones too, with a digest of its bytes.
QStringList everyFile(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QByteArray digest =
            f.open(QIODevice::ReadOnly)
                ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                : QByteArray("unreadable");
        out << QDir(folder).relativeFilePath(path) + u' ' + QString::fromLatin1(digest);
    }
    out.sort();
    return out;
}

const LibraryGame* named(const vq::Listing& l, const QString& name) {
    for (const LibraryGame& g : l.games)
        if (g.name == name)
            return &g;
    return nullptr;
}

} // namespace

class TestGameLibrary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { m_dir.reset(); }
    void listsEveryGameFile();
    void groupsByWheel();
    void folderThatCannotBeListed();
    void stopsWhenAsked();
    void wheelKeys_data();
    void wheelKeys();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    void fill();
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestGameLibrary::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Games of three wheels (one of them not named, one game of format 1, one
// of a double-zero wheel), and what a folder of games may hold besides.
void TestGameLibrary::fill() {
    QVERIFY(makeGame(path(u"a.velquard"_s), u"Wheel 7"_s, 300, 5));
    QVERIFY(makeGame(path(u"B.velquard"_s), u" wheel  7 "_s, 120, 2));
    QVERIFY(
        makeGame(path(u"c.velquard"_s), u"Wheel 2"_s, 80, 3, vq::Wheel(vq::WheelKind::DoubleZero)));
    QVERIFY(makeGame(path(u"d.velquard"_s), QString(), 40, 1));
    QVERIFY(vq::test::formatone::copyTo(path(u"old.velquard"_s)));
    QVERIFY(makeGame(path(u"newer.velquard"_s), u"Wheel 7"_s, 10, 9));
    sql(path(u"newer.velquard"_s), {u"PRAGMA user_version = 4"_s, u"UPDATE game SET format = 4"_s});
    QVERIFY(makeGame(path(u"cut.velquard"_s), u"Wheel 7"_s, 5000, 9));
    QFile cut(path(u"cut.velquard"_s));
    QVERIFY(cut.resize(cut.size() / 2));
    QVERIFY(vq::test::crafted::endlessSpins(path(u"endless.velquard"_s)) > 0);
    QFile text(path(u"list.velquard"_s));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("17, 5, 0\n");
    text.close();
    QFile notes(path(u"notes.txt"_s));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    QVERIFY(QFile::link(path(u"a.velquard"_s), path(u"link.velquard"_s)));
    QVERIFY(makeGame(path(u"theirs.velquard"_s), u"Wheel 7"_s, 60, 4));
    QVERIFY(QDir(m_dir->path()).mkdir(u"older"_s));
    QVERIFY(makeGame(path(u"older/e.velquard"_s), u"Wheel 7"_s, 10, 0));
}

// Each game file of the folder (not of its subfolders), by name, with what
// its game row says and the spins it claims; the others with their reason.
void TestGameLibrary::listsEveryGameFile() {
    fill();
    QLockFile theirs(vq::GameFileLock::lockFileName(path(u"theirs.velquard"_s)));
    QVERIFY(theirs.tryLock(0)); // another program's, as far as the listing can tell
    const QStringList before = everyFile(m_dir->path());

    const vq::Listing l = GameLibrary::list(m_dir->path());
    QVERIFY(!l.problem);
    QVERIFY(!l.cancelled);
    QStringList names;
    for (const LibraryGame& g : l.games)
        names << g.name;
    QCOMPARE(names, (QStringList{u"a.velquard"_s, u"B.velquard"_s, u"c.velquard"_s,
                                 u"cut.velquard"_s, u"d.velquard"_s, u"endless.velquard"_s,
                                 u"link.velquard"_s, u"list.velquard"_s, u"newer.velquard"_s,
                                 u"old.velquard"_s, u"theirs.velquard"_s}));

    const LibraryGame* a = named(l, u"a.velquard"_s);
    QVERIFY(!a->problem);
    QCOMPARE(a->path, path(u"a.velquard"_s));
    QCOMPARE(a->format, GameFile::Format);
    QCOMPARE(a->spins, qint64(300));
    QCOMPARE(a->details, (GameDetails{u"Casino 5"_s, u"Table 2"_s, u"Wheel 7"_s, {}}));
    QCOMPARE(a->began, Day.addDays(5));
    QVERIFY(a->lastWritten.isValid() && a->lastWritten > a->began);
    QVERIFY(!a->heldHere && !a->inMemory);
    QVERIFY(a->wheel == vq::Wheel());
    QVERIFY(named(l, u"c.velquard"_s)->wheel == vq::Wheel(vq::WheelKind::DoubleZero));

    const LibraryGame* old = named(l, u"old.velquard"_s);
    QVERIFY(!old->problem);
    QCOMPARE(old->format, 1);
    QCOMPARE(old->spins, qint64(8));
    QVERIFY(old->details.isEmpty());
    QVERIFY(old->wheel == vq::Wheel());
    QCOMPARE(old->began, vq::test::formatone::header().began);

    const QList<std::pair<QString, QString>> refused{
        {u"cut.velquard"_s, u"it is damaged"_s},
        {u"endless.velquard"_s, u"it is damaged (it claims more spins than its size can hold)"_s},
        {u"link.velquard"_s, u"it is another name of “a.velquard”"_s},
        {u"list.velquard"_s, u"it is not a Velquard game (it is not a database)"_s},
        {u"newer.velquard"_s, u"it was saved by a newer version of Velquard (game format 4; "
                              "this version reads formats 1 to 3)"_s},
        {u"theirs.velquard"_s, u"it is open in another Velquard"_s}};
    for (const auto& [name, reason] : refused) {
        const LibraryGame* g = named(l, name);
        QVERIFY2(g->problem && g->problem.reason.startsWith(reason),
                 qPrintable(name + u": "_s + g->problem.reason));
    }
    QCOMPARE(named(l, u"theirs.velquard"_s)->problem.kind, K::InUse);
    QCOMPARE(named(l, u"theirs.velquard"_s)->details.wheel, u"Wheel 7"_s); // read all the same
    QCOMPARE(named(l, u"link.velquard"_s)->problem.kind, K::SameFile);
    QCOMPARE(named(l, u"endless.velquard"_s)->spins, qint64(0));
    QCOMPARE(everyFile(m_dir->path()), before);

    // A game this program keeps (the game on screen) is marked so.
    FileProblem p;
    const auto mine = vq::GameFileLock::take(path(u"c.velquard"_s), p);
    QVERIFY(mine);
    QVERIFY(GameLibrary::list(m_dir->path()).games[2].heldHere);
}

// The games that can be pooled, by their wheel's name whatever its case and
// blanks; in each group in the order the games were played; the unnamed
// wheel last. A game of another program, or refused, belongs to none.
void TestGameLibrary::groupsByWheel() {
    fill();
    QLockFile theirs(vq::GameFileLock::lockFileName(path(u"theirs.velquard"_s)));
    QVERIFY(theirs.tryLock(0));
    vq::Listing l = GameLibrary::list(m_dir->path());
    // The game on screen, as the window adds it: no file, begun last.
    LibraryGame screen;
    screen.name = u"This game"_s;
    screen.inMemory = true;
    screen.details.wheel = u"WHEEL 7"_s;
    screen.spins = 25;
    screen.began = Day.addDays(30);
    l.games.push_back(screen);

    const std::vector<vq::WheelGroup> groups = GameLibrary::groups(l.games);
    QStringList seen;
    for (const vq::WheelGroup& g : groups) {
        QStringList games;
        for (std::size_t i : g.games)
            games << l.games[i].name;
        seen << u"%1 (%2 spins): %3"_s.arg(g.name).arg(g.spins).arg(games.join(u", "_s));
    }
    QCOMPARE(seen, (QStringList{u"Wheel 2 (80 spins): c.velquard"_s,
                                u"wheel 7 (445 spins): B.velquard, a.velquard, This game"_s,
                                u"Wheel not named (48 spins): d.velquard, old.velquard"_s}));
}

void TestGameLibrary::folderThatCannotBeListed() {
    fill();
    vq::Listing l = GameLibrary::list(path(u"none"_s));
    QCOMPARE(l.problem.kind, K::Missing);
    QVERIFY(l.games.empty());
    l = GameLibrary::list(path(u"a.velquard"_s));
    QCOMPARE(l.problem.kind, K::Unreadable);
    // A folder is listed alone, without its subfolders.
    l = GameLibrary::list(path(u"older"_s));
    QVERIFY(!l.problem);
    QCOMPARE(l.games.size(), std::size_t(1));
}

// Told after each file (in thousandths of the 11 files); a stop ends the
// listing, which then lists nothing.
void TestGameLibrary::stopsWhenAsked() {
    fill();
    QList<int> told;
    vq::Progress progress;
    progress = vq::Progress::watched([&told, &progress](int permille) {
        told << permille;
        if (told.size() == 3)
            progress.stop();
    });
    const vq::Listing l = GameLibrary::list(m_dir->path(), progress);
    QVERIFY(l.cancelled);
    QVERIFY(l.games.empty());
    QCOMPARE(told, (QList<int>{90, 181, 272}));
}

void TestGameLibrary::wheelKeys_data() {
    QTest::addColumn<QString>("wheel");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("as typed") << u"Wheel 7"_s << u"wheel 7"_s << u"Wheel 7"_s;
    QTest::newRow("blanks") << u"  Wheel \t 7 "_s << u"wheel 7"_s << u"Wheel 7"_s;
    QTest::newRow("capitals") << u"WHEEL 7"_s << u"wheel 7"_s << u"WHEEL 7"_s;
    QTest::newRow("accented capitals") << u"ROUE É"_s << u"roue é"_s << u"ROUE É"_s;
    QTest::newRow("none") << QString() << QString() << u"Wheel not named"_s;
    QTest::newRow("blanks only") << u"   "_s << QString() << u"Wheel not named"_s;
}

void TestGameLibrary::wheelKeys() {
    QFETCH(QString, wheel);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QCOMPARE(GameLibrary::wheelKey(wheel), key);
    QCOMPARE(GameLibrary::wheelName(wheel), name);
}

QTEST_GUILESS_MAIN(TestGameLibrary)
#include "tst_gamelibrary.moc"
