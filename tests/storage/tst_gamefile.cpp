// The game file on the plain core: a game saved and read back is the same
// game, undo included, on the wheel it was played on; every change of a
// game with a file lands in it; a file at rest is a plain SQLite database
// of this program; files of formats 1 and 2 as those formats' programs
// wrote them are read as they are, as games of the single-zero wheel, and
// become format 3 once written, at once and whole; the details go in and
// come back, cut to their lengths; the numbers alone and the summary read
// as the whole game does; files that are not games, newer or damaged (a
// wheel or a pocket no game can have) are refused with their reason; a
// folder that cannot be written and a full disk stop the writer with their
// reason.

#include "storage/gamefile.h"
#include "storage/gamewriter.h"
#include "support/allocations.h"
#include "support/coregame.h"
#include "support/craftedfile.h"
#include "support/disklimits.h"
#include "support/formatone.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>


using namespace Qt::StringLiterals;
using vq::FileProblem;
using vq::Game;
using vq::GameFile;
using vq::GameHeader;
using vq::GameWriter;
using vq::PendingResult;
using vq::test::FileSizeLimit;
using vq::test::kept;
using vq::test::NotRoot;
using vq::test::playRandom;

Q_DECLARE_METATYPE(FileProblem::Kind)
Q_DECLARE_METATYPE(vq::GameDetails)
Q_DECLARE_METATYPE(vq::Wheel)

namespace {

// kept() and the figures that follow from the spins, which undo must bring back.
QStringList everything(const Game& g) {
    QStringList out = kept(g);
    QString figures;
    for (int c = 0; c < vq::ChartCount; ++c)
        for (int b = 0; b < vq::barCount(vq::ChartId(c)); ++b)
            figures += QString::number(g.tally(vq::ChartId(c), b)) + u' ';
    for (int m = 0; m < vq::MeterCount; ++m)
        figures += QString::number(g.meter(vq::MeterId(m))) + u' ';
    for (int i = 0; i < vq::DifferenceCount; ++i) {
        const vq::Extremes& e = g.extremes(i);
        figures += u"%1 %2 %3 %4 "_s.arg(e.min).arg(e.max).arg(e.minNew).arg(e.maxNew);
    }
    figures += QString::number(g.pressedNumber());
    out << figures;
    return out;
}

// Statements run on a file through a connection of the test's own.
void sql(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test"_s);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString& s : statements)
            QVERIFY2(q.exec(s), qPrintable(s + u": "_s + q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(u"test"_s);
}

void save(const Game& g, const QString& path) {
    Game copy(g.wheel());
    copy.setControls(g.controls(), g.controlsBeforeLock());
    g.forEachSpin(0, [&copy](const vq::RecordedSpin& s) { copy.appendRecorded(s); });
    copy.decide(g.pendingResult());
    auto writer = GameWriter::saveAs(copy, path, QDateTime::currentDateTimeUtc());
    writer->flush();
    QVERIFY(!writer->problem());
}

FileProblem readInto(const QString& path, Game& g) {
    GameHeader header;
    return GameFile::read(path, g, header);
}

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A big-endian field of a database's header.
qint32 headerField(const QByteArray& bytes, int at) {
    return qint32(quint32(quint8(bytes[at])) << 24 | quint32(quint8(bytes[at + 1])) << 16 |
                  quint32(quint8(bytes[at + 2])) << 8 | quint32(quint8(bytes[at + 3])));
}

std::vector<std::uint8_t> numbersOf(const Game& g) {
    std::vector<std::uint8_t> n;
    g.forEachSpin(0, [&n](const vq::RecordedSpin& s) { n.push_back(std::uint8_t(s.number)); });
    return n;
}

namespace formatone = vq::test::formatone;

} // namespace

class TestGameFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readBack_data();
    void readBack();
    void changesLand_data();
    void changesLand();
    void fileAtRest();
    void formatOneReadAsItIs();
    void formatOneUpgradedWhenWritten();
    void formatTwoReadAndUpgradedWhenWritten();
    void wheelKept_data();
    void wheelKept();
    void wheelRefused_data();
    void wheelRefused();
    void upgradeCutOff_data();
    void upgradeCutOff();
    void detailsKept_data();
    void detailsKept();
    void detailsNeverCut_data();
    void detailsNeverCut();
    void numbersAndSummary_data();
    void numbersAndSummary();
    void refused_data();
    void refused();
    void craftedPagesRefused();
    void readingStopsWhenAsked();
    void lockWaitsForItsSpin();
    void longImportInPieces();
    void folderNotWritable_data();
    void folderNotWritable();
    void diskFull();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name = u"game.velquard"_s) const { return m_dir->filePath(name); }
};

void TestGameFile::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestGameFile::cleanup() {
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_dir.reset();
}

void TestGameFile::readBack_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("events"); // of playRandom
    QTest::addColumn<int>("decision"); // then decided for the next spin
    QTest::newRow("a new game") << 0ULL << 0 << 0;
    QTest::newRow("a decision and nothing else") << 0ULL << 0 << 2;
    for (quint64 seed : {1ULL, 2ULL, 3ULL, 20260328ULL})
        QTest::addRow("random game %llu", seed) << seed << 600 << int(seed % 3);
}

// A game saved and read back is the same game, and stays the same through
// every undo back to its start and every redo.
void TestGameFile::readBack() {
    QFETCH(quint64, seed);
    QFETCH(int, events);
    QFETCH(int, decision);
    Game g;
    playRandom(g, seed, events);
    if (decision)
        g.decide(PendingResult(decision));
    save(g, path());
    Game r;
    QVERIFY(!readInto(path(), r));
    QCOMPARE(everything(r), everything(g));
    while (g.canUndo()) {
        g.undo();
        r.undo();
        QCOMPARE(everything(r), everything(g));
    }
    // What was taken back before the save is the original's alone to put back.
    while (r.canRedo()) {
        g.redo();
        r.redo();
    }
    QCOMPARE(everything(r), everything(g));
}

void TestGameFile::changesLand_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("spins, undo, redo")
        << QStringList{u"spin"_s, u"spin"_s, u"undo"_s, u"redo"_s, u"undo"_s, u"undo"_s, u"spin"_s};
    QTest::newRow("decisions and options")
        << QStringList{u"wl"_s, u"won"_s, u"spin"_s, u"lost"_s, u"current"_s, u"start"_s};
    QTest::newRow("an import, taken back and put back")
        << QStringList{u"spin"_s, u"import"_s, u"undo"_s, u"redo"_s, u"spin"_s, u"undo"_s,
                       u"undo"_s, u"import"_s};
    QTest::newRow("a typed first spin locks, undone and redone")
        << QStringList{u"typed"_s, u"undo"_s, u"redo"_s, u"spin"_s};
    QTest::newRow("random events") << QStringList{u"random"_s};
}

// After every change of a game with a file, the file gives back the game.
void TestGameFile::changesLand() {
    QFETCH(QStringList, steps);
    Game g;
    playRandom(g, 5, 40);
    auto writer = GameWriter::saveAs(g, path(), QDateTime::currentDateTimeUtc());
    vq::test::FakeQuestions q;
    int n = 0;
    for (const QString& step : steps) {
        if (step == u"spin")
            g.spin({.number = ++n % 37, .currentBalance = n * 1.5, .clicked = true, .typedStartBalance = {}}, q);
        else if (step == u"typed") {
            Game fresh;
            g.replaceWith(std::move(fresh)); // the file follows only the game's end: start anew
            writer.reset();
            writer = GameWriter::saveAs(g, path(), {});
            g.spin({.number = 17, .typedStartBalance = 0.0}, q);
        } else if (step == u"undo")
            g.undo();
        else if (step == u"redo")
            g.redo();
        else if (step == u"import")
            g.importSpins({{.number = 7, .balance = 1.25, .result = PendingResult::Won},
                           {.number = 0, .balance = -3, .result = {}},
                           {.number = 36, .balance = 1e15, .result = PendingResult::Lost}});
        else if (step == u"won" || step == u"lost")
            g.decide(step == u"won" ? PendingResult::Won : PendingResult::Lost);
        else if (step == u"wl")
            g.setWinLossOption(!g.controls().winLossChecked);
        else if (step == u"current")
            g.clickCurrentOption(!g.controls().currentChecked);
        else if (step == u"start")
            g.clickStartOption(!g.controls().startChecked);
        else if (step == u"random")
            playRandom(g, 11, 500);
        writer->flush();
        QVERIFY2(!writer->problem(), qPrintable(writer->problem().reason));
        Game r;
        QVERIFY(!readInto(path(), r));
        QCOMPARE(kept(r), kept(g));
    }
    QVERIFY(!writer->problem());
    writer.reset();
    Game r;
    QVERIFY(!readInto(path(), r));
    QCOMPARE(kept(r), kept(g));
}

// Let go, the file is a SQLite database marked as this program's, in
// rollback-journal mode with nothing beside it; saved over, it holds the
// new game.
void TestGameFile::fileAtRest() {
    Game first, second;
    playRandom(first, 1, 100);
    playRandom(second, 2, 100);
    const QDateTime began(QDate(2026, 3, 28), QTime(21, 0, 0), Qt::UTC);
    save(first, path());
    {
        auto writer = GameWriter::saveAs(second, path(), began);
    }
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"game.velquard"_s});
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(100);
    QVERIFY(head.startsWith("SQLite format 3"));
    QCOMPARE(int(head[18]), 1); // rollback journal, readable from a folder that cannot be written
    QCOMPARE(int(head[19]), 1);
    auto be32 = [&head](int at) {
        return qint32(quint32(quint8(head[at])) << 24 | quint32(quint8(head[at + 1])) << 16 |
                      quint32(quint8(head[at + 2])) << 8 | quint32(quint8(head[at + 3])));
    };
    QCOMPARE(be32(60), GameFile::Format);        // user_version
    QCOMPARE(be32(68), GameFile::ApplicationId); // application_id
    Game r;
    GameHeader header;
    QVERIFY(!GameFile::read(path(), r, header));
    QCOMPARE(kept(r), kept(second));
    QCOMPARE(header.began, began);
    QVERIFY(header.written.isValid());
}

// The stored file of format 1 reads as the game it holds, as format 1 with
// no details; reading leaves it as it is, byte for byte, with nothing
// beside it. Its numbers alone and its summary agree.
void TestGameFile::formatOneReadAsItIs() {
    const QByteArray stored = formatone::bytes();
    QVERIFY(stored.startsWith("SQLite format 3"));
    QCOMPARE(headerField(stored, 60), 1); // user_version
    QCOMPARE(headerField(stored, 68), GameFile::ApplicationId);
    QVERIFY(formatone::copyTo(path()));
    Game r;
    GameHeader header;
    const FileProblem p = GameFile::read(path(), r, header);
    QVERIFY2(!p, qPrintable(p.reason));
    QCOMPARE(header.format, 1);
    QVERIFY(header.details.isEmpty());
    QCOMPARE(header.began, formatone::header().began);
    const Game expected = formatone::game();
    QCOMPARE(everything(r), everything(expected));
    QCOMPARE(r.undoStepSize(), std::size_t(1));
    r.undo();
    QCOMPARE(r.undoStepSize(), std::size_t(3)); // the three spins imported together
    QCOMPARE(contents(path()), stored);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{u"game.velquard"_s});

    GameHeader summary;
    qint64 spins = 0;
    QVERIFY(!GameFile::readSummary(path(), summary, spins));
    QCOMPARE(spins, qint64(8));
    QCOMPARE(summary.format, 1);
    QCOMPARE(summary.began, header.began);
    std::vector<std::uint8_t> numbers;
    QVERIFY(!GameFile::readNumbers(path(), numbers, summary));
    QCOMPARE(numbers, numbersOf(expected));
    QCOMPARE(contents(path()), stored);
}

// Kept up to date by a writer, the file of format 1 is of format 3 from the
// writer's first commit on: the same game, no details yet, on the
// single-zero wheel; details and spins given later land in it.
void TestGameFile::formatOneUpgradedWhenWritten() {
    QVERIFY(formatone::copyTo(path()));
    Game g;
    GameHeader header;
    QVERIFY(!GameFile::read(path(), g, header));
    const vq::GameDetails details{u"Casino Barrière"_s, u"Table 4"_s, u"Wheel 7"_s,
                                  u"Left side of the room.\nNew croupier at ten."_s};
    {
        auto writer = GameWriter::resume(g, path(), header.details);
        writer->flush();
        QVERIFY2(!writer->problem(), qPrintable(writer->problem().reason));
        Game r;
        GameHeader h;
        QVERIFY(!GameFile::read(path(), r, h));
        QCOMPARE(h.format, GameFile::Format);
        QVERIFY(h.details.isEmpty());
        QVERIFY(h.wheel == vq::Wheel());
        QCOMPARE(h.began, header.began);
        QCOMPARE(everything(r), everything(g));

        writer->setDetails(details);
        vq::test::spin(g, 9);
        writer->flush();
        QVERIFY(!writer->problem());
    }
    QCOMPARE(headerField(contents(path()), 60), GameFile::Format);
    Game r;
    GameHeader h;
    QVERIFY(!GameFile::read(path(), r, h));
    QCOMPARE(h.format, GameFile::Format);
    QCOMPARE(h.details, details);
    QCOMPARE(kept(r), kept(g));
}

void TestGameFile::upgradeCutOff_data() {
    QTest::addColumn<bool>("committed");
    QTest::addColumn<int>("format");
    QTest::newRow("killed before the upgrade's commit") << false << 1;
    QTest::newRow("killed after it") << true << GameFile::Format;
}

// What a program killed during the upgrade leaves (the file and its
// write-ahead log) opens: as format 1 before the upgrade's commit, as
// format 3 after it; the same game either way.
void TestGameFile::upgradeCutOff() {
    QFETCH(bool, committed);
    QFETCH(int, format);
    QVERIFY(formatone::copyTo(path()));
    const QString cut = path(u"cut.velquard"_s);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"upgrade"_s);
        db.setDatabaseName(path());
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(u"PRAGMA journal_mode = WAL"_s));
        QVERIFY(q.exec(u"BEGIN IMMEDIATE"_s));
        for (const QString& statement : GameFile::upgradeSql(1))
            QVERIFY2(q.exec(statement), qPrintable(statement));
        if (committed)
            QVERIFY(q.exec(u"COMMIT"_s));
        for (const QString& suffix : {u""_s, u"-wal"_s})
            QVERIFY(QFile::copy(path() + suffix, cut + suffix));
        if (!committed)
            QVERIFY(q.exec(u"ROLLBACK"_s));
    }
    QSqlDatabase::removeDatabase(u"upgrade"_s);
    Game r;
    GameHeader h;
    const FileProblem p = GameFile::read(cut, r, h);
    QVERIFY2(!p, qPrintable(p.reason));
    QCOMPARE(h.format, format);
    QVERIFY(h.details.isEmpty());
    QCOMPARE(everything(r), everything(formatone::game()));
}

// The stored file of format 2 reads as the game it holds with its details,
// on the single-zero wheel where a zero loses, and reading leaves it as it
// is; kept up to date by a writer it is of format 3 from the first commit
// on, its wheel written as that, details and spins kept.
void TestGameFile::formatTwoReadAndUpgradedWhenWritten() {
    namespace formattwo = vq::test::formattwo;
    const QByteArray stored = formattwo::bytes();
    QCOMPARE(headerField(stored, 60), 2); // user_version
    QVERIFY(formattwo::copyTo(path()));
    Game g{vq::Wheel(vq::WheelKind::DoubleZero)}; // whatever it was, it becomes the file's
    GameHeader header;
    FileProblem p = GameFile::read(path(), g, header);
    QVERIFY2(!p, qPrintable(p.reason));
    QCOMPARE(header.format, 2);
    QVERIFY(header.wheel == vq::Wheel());
    QVERIFY(g.wheel() == vq::Wheel());
    QCOMPARE(header.details, formattwo::details());
    QCOMPARE(everything(g), everything(formatone::game()));
    GameHeader summary;
    qint64 spins = 0;
    QVERIFY(!GameFile::readSummary(path(), summary, spins));
    QVERIFY(summary.wheel == vq::Wheel());
    QCOMPARE(contents(path()), stored);

    {
        auto writer = GameWriter::resume(g, path(), header.details);
        writer->flush();
        QVERIFY2(!writer->problem(), qPrintable(writer->problem().reason));
        vq::test::spin(g, 9);
        writer->flush();
        QVERIFY(!writer->problem());
    }
    QCOMPARE(headerField(contents(path()), 60), GameFile::Format);
    Game r;
    GameHeader h;
    p = GameFile::read(path(), r, h);
    QVERIFY2(!p, qPrintable(p.reason));
    QCOMPARE(h.format, GameFile::Format);
    QVERIFY(h.wheel == vq::Wheel());
    QCOMPARE(h.details, formattwo::details());
    QCOMPARE(kept(r), kept(g));
}

void TestGameFile::wheelKept_data() {
    QTest::addColumn<vq::Wheel>("wheel");
    QTest::addColumn<bool>("whole"); // else kept up to date by a writer from an empty game
    using vq::WheelKind;
    using vq::ZeroRule;
    for (bool whole : {true, false}) {
        const char* how = whole ? "saved whole" : "written spin by spin";
        QTest::addRow("single zero, zero loses, %s", how) << vq::Wheel() << whole;
        QTest::addRow("single zero, la partage, %s", how)
            << vq::Wheel(WheelKind::SingleZero, ZeroRule::LaPartage) << whole;
        QTest::addRow("single zero, en prison, %s", how)
            << vq::Wheel(WheelKind::SingleZero, ZeroRule::EnPrison) << whole;
        QTest::addRow("double zero, %s", how) << vq::Wheel(WheelKind::DoubleZero) << whole;
    }
}

// A game keeps its wheel and zero rule in its file, and every pocket of
// that wheel (00 as the pocket 37 of double zero): the whole reading, the
// summary and the numbers alone give them back.
void TestGameFile::wheelKept() {
    QFETCH(vq::Wheel, wheel);
    QFETCH(bool, whole);
    Game g(wheel);
    std::unique_ptr<GameWriter> writer;
    if (!whole)
        writer = GameWriter::saveAs(g, path(), QDateTime::currentDateTimeUtc());
    playRandom(g, 35, 900);
    for (int p = 0; p < wheel.pocketCount(); ++p)
        vq::test::spin(g, p); // every pocket at least once
    if (whole)
        save(g, path());
    else
        writer->flush();
    writer.reset();
    Game r;
    GameHeader h;
    const FileProblem p = GameFile::read(path(), r, h);
    QVERIFY2(!p, qPrintable(p.reason));
    QVERIFY(h.wheel == wheel);
    QVERIFY(r.wheel() == wheel);
    QCOMPARE(everything(r), everything(g));
    QCOMPARE(r.hits(vq::Wheel::DoubleZero), g.hits(vq::Wheel::DoubleZero));
    GameHeader summary;
    qint64 spins = 0;
    QVERIFY(!GameFile::readSummary(path(), summary, spins));
    QVERIFY(summary.wheel == wheel);
    std::vector<std::uint8_t> numbers;
    GameHeader alone;
    QVERIFY(!GameFile::readNumbers(path(), numbers, alone));
    QVERIFY(alone.wheel == wheel);
    QCOMPARE(numbers, numbersOf(g));
}

void TestGameFile::wheelRefused_data() {
    QTest::addColumn<vq::Wheel>("wheel"); // of the game saved
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    const vq::Wheel single, dbl(vq::WheelKind::DoubleZero);
    QTest::newRow("00 in a single-zero game")
        << single << u"UPDATE spin SET number = 37 WHERE turn = 5"_s
        << u"spin 5 holds a value no spin can have"_s;
    QTest::newRow("a pocket past the double-zero wheel")
        << dbl << u"UPDATE spin SET number = 38 WHERE turn = 5"_s
        << u"spin 5 holds a value no spin can have"_s;
    QTest::newRow("00 in a game made single zero")
        << dbl << u"UPDATE wheel SET kind = 0"_s << u"holds a value no spin can have"_s;
    QTest::newRow("a kind of wheel not known")
        << single << u"UPDATE wheel SET kind = 2"_s
        << u"its wheel is of a kind Velquard does not know (2)"_s;
    QTest::newRow("a kind below the known")
        << single << u"UPDATE wheel SET kind = -1"_s
        << u"its wheel is of a kind Velquard does not know (-1)"_s;
    QTest::newRow("a kind as text") << single << u"UPDATE wheel SET kind = 'double'"_s
                                    << u"its wheel is of a kind Velquard does not know (double)"_s;
    QTest::newRow("a zero rule not known") << single << u"UPDATE wheel SET zero_rule = 3"_s
                                           << u"its zero rule is one Velquard does not know (3)"_s;
    QTest::newRow("a zero rule with a fraction")
        << single << u"UPDATE wheel SET zero_rule = 1.5"_s
        << u"its zero rule is one Velquard does not know (1.5)"_s;
    QTest::newRow("la partage at a double-zero table")
        << dbl << u"UPDATE wheel SET zero_rule = 1"_s
        << u"its double-zero wheel has a zero rule, which only a single-zero table has"_s;
    QTest::newRow("no wheel row") << single << u"DELETE FROM wheel"_s
                                  << u"it names no wheel for its game"_s;
}

// A wheel or a pocket no game can have is damage, said with its reason, by
// the whole reading, the summary (which reads no spin) and the numbers alone.
void TestGameFile::wheelRefused() {
    QFETCH(vq::Wheel, wheel);
    QFETCH(QString, change);
    QFETCH(QString, reason);
    Game g(wheel);
    for (int i = 0; i < 40; ++i)
        vq::test::spin(g, i % wheel.pocketCount()); // 00 at turn 38 on double zero
    save(g, path());
    sql(path(), {change});
    Game r;
    const FileProblem whole = readInto(path(), r);
    QCOMPARE(whole.kind, FileProblem::Kind::Damaged);
    QVERIFY2(whole.reason.contains(reason), qPrintable(whole.reason));
    std::vector<std::uint8_t> numbers;
    GameHeader h;
    const FileProblem alone = GameFile::readNumbers(path(), numbers, h);
    QCOMPARE(alone.kind, FileProblem::Kind::Damaged);
    QVERIFY2(alone.reason.contains(reason), qPrintable(alone.reason));
    qint64 spins = 0;
    const FileProblem summary = GameFile::readSummary(path(), h, spins);
    if (reason.contains(u"no spin can have"))
        QVERIFY(!summary); // it reads no spin
    else
        QCOMPARE(summary.reason, whole.reason);
}

void TestGameFile::detailsKept_data() {
    QTest::addColumn<vq::GameDetails>("given");
    QTest::addColumn<QString>("change"); // made to the file afterwards, a statement a line
    QTest::addColumn<vq::GameDetails>("read");
    const vq::GameDetails plain{u"Casino Barrière"_s, u"Table 4 – the one by the bar"_s,
                                u"Rad №7 🎡"_s, u"Notes\nover lines\n\twith a tab"_s};
    QTest::newRow("none") << vq::GameDetails{} << QString() << vq::GameDetails{};
    QTest::newRow("as given") << plain << QString() << plain;
    vq::GameDetails lines = plain;
    lines.casino = u"  Casino\nBarrière\t"_s;
    QTest::newRow("names on one line") << lines << QString() << plain;
    vq::GameDetails longOnes = plain;
    longOnes.wheel = QString(vq::GameDetails::MaxName, u'€'); // three bytes each
    longOnes.notes = QString(vq::GameDetails::MaxNotes, u'n');
    QTest::newRow("texts as long as a detail can hold, written by another program")
        << plain
        << u"UPDATE detail SET wheel = '%1', notes = '%2'"_s.arg(longOnes.wheel, longOnes.notes)
        << longOnes;
    vq::GameDetails oneLine = plain;
    oneLine.table = u"Table 4 by the bar"_s;
    QTest::newRow("a name over lines, written by another program")
        << plain << u"UPDATE detail SET table_name = 'Table 4' || char(10) || 'by the bar'"_s
        << oneLine;
}

// Details saved with a game come back as given, tidied, whole up to the
// length a detail can hold; a name over several lines is read on one.
void TestGameFile::detailsKept() {
    QFETCH(vq::GameDetails, given);
    QFETCH(QString, change);
    QFETCH(vq::GameDetails, read);
    Game g;
    playRandom(g, 7, 50);
    Game copy;
    copy.setControls(g.controls(), g.controlsBeforeLock());
    g.forEachSpin(0, [&copy](const vq::RecordedSpin& s) { copy.appendRecorded(s); });
    {
        auto writer =
            GameWriter::saveAs(copy, path(), QDateTime::currentDateTimeUtc(), given.tidied());
        writer->flush();
        QVERIFY(!writer->problem());
    }
    if (!change.isEmpty())
        sql(path(), change.split(u'\n'));
    Game r;
    GameHeader h;
    QVERIFY(!GameFile::read(path(), r, h));
    QCOMPARE(h.details, read);
    QCOMPARE(kept(r), kept(copy));
    qint64 spins = 0;
    GameHeader summary;
    QVERIFY(!GameFile::readSummary(path(), summary, spins));
    QCOMPARE(summary.details, read);
}

// A detail longer than a detail can hold, or holding a NUL character
// (which SQLite ends a text at), is refused with the reason: read cut, the
// next commit would write it back so.
void TestGameFile::detailsNeverCut_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("notes one character too long")
        << u"UPDATE detail SET notes = '%1'"_s.arg(QString(vq::GameDetails::MaxNotes + 1, u'n'))
        << u"in its details, the notes are longer than 10,000 characters"_s;
    QTest::newRow("notes of 10 MB")
        << u"UPDATE detail SET notes = printf('%.*c', 10000000, 'n')"_s
        << u"in its details, the notes are longer than 10,000 characters"_s;
    QTest::newRow("a wheel one character too long")
        << u"UPDATE detail SET wheel = '%1'"_s.arg(QString(vq::GameDetails::MaxName + 1, u'w'))
        << u"in its details, the wheel is longer than 120 characters"_s;
    QTest::newRow("a NUL in the wheel") << u"UPDATE detail SET wheel = 'Wheel' || char(0) || ' 7'"_s
                                        << u"in its details, the wheel holds a NUL character"_s;
    QTest::newRow("a NUL in the notes")
        << u"UPDATE detail SET notes = 'By the bar' || char(0) || 'and more'"_s
        << u"in its details, the notes hold a NUL character"_s;
}

void TestGameFile::detailsNeverCut() {
    QFETCH(QString, change);
    QFETCH(QString, reason);
    Game g;
    playRandom(g, 8, 40);
    save(g, path());
    sql(path(), {change});
    Game r;
    const FileProblem whole = readInto(path(), r);
    QCOMPARE(whole.kind, FileProblem::Kind::Damaged);
    QVERIFY2(whole.reason.contains(reason), qPrintable(whole.reason));
    GameHeader h;
    qint64 spins = 0;
    QCOMPARE(GameFile::readSummary(path(), h, spins).kind, FileProblem::Kind::Damaged);
}

void TestGameFile::numbersAndSummary_data() {
    QTest::addColumn<QString>("change"); // made to a saved game, a statement a line
    using K = FileProblem::Kind;
    QTest::addColumn<FileProblem::Kind>("whole");   // GameFile::read
    QTest::addColumn<FileProblem::Kind>("summary"); // readSummary
    QTest::addColumn<FileProblem::Kind>("numbers"); // readNumbers
    QTest::newRow("a game") << QString() << K::None << K::None << K::None;
    QTest::newRow("a number past the wheel")
        << u"UPDATE spin SET number = 37 WHERE turn = 3"_s << K::Damaged << K::None << K::Damaged;
    QTest::newRow("a number below it")
        << u"UPDATE spin SET number = -1 WHERE turn = 30"_s << K::Damaged << K::None << K::Damaged;
    QTest::newRow("a number as text")
        << u"UPDATE spin SET number = 'x' WHERE turn = 4"_s << K::Damaged << K::None << K::Damaged;
    QTest::newRow("a number with a fraction")
        << u"UPDATE spin SET number = 5.5 WHERE turn = 4"_s << K::Damaged << K::None << K::Damaged;
    QTest::newRow("a number as a blob") << u"UPDATE spin SET number = x'05' WHERE turn = 5"_s
                                        << K::Damaged << K::None << K::Damaged;
    QTest::newRow("a gap in the turns")
        << u"DELETE FROM spin WHERE turn = 2"_s << K::Damaged << K::None << K::Damaged;
    QTest::newRow("a turn far past the others")
        << u"UPDATE spin SET turn = 9000000000000000 WHERE turn = 2"_s << K::Damaged << K::Damaged
        << K::Damaged;
    // The numbers alone read the turns and numbers only.
    QTest::newRow("a balance as text")
        << u"UPDATE spin SET balance = 'abc' WHERE turn = 2"_s << K::Damaged << K::None << K::None;
    QTest::newRow("no game row") << u"DELETE FROM game"_s << K::Damaged << K::Damaged << K::Damaged;
    QTest::newRow("a newer format") << u"PRAGMA user_version = 4\nUPDATE game SET format = 4"_s
                                    << K::Newer << K::Newer << K::Newer;
}

// The summary and the numbers alone refuse what the whole reading refuses,
// as far as they read; what they give agrees with the game read whole.
void TestGameFile::numbersAndSummary() {
    QFETCH(QString, change);
    QFETCH(FileProblem::Kind, whole);
    QFETCH(FileProblem::Kind, summary);
    QFETCH(FileProblem::Kind, numbers);
    Game g;
    playRandom(g, 9, 3000);
    save(g, path());
    if (!change.isEmpty())
        sql(path(), change.split(u'\n'));
    Game r;
    QCOMPARE(readInto(path(), r).kind, whole);
    GameHeader h;
    qint64 spins = -1;
    QCOMPARE(GameFile::readSummary(path(), h, spins).kind, summary);
    if (summary == FileProblem::Kind::None)
        QCOMPARE(spins, qint64(g.spinCount())); // the last turn, a gap or not
    std::vector<std::uint8_t> read;
    QCOMPARE(GameFile::readNumbers(path(), read, h).kind, numbers);
    if (numbers == FileProblem::Kind::None)
        QCOMPARE(read, numbersOf(g));
}

void TestGameFile::refused_data() {
    QTest::addColumn<QString>("make");  // what becomes of the file of a saved game
    QTest::addColumn<FileProblem::Kind>("kind");
    using K = FileProblem::Kind;
    QTest::newRow("no file") << u"remove"_s << K::Missing;
    QTest::newRow("a folder") << u"folder"_s << K::NotAGame;
    QTest::newRow("an empty file") << u"empty"_s << K::NotAGame;
    QTest::newRow("a text file") << u"text"_s << K::NotAGame;
    QTest::newRow("another program's database") << u"other"_s << K::NotAGame;
    QTest::newRow("a newer format") << u"newer"_s << K::Newer;
    QTest::newRow("cut in half") << u"truncate"_s << K::Damaged;
    QTest::newRow("pages overwritten") << u"overwrite"_s << K::Damaged;
    QTest::newRow("a number out of range")
        << u"UPDATE spin SET number = 40 WHERE turn = 3"_s << K::Damaged;
    QTest::newRow("a number just past the wheel")
        << u"UPDATE spin SET number = 37 WHERE turn = 3"_s << K::Damaged;
    QTest::newRow("a number below it") << u"UPDATE spin SET number = -1 WHERE turn = 3"_s
                                       << K::Damaged;
    QTest::newRow("a number with a fraction")
        << u"UPDATE spin SET number = 5.5 WHERE turn = 4"_s << K::Damaged;
    QTest::newRow("a result as text") << u"UPDATE spin SET result = 'won' WHERE turn = 5"_s << K::Damaged;
    QTest::newRow("a balance as a blob")
        << u"UPDATE spin SET balance = x'00' WHERE turn = 6"_s << K::Damaged;
    QTest::newRow("an infinite balance")
        << u"UPDATE spin SET balance = 9e999 WHERE turn = 7"_s << K::Damaged;
    QTest::newRow("a balance as text")
        << u"UPDATE spin SET balance = 'abc' WHERE turn = 2"_s << K::Damaged;
    QTest::newRow("a balance past the limit")
        << u"UPDATE spin SET balance = 2e15 WHERE turn = 2"_s << K::Damaged;
    QTest::newRow("unknown flags") << u"UPDATE spin SET flags = 24 WHERE turn = 9"_s << K::Damaged;
    QTest::newRow("a gap in the turns") << u"DELETE FROM spin WHERE turn = 2"_s << K::Damaged;
    QTest::newRow("no game row") << u"DELETE FROM game"_s << K::Damaged;
    QTest::newRow("no spin table") << u"DROP TABLE spin"_s << K::Damaged;
    QTest::newRow("a view for the spins")
        << u"ALTER TABLE spin RENAME TO old\nCREATE VIEW spin AS SELECT * FROM old"_s << K::Damaged;
    QTest::newRow("a column added") << u"ALTER TABLE spin ADD COLUMN note TEXT"_s << K::Damaged;
    QTest::newRow("a trigger")
        << u"CREATE TRIGGER t AFTER INSERT ON spin BEGIN DELETE FROM game; END"_s << K::Damaged;
    QTest::newRow("an index") << u"CREATE INDEX n ON spin (number)"_s << K::Damaged;
    QTest::newRow("controls out of range") << u"UPDATE game SET controls = 256"_s << K::Damaged;
    QTest::newRow("a decision out of range") << u"UPDATE game SET pending = 3"_s << K::Damaged;
    QTest::newRow("formats that disagree") << u"UPDATE game SET format = 0"_s << K::Damaged;
    QTest::newRow("format 2 without its detail row") << u"DELETE FROM detail"_s << K::Damaged;
    QTest::newRow("format 2 without its detail table") << u"DROP TABLE detail"_s << K::Damaged;
    QTest::newRow("a detail column added")
        << u"ALTER TABLE detail ADD COLUMN dealer TEXT"_s << K::Damaged;
    QTest::newRow("a detail as a blob") << u"UPDATE detail SET notes = x'00'"_s << K::Damaged;
    QTest::newRow("format 1 with a detail table")
        << u"PRAGMA user_version = 1\nUPDATE game SET format = 1"_s << K::Damaged;
    QTest::newRow("format 1 named format 2")
        << u"format 1:PRAGMA user_version = 2\nUPDATE game SET format = 2"_s << K::Damaged;
    QTest::newRow("format 1 with an index")
        << u"format 1:CREATE INDEX n ON spin (number)"_s << K::Damaged;
    QTest::newRow("format 2 with a wheel table")
        << u"PRAGMA user_version = 2\nUPDATE game SET format = 2"_s << K::Damaged;
    QTest::newRow("format 3 without its wheel table") << u"DROP TABLE wheel"_s << K::Damaged;
    QTest::newRow("a wheel column added")
        << u"ALTER TABLE wheel ADD COLUMN zeros INTEGER"_s << K::Damaged;
}

// A file that is not a game of this program, or a damaged one, is refused
// with its reason; reading never changes it.
void TestGameFile::refused() {
    QFETCH(QString, make);
    QFETCH(FileProblem::Kind, kind);
    Game g;
    playRandom(g, 3, 8000);
    save(g, path());
    QFile file(path());
    if (make == u"remove") {
        QVERIFY(file.remove());
    } else if (make == u"folder") {
        QVERIFY(file.remove());
        QVERIFY(QDir(m_dir->path()).mkdir(u"game.velquard"_s));
    } else if (make == u"empty" || make == u"text") {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(make == u"text" ? "17,5,0\n32\n" : "");
        file.close();
    } else if (make == u"other") {
        QVERIFY(file.remove());
        sql(path(), {u"CREATE TABLE spin (turn INTEGER PRIMARY KEY, number INTEGER)"_s,
                     u"INSERT INTO spin VALUES (1, 17)"_s});
    } else if (make == u"newer") {
        sql(path(), {u"PRAGMA user_version = 4"_s, u"UPDATE game SET format = 4"_s});
    } else if (make.startsWith(u"format 1:")) { // the stored file of format 1, changed
        QVERIFY(formatone::copyTo(path()));
        sql(path(), make.mid(9).split(u'\n'));
    } else if (make == u"truncate") {
        QVERIFY(file.resize(file.size() / 2));
    } else if (make == u"overwrite") {
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 60000);
        file.seek(40000);
        file.write(QByteArray(20000, char(0xAB)));
        file.close();
    } else {
        sql(path(), make.split(u'\n')); // a statement a line
    }
    const QByteArray before = QFile::exists(path()) && QFileInfo(path()).isFile()
                                  ? [this] { QFile f(path()); f.open(QIODevice::ReadOnly); return f.readAll(); }()
                                  : QByteArray();
    Game r;
    const FileProblem p = readInto(path(), r);
    QCOMPARE(p.kind, kind);
    QVERIFY(!p.reason.isEmpty());
    if (!before.isEmpty()) {
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == before);
    }
}

// Pages walked over and over are refused as damage, and quickly: the last
// turn claims more spins than the file can hold, or a turn comes out of
// place; reading never goes past it.
void TestGameFile::craftedPagesRefused() {
    QVERIFY(vq::test::crafted::twiceReadLeaf(path(u"twice.velquard"_s)));
    Game twice;
    int farthest = 0;
    const vq::Progress read =
        vq::Progress::watched([&farthest](int permille) { farthest = std::max(farthest, permille); });
    GameHeader header;
    FileProblem p = GameFile::read(path(u"twice.velquard"_s), twice, header, read);
    QCOMPARE(p.kind, FileProblem::Kind::Damaged);
    QCOMPARE(p.reason, u"it is damaged (its turns do not run from 1 without a gap)"_s);
    QVERIFY(twice.spinCount() < 3000);

    const quint64 claimed = vq::test::crafted::endlessSpins(path(u"endless.velquard"_s));
    QVERIFY(claimed > 50'000'000);
    Game endless;
    p = GameFile::read(path(u"endless.velquard"_s), endless, header, read);
    QCOMPARE(p.kind, FileProblem::Kind::Damaged);
    QCOMPARE(p.reason, u"it is damaged (it claims more spins than its size can hold)"_s);
    QCOMPARE(endless.spinCount(), std::size_t(0));
    QCOMPARE(farthest, 0);

    // The numbers alone and the summary stop as soon.
    std::vector<std::uint8_t> numbers;
    p = GameFile::readNumbers(path(u"twice.velquard"_s), numbers, header, read);
    QCOMPARE(p.reason, u"it is damaged (its turns do not run from 1 without a gap)"_s);
    QVERIFY(numbers.size() < 3000);
    p = GameFile::readNumbers(path(u"endless.velquard"_s), numbers, header, read);
    QCOMPARE(p.reason, u"it is damaged (it claims more spins than its size can hold)"_s);
    qint64 spins = 0;
    p = GameFile::readSummary(path(u"endless.velquard"_s), header, spins);
    QCOMPARE(p.reason, u"it is damaged (it claims more spins than its size can hold)"_s);
    QCOMPARE(farthest, 0);
}

// The progress is told as spins are read; a stop ends the reading.
void TestGameFile::readingStopsWhenAsked() {
    Game g;
    for (int i = 0; i < 200'000; ++i)
        g.appendRecorded({.number = i % 37});
    save(g, path());
    // Told in thousandths of the whole: 65,536 and 131,072 of 200,000 spins.
    QList<int> told;
    vq::Progress stopSecond;
    stopSecond = vq::Progress::watched([&told, &stopSecond](int permille) {
        told << permille;
        if (told.size() == 2)
            stopSecond.stop();
    });
    Game r;
    GameHeader header;
    const FileProblem p = GameFile::read(path(), r, header, stopSecond);
    QCOMPARE(p.kind, FileProblem::Kind::Cancelled);
    QCOMPARE(told, (QList<int>{327, 655}));
    told.clear();
    stopSecond = vq::Progress::watched([&told, &stopSecond](int permille) {
        told << permille;
        if (told.size() == 2)
            stopSecond.stop();
    });
    std::vector<std::uint8_t> numbers;
    QCOMPARE(GameFile::readNumbers(path(), numbers, header, stopSecond).kind,
             FileProblem::Kind::Cancelled);
    QCOMPARE(told, (QList<int>{327, 655}));
}

// A typed first spin locks the balance controls before anything of it is
// recorded; while its balance question is open, the file holds neither the
// lock nor the spin: a program killed then leaves a game that can go on.
// Once the spin is whole, both are in the file.
void TestGameFile::lockWaitsForItsSpin() {
    Game g;
    g.clickCurrentOption(true);
    auto writer = GameWriter::saveAs(g, path(), QDateTime::currentDateTimeUtc());
    writer->flush();
    vq::test::FakeQuestions q;
    QStringList whileAsked;
    q.onBalanceAsked = [&] {
        QVERIFY(g.controls().locked);
        writer->flush();
        QCoreApplication::processEvents();
        Game r;
        QVERIFY(!readInto(path(), r));
        whileAsked = kept(r);
    };
    q.balanceAnswers = QStringList{u"120"_s};
    g.spin({.number = 17, .typedStartBalance = 0.0}, q);
    QCOMPARE(q.balanceAsked, 1);
    QCOMPARE(whileAsked.size(), 3); // no spin
    QVERIFY2(whileAsked[0].endsWith(u"locked 0"_s), qPrintable(whileAsked[0]));
    writer->flush();
    Game r;
    QVERIFY(!readInto(path(), r));
    QCOMPARE(kept(r), kept(g));
    QVERIFY(r.controls().locked);
}

// A long import goes to the file in pieces: the writer holds a few of them
// at a time, however long the import; the file holds a prefix of the game
// whenever it is read; spins recorded after the import follow it in order.
void TestGameFile::longImportInPieces() {
    constexpr int Spins = 400'000;
    std::vector<vq::RecordedSpin> imported(Spins);
    for (int i = 0; i < Spins; ++i)
        imported[std::size_t(i)] = {.number = i % 37, .balance = double(i)};
    std::size_t alone = 0;
    {
        Game g;
        vq::test::play(g, {1, 2});
        vq::test::AllocationPeak peak;
        g.importSpins(imported);
        alone = peak.bytes();
    }
    Game g;
    vq::test::play(g, {1, 2});
    auto writer = GameWriter::saveAs(g, path(), QDateTime::currentDateTimeUtc());
    writer->flush();
    std::size_t withFile = 0;
    {
        vq::test::AllocationPeak peak;
        g.importSpins(imported);
        withFile = peak.bytes();
    }
    QVERIFY2(withFile < alone + 8 * 1024 * 1024,
             qPrintable(u"%1 beside %2 bytes"_s.arg(withFile).arg(alone)));
    vq::test::spin(g, 36);
    const std::vector<vq::RecordedSpin> all = vq::test::spinsOf(g);
    for (int look = 0; look < 4; ++look) {
        QTest::qWait(30); // the writer asks for the next pieces through the event loop
        Game r;
        QVERIFY(!readInto(path(), r));
        const std::vector<vq::RecordedSpin> part = vq::test::spinsOf(r);
        QVERIFY(part.size() >= 2);
        QVERIFY(std::equal(part.begin(), part.end(), all.begin()));
    }
    writer->flush();
    Game r;
    QVERIFY(!readInto(path(), r));
    QCOMPARE(r.spinCount(), std::size_t(Spins + 3));
    QCOMPARE(r.lastNumber(), 36);
}

void TestGameFile::folderNotWritable_data() {
    QTest::addColumn<bool>("opened"); // a game read from the folder, rather than saved into it
    QTest::newRow("saving into it") << false;
    QTest::newRow("a game opened from it") << true;
}

// A folder that cannot be written stops the writer with its reason, told
// once; the game goes on.
void TestGameFile::folderNotWritable() {
    QFETCH(bool, opened);
    Game g;
    playRandom(g, 4, 200);
    if (opened)
        save(g, path());
    QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup |
                                                     QFile::ReadOther | QFile::ExeOther));
    Game r;
    if (opened)
        QVERIFY(!readInto(path(), r));
    {
        NotRoot notRoot;
        auto writer = opened ? GameWriter::resume(r, path())
                             : GameWriter::saveAs(g, path(), QDateTime::currentDateTimeUtc());
        QSignalSpy failed(writer.get(), &GameWriter::failed);
        writer->flush();
        QCOMPARE(writer->problem().kind, FileProblem::Kind::NotWritable);
        QCoreApplication::sendPostedEvents(writer.get());
        QCOMPARE(failed.count(), 1);
        vq::test::FakeQuestions q;
        (opened ? r : g).spin({.number = 5, .typedStartBalance = {}}, q);
        writer->flush();
    }
    QCOMPARE(QFile::exists(path()), opened);
}

// A disk that fills up stops the writer with its reason; the file keeps
// what it had, and nothing later goes into it.
void TestGameFile::diskFull() {
    Game g;
    playRandom(g, 6, 300);
    auto writer = GameWriter::saveAs(g, path(), QDateTime::currentDateTimeUtc());
    writer->flush();
    const QStringList before = kept(g);
    vq::test::FakeQuestions q;
    {
        FileSizeLimit full(4096);
        for (int n = 0; n < 37; ++n)
            g.spin({.number = n, .currentBalance = 1, .typedStartBalance = {}}, q);
        writer->flush();
    }
    const FileProblem p = writer->problem();
    QVERIFY2(p.kind == FileProblem::Kind::DiskFull || p.kind == FileProblem::Kind::WriteFailed,
             qPrintable(p.reason));
    g.spin({.number = 9, .typedStartBalance = {}}, q);
    writer->flush();
    writer.reset();
    Game r;
    QVERIFY(!readInto(path(), r));
    QCOMPARE(kept(r), before);
}

QTEST_GUILESS_MAIN(TestGameFile)
#include "tst_gamefile.moc"
