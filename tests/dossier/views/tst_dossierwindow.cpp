// The wheel dossier's window on its own library: a folder with three games
// of one wheel and one of another (and a file that is no game) is listed
// with its wheels; choosing the wheel pools the right three, in the order
// they were played, and shows figures that a computation of the test's own
// gives from the same spins: hits per number and sector, the sleepers, the
// chi-square and the runs of red and black across game boundaries. The
// game on screen joins the pool of its wheel, once, never through its file;
// Cancel stops the work and leaves the window as it was; the folder comes
// from the game's file, from the player, or from the last run. Every text
// is a label or a table cell whose name is its text.

#include "dossier/battery.h"
#include "dossier/batterypower.h"
#include "dossier/views/dossiertables.h"
#include "dossier/views/dossierwindow.h"
#include "storage/gamefile.h"
#include "storage/gamesession.h"
#include "storage/gamewriter.h"
#include "support/program.h"
#include "support/widgets.h"
#include "text/figuretext.h"
#include "tracking/game.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <boost/math/distributions/chi_squared.hpp>

#include <cmath>
#include <random>

using namespace Qt::StringLiterals;
using vq::DossierWindow;
using vq::Game;
using vq::GameSession;
using vq::test::TestProgram;

namespace {

const QDateTime Day(QDate(2026, 3, 1), QTime(20, 0), QTimeZone::utc());
constexpr int Waited =
    30000; // ms: the work of a pool of a few thousand spins takes well under a second

std::vector<int> draw(std::uint32_t seed, int spins) {
    std::mt19937 rng(seed);
    std::vector<int> n(static_cast<std::size_t>(spins));
    for (int& x : n)
        x = int(rng() % 37);
    return n;
}

bool makeGame(const QString& path, const QString& wheel, const std::vector<int>& numbers, int day,
              vq::Wheel kind = vq::Wheel()) {
    vq::GameHeader h;
    h.wheel = kind;
    h.began = Day.addDays(day);
    h.details = {u"Casino Barrière"_s, u"Table %1"_s.arg(day), wheel, {}};
    std::vector<vq::RecordedSpin> spins;
    for (int n : numbers)
        spins.push_back({.number = n});
    return !vq::GameFile::create(path, h, spins);
}

// What the test works out itself from the spins of the games, in order.
struct Expected {
    std::array<std::int64_t, 37> hits{};
    std::array<std::int64_t, 37> since{};
    std::array<std::int64_t, 4> sectors{};
    std::int64_t spins = 0;
    double chiSquare = 0;
    double chiSquareP = 1;
    double runsZ = 0; // red and black, within games

    explicit Expected(const std::vector<std::vector<int>>& games) {
        static const std::vector<int> red{1,  3,  5,  7,  9,  12, 14, 16, 18,
                                          19, 21, 23, 25, 27, 30, 32, 34, 36};
        static const std::vector<std::vector<int>> sectorNumbers{
            {22, 18, 29, 7, 28, 12, 35, 3, 26, 0, 32, 15, 19, 4, 21, 2, 25},
            {27, 13, 36, 11, 30, 8, 23, 10, 5, 24, 16, 33},
            {17, 34, 6, 1, 20, 14, 31, 9},
            {12, 35, 3, 26, 0, 32, 15}};
        std::array<std::int64_t, 37> last;
        last.fill(-1);
        double runs = 0, mean = 0, variance = 0;
        for (const auto& g : games) {
            double n1 = 0, n2 = 0, r = 0;
            int previous = -1;
            for (int n : g) {
                ++hits[std::size_t(n)];
                last[std::size_t(n)] = spins++;
                for (std::size_t s = 0; s < 4; ++s)
                    if (std::find(sectorNumbers[s].begin(), sectorNumbers[s].end(), n) !=
                        sectorNumbers[s].end())
                        ++sectors[s];
                if (n == 0)
                    continue;
                const int side = std::find(red.begin(), red.end(), n) != red.end() ? 1 : 0;
                (side ? n1 : n2) += 1;
                if (side != previous)
                    ++r;
                previous = side;
            }
            const double total = n1 + n2;
            runs += r;
            mean += 1 + 2 * n1 * n2 / total;
            variance += 2 * n1 * n2 * (2 * n1 * n2 - total) / (total * total * (total - 1));
        }
        for (std::size_t n = 0; n < 37; ++n)
            since[n] = spins - 1 - last[n];
        const double e = double(spins) / 37;
        for (std::int64_t h : hits)
            chiSquare += (double(h) - e) * (double(h) - e) / e;
        chiSquareP = boost::math::cdf(
            boost::math::complement(boost::math::chi_squared_distribution<double>(36), chiSquare));
        runsZ = (runs - mean) / std::sqrt(variance);
    }
};

QString cellText(QTableView* t, int row, int column) {
    return t->model()->index(row, column).data().toString();
}

// The row of the model whose first column reads `text`; -1 when none.
int rowOf(QTableView* t, const QString& text) {
    for (int r = 0; r < t->model()->rowCount(); ++r)
        if (cellText(t, r, 0) == text)
            return r;
    return -1;
}

// The game listed with a double-zero wheel of the name "Wheel 7" has, the
// single-zero a.velquard with "Wheel 7" alone, and the chooser's third
// item, of the double-zero wheel, reads `item`.
void listedApart(const DossierWindow& w, const QString& game, const QString& item) {
    using namespace vq::dossiertables;
    auto* games = vq::test::find<QTableView>(w, u"GamesTable"_s);
    auto* box = vq::test::find<QComboBox>(w, u"WheelBox"_s);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(2), item);
    QCOMPARE(cellText(games, rowOf(games, game), GameWheel),
             item.left(item.indexOf(u") — "_s) + 1));
    QCOMPARE(cellText(games, rowOf(games, u"a.velquard"_s), GameWheel), u"Wheel 7"_s);
}

int wheelIndex(const DossierWindow& w, const QString& name) {
    for (std::size_t i = 0; i < w.wheels().size(); ++i)
        if (w.wheels()[i].name == name)
            return int(i);
    return -1;
}

} // namespace

class TestDossierWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void poolsTheRightThree();
    void gameOnScreenJoinsItsWheel_data();
    void gameOnScreenJoinsItsWheel();
    void gameFileOnScreenCountedOnce();
    void doubleZeroGamePooledApart();
    void newGameOnAnotherWheelRegroups();
    void doubleZeroFilesPooledApart();
    void cancelStopsTheWork();
    void changedFileLeftOut_data();
    void changedFileLeftOut();
    void whichFolder();
    void emptyFolderAfterAPool();
    void everyTextIsRead();
    void screenshot();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Lists the folder and waits for the list.
    void list(DossierWindow& w);
    // Pools the wheel named so and waits for the figures.
    void pool(DossierWindow& w, const QString& wheel);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<std::vector<int>> m_games; // a, b, c of "Wheel 7", d of "Wheel 2"
};

void TestDossierWindow::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_games = {draw(1, 400), draw(2, 300), draw(3, 500), draw(4, 200)};
    // Played in the order a, c, b: the pool takes them so.
    QVERIFY(makeGame(path(u"a.velquard"_s), u"Wheel 7"_s, m_games[0], 1));
    QVERIFY(makeGame(path(u"b.velquard"_s), u" wheel  7"_s, m_games[1], 3));
    QVERIFY(makeGame(path(u"c.velquard"_s), u"Wheel 7"_s, m_games[2], 2));
    QVERIFY(makeGame(path(u"d.velquard"_s), u"Wheel 2"_s, m_games[3], 4));
    QFile text(path(u"notes.velquard"_s));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("Wheel 7 seemed to favour the 17.\n");
}

void TestDossierWindow::cleanup() {
    m_dir.reset();
}

void TestDossierWindow::list(DossierWindow& w) {
    w.listFolder(m_dir->path());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isWorking(), Waited);
}

void TestDossierWindow::pool(DossierWindow& w, const QString& wheel) {
    const int index = wheelIndex(w, wheel);
    QVERIFY2(index >= 0, qPrintable(wheel));
    vq::test::find<QComboBox>(w, u"WheelBox"_s)->setCurrentIndex(index);
    QTest::mouseClick(vq::test::find<QPushButton>(w, u"PoolButton"_s), Qt::LeftButton);
    QVERIFY(w.isWorking());
    QTRY_VERIFY_WITH_TIMEOUT(!w.isWorking(), Waited);
    QVERIFY(w.outcome());
}

// The folder's games with their wheels; the file that is no game with its
// reason; the three games of "Wheel 7" pooled in the order played, and
// their figures as the test works them out.
void TestDossierWindow::poolsTheRightThree() {
    TestProgram p(Day);
    DossierWindow w(p.program);
    list(w);
    QCOMPARE(vq::test::find<QTableView>(w, u"GamesTable"_s)->model()->rowCount(), 5);
    using namespace vq::dossiertables;
    const int notes = rowOf(vq::test::find<QTableView>(w, u"GamesTable"_s), u"notes.velquard"_s);
    QCOMPARE(cellText(vq::test::find<QTableView>(w, u"GamesTable"_s), notes, GameNote),
             u"it is not a Velquard game (it is not a database)"_s);
    const int b = rowOf(vq::test::find<QTableView>(w, u"GamesTable"_s), u"b.velquard"_s);
    QCOMPARE(cellText(vq::test::find<QTableView>(w, u"GamesTable"_s), b, GameWheel), u"Wheel 7"_s);
    QCOMPARE(cellText(vq::test::find<QTableView>(w, u"GamesTable"_s), b, GameSpins), u"300"_s);
    QCOMPARE(cellText(vq::test::find<QTableView>(w, u"GamesTable"_s), b, GameCasino),
             u"Casino Barrière"_s);
    QCOMPARE(vq::test::find<QComboBox>(w, u"WheelBox"_s)->count(), 2);
    QCOMPARE(vq::test::find<QComboBox>(w, u"WheelBox"_s)->itemText(0),
             u"Wheel 2 — 1 game, 200 spins"_s);
    QCOMPARE(vq::test::find<QComboBox>(w, u"WheelBox"_s)->itemText(1),
             u"Wheel 7 — 3 games, 1,200 spins"_s);

    pool(w, u"Wheel 7"_s);
    const vq::PoolOutcome& out = *w.outcome();
    QCOMPARE(out.pooled, (std::vector<QString>{u"a.velquard"_s, u"c.velquard"_s, u"b.velquard"_s}));
    QVERIFY(out.leftOut.empty());
    const Expected e({m_games[0], m_games[2], m_games[1]});
    const vq::Battery& battery = out.battery;
    QCOMPARE(battery.spins, e.spins);
    QCOMPARE(battery.games, 3);
    for (int n = 0; n < 37; ++n) {
        QCOMPARE(battery.hits[std::size_t(n)], e.hits[std::size_t(n)]);
        QCOMPARE(battery.spinsSince[std::size_t(n)], e.since[std::size_t(n)]);
    }
    // As the window shows them (sorted by number at first).
    const QLocale l = w.locale();
    for (int n : {0, 17, 36}) {
        QCOMPARE(cellText(vq::test::find<QTableView>(w, u"NumbersTable"_s), n, NumberHits),
                 l.toString(e.hits[std::size_t(n)]));
        QVERIFY(cellText(vq::test::find<QTableView>(w, u"NumbersTable"_s), n, NumberSince)
                    .startsWith(l.toString(e.since[std::size_t(n)])));
    }
    for (int s = 0; s < 4; ++s)
        QCOMPARE(cellText(vq::test::find<QTableView>(w, u"SectorsTable"_s), s, SectorHits),
                 l.toString(e.sectors[std::size_t(s)]));
    const std::int64_t longest = *std::max_element(e.since.begin(), e.since.end());
    QStringList sleepers;
    for (int n = 0; n < 37; ++n)
        if (e.since[std::size_t(n)] == longest)
            sleepers << QString::number(n);
    QCOMPARE(vq::test::find<QLabel>(w, u"SleepersLabel"_s)->text(),
             u"Away longest: %1, not come for %2 spins"_s.arg(sleepers.join(u", "_s),
                                                              l.toString(longest)));
    // Its cell in bold, said in words; another number's plain.
    const QAbstractItemModel* numbers = vq::test::find<QTableView>(w, u"NumbersTable"_s)->model();
    const int away = sleepers.first().toInt(), other = away == 0 ? 1 : 0;
    QVERIFY(numbers->index(away, NumberSince).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(numbers->index(away, NumberSince).data(Qt::AccessibleDescriptionRole).toString(),
             u"not come for %1 spins"_s.arg(l.toString(longest)));
    QVERIFY(!numbers->index(other, NumberSince).data(Qt::FontRole).value<QFont>().bold());

    const int chi = int(vq::DossierTest::ChiSquare);
    QVERIFY(std::abs(battery.chiSquare.statistic - e.chiSquare) < 1e-9);
    QVERIFY(std::abs(battery.chiSquare.pValue - e.chiSquareP) < 1e-12);
    QCOMPARE(cellText(vq::test::find<QTableView>(w, u"TestsTable"_s), chi, TestStatistic),
             u"X² "_s + l.toString(e.chiSquare, 'f', 2));
    QCOMPARE(cellText(vq::test::find<QTableView>(w, u"TestsTable"_s), chi, TestP),
             vq::pValueText(e.chiSquareP, l));
    const int runs = int(vq::DossierTest::RunsColour);
    QVERIFY(std::abs(battery.runs[0].z - e.runsZ) < 1e-9);
    QCOMPARE(cellText(vq::test::find<QTableView>(w, u"TestsTable"_s), runs, TestStatistic),
             u"z "_s + l.toString(e.runsZ, 'f', 2));
    QCOMPARE(vq::test::find<QLabel>(w, u"VerdictLabel"_s)->text(), battery.verdict);
    QVERIFY2(vq::test::find<QLabel>(w, u"PowerLabel"_s)
                 ->text()
                 .contains(u"%1 more than the pool's 1,200"_s.arg(
                     l.toString(qlonglong(vq::BatteryPowerSpins - 1200)))),
             qPrintable(vq::test::find<QLabel>(w, u"PowerLabel"_s)->text()));
    QVERIFY(!w.findChild<QLabel*>(u"EdgeLabel"_s));
    QVERIFY(
        vq::test::find<QLabel>(w, u"PooledLabel"_s)
            ->text()
            .startsWith(
                u"Pooled for “Wheel 7”: 3 games, 1,200 spins (a.velquard, c.velquard, b.velquard)."_s));
    QCOMPARE(vq::test::find<QLabel>(w, u"StatusLabel"_s)->text(), u"Done."_s);

    // The other wheel alone.
    pool(w, u"Wheel 2"_s);
    QCOMPARE(w.outcome()->pooled, std::vector<QString>{u"d.velquard"_s});
    QCOMPARE(w.outcome()->battery.spins, qint64(200));
}

void TestDossierWindow::gameOnScreenJoinsItsWheel_data() {
    QTest::addColumn<QString>("wheel"); // the game on screen's
    QTest::addColumn<int>("sevens");    // games in the pool of "Wheel 7"
    QTest::newRow("of the wheel, in other capitals") << u"WHEEL 7"_s << 4;
    QTest::newRow("of another wheel") << u"Wheel 2"_s << 3;
    QTest::newRow("of a wheel not named") << QString() << 3;
}

// The game on screen (no file) is pooled with its wheel, from a copy of its
// spins as they were when pooling began; later spins change nothing.
void TestDossierWindow::gameOnScreenJoinsItsWheel() {
    QFETCH(QString, wheel);
    QFETCH(int, sevens);
    TestProgram p(Day.addDays(10));
    Game& g = p.game;
    GameSession& session = p.program.session();
    for (int n : draw(5, 150))
        g.appendRecorded({.number = n});
    session.setDetails({u"Casino"_s, u"Table 1"_s, wheel, {}});
    DossierWindow w(p.program);
    list(w);
    QVERIFY(rowOf(vq::test::find<QTableView>(w, u"GamesTable"_s), u"This game (on screen)"_s) >= 0);
    pool(w, u"Wheel 7"_s);
    QCOMPARE(int(w.outcome()->pooled.size()), sevens);
    QCOMPARE(w.outcome()->battery.spins, qint64(sevens == 4 ? 1350 : 1200));
    if (sevens == 4) {
        QCOMPARE(w.outcome()->pooled.back(), u"This game (on screen)"_s); // played last
        QVERIFY(vq::test::find<QLabel>(w, u"PooledLabel"_s)
                    ->text()
                    .contains(u"The game on screen as it was at"_s));
        const Expected e({m_games[0], m_games[2], m_games[1], draw(5, 150)});
        const auto& hits = w.outcome()->battery.hits;
        QCOMPARE(std::vector(hits.begin(), hits.begin() + std::ptrdiff_t(e.hits.size())),
                 std::vector(e.hits.begin(), e.hits.end()));
    }
    if (wheel.isEmpty())
        QVERIFY(wheelIndex(w, u"Wheel not named"_s) >= 0);
}

// Saved into the folder, the game on screen is listed once, by its file's
// name, and pooled from memory: its spins count once.
void TestDossierWindow::gameFileOnScreenCountedOnce() {
    TestProgram p(Day.addDays(10));
    Game& g = p.game;
    GameSession& session = p.program.session();
    for (int n : draw(6, 100))
        g.appendRecorded({.number = n});
    session.setDetails({{}, {}, u"Wheel 7"_s, {}});
    QVERIFY(!session.saveAs(path(u"e.velquard"_s)));
    session.writer()->flush();
    DossierWindow w(p.program);
    list(w);
    QCOMPARE(rowOf(vq::test::find<QTableView>(w, u"GamesTable"_s), u"e.velquard"_s), -1);
    QVERIFY(rowOf(vq::test::find<QTableView>(w, u"GamesTable"_s), u"e.velquard (on screen)"_s) >=
            0);
    pool(w, u"Wheel 7"_s);
    QCOMPARE(w.outcome()->battery.spins, qint64(1300));
    QCOMPARE(w.outcome()->pooled.back(), u"e.velquard (on screen)"_s);
}

// A double-zero game on screen whose wheel has the name of the folder's
// single-zero "Wheel 7" is listed and pooled apart, with its kind; its pool
// has 38 numbers, 00 named as such, and no French sectors; the single-zero
// wheel's pool is as it was.
void TestDossierWindow::doubleZeroGamePooledApart() {
    TestProgram p(Day.addDays(10));
    Game& g = p.game;
    g.replaceWith(Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    // Every pocket ten times, 00 five times more: it comes most often.
    std::array<std::int64_t, 38> hits{};
    for (int i = 0; i < 385; ++i) {
        const int n = i < 380 ? i * 7 % 38 : 37;
        ++hits[std::size_t(n)];
        g.appendRecorded({.number = n});
    }
    p.program.session().setDetails({u"Casino"_s, u"Table 9"_s, u"Wheel 7"_s, {}});
    DossierWindow w(p.program);
    list(w);
    listedApart(w, u"This game (on screen)"_s,
                u"Wheel 7 — Double zero (0 and 00) — 1 game, 385 spins"_s);
    QVERIFY(!QTest::currentTestFailed());
    using namespace vq::dossiertables;
    auto* box = vq::test::find<QComboBox>(w, u"WheelBox"_s);
    QCOMPARE(box->itemText(1), u"Wheel 7 — 3 games, 1,200 spins"_s);
    QCOMPARE(box->currentIndex(), 2); // the wheel of the game on screen

    pool(w, u"Wheel 7 — Double zero (0 and 00)"_s);
    QCOMPARE(w.outcome()->pooled, std::vector<QString>{u"This game (on screen)"_s});
    const vq::Battery& b = w.outcome()->battery;
    QCOMPARE(b.wheel, vq::Wheel(vq::WheelKind::DoubleZero));
    QCOMPARE(b.spins, qint64(385));
    auto* numbers = vq::test::find<QTableView>(w, u"NumbersTable"_s);
    QCOMPARE(numbers->model()->rowCount(), 38);
    QCOMPARE(cellText(numbers, 37, NumberValue), u"00"_s);
    for (int n = 0; n < 38; ++n)
        QCOMPARE(cellText(numbers, n, NumberHits), w.locale().toString(hits[std::size_t(n)]));
    QCOMPARE(vq::test::find<QTableView>(w, u"SectorsTable"_s)->model()->rowCount(), 0);
    QCOMPARE(cellText(vq::test::find<QTableView>(w, u"TestsTable"_s), 0, TestName),
             u"Chi-square over the 38 numbers"_s);
    QVERIFY(b.result(vq::DossierTest::LargestCount).sentence.startsWith(u"00 came most often"_s));
    QVERIFY(vq::test::find<QLabel>(w, u"PooledLabel"_s)
                ->text()
                .startsWith(u"Pooled for “Wheel 7 — Double zero (0 and 00)”: 1 game, 385 spins"_s));

    pool(w, u"Wheel 7"_s);
    QCOMPARE(w.outcome()->pooled,
             (std::vector<QString>{u"a.velquard"_s, u"c.velquard"_s, u"b.velquard"_s}));
    QCOMPARE(w.outcome()->battery.wheel, vq::Wheel());
    QCOMPARE(vq::test::find<QTableView>(w, u"SectorsTable"_s)->model()->rowCount(), 4);
}

// A new game on the other kind of wheel takes the place of the one on
// screen: a moment later the window lists it with its kind, apart from the
// single-zero "Wheel 7" it joined before.
void TestDossierWindow::newGameOnAnotherWheelRegroups() {
    TestProgram p(Day.addDays(10));
    Game& g = p.game;
    for (int n : draw(5, 150))
        g.appendRecorded({.number = n});
    p.program.session().setDetails({u"Casino"_s, u"Table 1"_s, u"Wheel 7"_s, {}});
    DossierWindow w(p.program);
    list(w);
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(!w.isWorking(), Waited);
    QCOMPARE(w.wheels()[std::size_t(wheelIndex(w, u"Wheel 7"_s))].games.size(), std::size_t(4));

    g.replaceWith(Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    for (int n = 0; n < 76; ++n)
        g.appendRecorded({.number = n % 38});
    QTRY_VERIFY_WITH_TIMEOUT(wheelIndex(w, u"Wheel 7 — Double zero (0 and 00)"_s) >= 0, Waited);
    const vq::DossierWheel& apart =
        w.wheels()[std::size_t(wheelIndex(w, u"Wheel 7 — Double zero (0 and 00)"_s))];
    QCOMPARE(apart.kind, vq::WheelKind::DoubleZero);
    QCOMPARE(apart.spins, qint64(76));
    QCOMPARE(w.wheels()[std::size_t(wheelIndex(w, u"Wheel 7"_s))].games.size(), std::size_t(3));
}

// Double-zero game files of "Wheel 7" are listed and pooled apart from the
// single-zero ones of that name; a file listed as single zero and found at
// double zero when read is left out with its reason.
void TestDossierWindow::doubleZeroFilesPooledApart() {
    const vq::Wheel dbl(vq::WheelKind::DoubleZero);
    std::vector<int> e(380), f(190);
    for (std::size_t i = 0; i < e.size(); ++i)
        e[i] = int(i * 7 % 38);
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = i % 2 ? 37 : int(i % 38);
    QVERIFY(makeGame(path(u"e.velquard"_s), u"Wheel 7"_s, e, 6, dbl));
    QVERIFY(makeGame(path(u"f.velquard"_s), u"WHEEL 7"_s, f, 5, dbl));
    TestProgram p(Day.addDays(10));
    DossierWindow w(p.program);
    list(w);
    listedApart(w, u"e.velquard"_s, u"WHEEL 7 — Double zero (0 and 00) — 2 games, 570 spins"_s);
    QVERIFY(!QTest::currentTestFailed());

    pool(w, u"WHEEL 7 — Double zero (0 and 00)"_s);
    QCOMPARE(w.outcome()->pooled, (std::vector<QString>{u"f.velquard"_s, u"e.velquard"_s}));
    const vq::Battery& b = w.outcome()->battery;
    QCOMPARE(b.wheel, dbl);
    QCOMPARE(b.hits[37], std::int64_t(10 + 95));
    QCOMPARE(b.hits[0], std::int64_t(10 + 5));

    // Rewritten at double zero after it was listed.
    QVERIFY(QFile::remove(path(u"b.velquard"_s)));
    QVERIFY(makeGame(path(u"b.velquard"_s), u" wheel  7"_s, m_games[1], 3, dbl));
    pool(w, u"Wheel 7"_s);
    QCOMPARE(w.outcome()->pooled, (std::vector<QString>{u"a.velquard"_s, u"c.velquard"_s}));
    QCOMPARE(w.outcome()->battery.wheel, vq::Wheel());
    QCOMPARE(w.outcome()->leftOut.size(), std::size_t(1));
    QCOMPARE(w.outcome()->leftOut[0].second.reason,
             u"it changed since it was listed: it is a game of another kind of wheel now "
             "(Double zero (0 and 00))"_s);
}

// Cancel stops the pooling: nothing of it is shown, the last pool's figures
// stay, and the window says so; the work done, the window answers as before.
void TestDossierWindow::cancelStopsTheWork() {
    TestProgram p(Day);
    DossierWindow w(p.program);
    list(w);
    QVERIFY(!vq::test::find<QPushButton>(w, u"CancelButton"_s)->isEnabled());
    vq::test::find<QComboBox>(w, u"WheelBox"_s)->setCurrentIndex(wheelIndex(w, u"Wheel 7"_s));
    QTest::mouseClick(vq::test::find<QPushButton>(w, u"PoolButton"_s), Qt::LeftButton);
    QVERIFY(w.isWorking());
    QVERIFY(vq::test::find<QPushButton>(w, u"CancelButton"_s)->isEnabled());
    QSignalSpy ended(&w, &DossierWindow::workEnded);
    QTest::mouseClick(vq::test::find<QPushButton>(w, u"CancelButton"_s), Qt::LeftButton);
    QVERIFY(!w.isWorking());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(vq::test::find<QLabel>(w, u"StatusLabel"_s)->text(), u"Stopped."_s);
    QVERIFY(!w.outcome());
    QTest::qWait(200); // what the worker hands back now is dropped
    QVERIFY(!w.outcome());
    QCOMPARE(vq::test::find<QTableView>(w, u"NumbersTable"_s)->model()->rowCount(), 0);

    pool(w, u"Wheel 2"_s);
    QTest::mouseClick(vq::test::find<QPushButton>(w, u"PoolButton"_s), Qt::LeftButton);
    QTest::mouseClick(vq::test::find<QPushButton>(w, u"CancelButton"_s), Qt::LeftButton);
    QCOMPARE(vq::test::find<QLabel>(w, u"StatusLabel"_s)->text(),
             u"Stopped. The figures below are still those of the last pool."_s);
    QCOMPARE(w.outcome()->battery.spins, qint64(200));
    QCOMPARE(vq::test::find<QTableView>(w, u"NumbersTable"_s)->model()->rowCount(), 37);
}

// Another folder listed, the pool of the last one goes with it; a folder
// without games says so in one sentence, with the wheel of the game on
// screen.
void TestDossierWindow::emptyFolderAfterAPool() {
    QVERIFY(QDir(m_dir->path()).mkdir(u"empty"_s));
    TestProgram p(Day);
    p.game.appendRecorded({.number = 3});
    DossierWindow w(p.program);
    list(w);
    pool(w, u"Wheel 7"_s);
    w.listFolder(path(u"empty"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!w.isWorking(), Waited);
    QVERIFY(!w.outcome());
    QCOMPARE(vq::test::find<QLabel>(w, u"PooledLabel"_s)->text(), u"No games pooled yet."_s);
    QCOMPARE(vq::test::find<QLabel>(w, u"StatusLabel"_s)->text(),
             u"No game files in this folder; 1 wheel. Choose one to pool its games."_s);
}

// A file replaced after it was listed is pooled only while it is still the
// game listed: another wheel, another beginning or fewer spins leave it out,
// named with the reason; more spins (the game went on) are pooled.
void TestDossierWindow::changedFileLeftOut_data() {
    QTest::addColumn<QString>("wheel");
    QTest::addColumn<int>("spins");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("reason"); // empty: pooled
    QTest::newRow("another wheel's game")
        << u"Wheel 9"_s << 5000 << 3 << u"it is a game of “Wheel 9” now"_s;
    QTest::newRow("begun another day")
        << u"Wheel 7"_s << 300 << 6 << u"it is a game begun at another time"_s;
    QTest::newRow("fewer spins") << u"Wheel 7"_s << 299 << 3 << u"it holds fewer spins"_s;
    QTest::newRow("more spins: the game went on") << u"Wheel 7"_s << 350 << 3 << QString();
}

void TestDossierWindow::changedFileLeftOut() {
    QFETCH(QString, wheel);
    QFETCH(int, spins);
    QFETCH(int, day);
    QFETCH(QString, reason);
    TestProgram p(Day);
    DossierWindow w(p.program);
    list(w);
    QVERIFY(QFile::remove(path(u"b.velquard"_s)));
    QVERIFY(makeGame(path(u"b.velquard"_s), wheel, draw(9, spins), day));
    pool(w, u"Wheel 7"_s);
    const vq::PoolOutcome& out = *w.outcome();
    if (reason.isEmpty()) {
        QCOMPARE(out.pooled.size(), std::size_t(3));
        QVERIFY(out.leftOut.empty());
        return;
    }
    QCOMPARE(out.pooled, (std::vector<QString>{u"a.velquard"_s, u"c.velquard"_s}));
    QCOMPARE(out.leftOut.size(), std::size_t(1));
    QCOMPARE(out.leftOut[0].first, u"b.velquard"_s);
    QVERIFY2(out.leftOut[0].second.reason.contains(reason),
             qPrintable(out.leftOut[0].second.reason));
    QCOMPARE(out.battery.spins, qint64(900));
    QVERIFY(vq::test::find<QLabel>(w, u"PooledLabel"_s)
                ->text()
                .contains(u"Left out: b.velquard (it changed since it was listed"_s));
}

// At first the folder of the game's file, else the one of the last run;
// then the one the player chooses, which is told to be remembered.
void TestDossierWindow::whichFolder() {
    QVERIFY(QDir(m_dir->path()).mkdir(u"other"_s));
    QVERIFY(makeGame(path(u"other/x.velquard"_s), u"Wheel 9"_s, draw(7, 50), 1));
    TestProgram p(Day);
    Game& g = p.game;
    GameSession& session = p.program.session();
    {
        DossierWindow w(p.program);
        p.program.settings().setDossierFolder(path(u"other"_s));
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isWorking() && !w.wheels().empty(), Waited);
        QCOMPARE(w.folder(), path(u"other"_s));
    }
    {
        g.appendRecorded({.number = 3});
        QVERIFY(!session.saveAs(path(u"mine.velquard"_s)));
        DossierWindow w(p.program);
        QSignalSpy listed(&w, &DossierWindow::folderListed);
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(listed.count() == 1, Waited);
        QCOMPARE(w.folder(), m_dir->path());
        QCOMPARE(listed[0][0].toString(), m_dir->path());

        p.dialogs.folders << path(u"other"_s);
        QTest::mouseClick(vq::test::find<QPushButton>(w, u"ChooseFolderButton"_s), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(listed.count() == 2, Waited);
        QCOMPARE(p.dialogs.foldersStart, QStringList{m_dir->path()});
        QCOMPARE(listed[1][0].toString(), path(u"other"_s));
        QCOMPARE(vq::test::find<QLabel>(w, u"FolderLabel"_s)->text(),
                 u"Folder: "_s + QDir::toNativeSeparators(path(u"other"_s)));
        // Chosen by the player, it stays when the window shows again.
        w.hide();
        w.show();
        QTest::qWait(50);
        QCOMPARE(w.folder(), path(u"other"_s));
        // No folder given: cancelled.
        QTest::mouseClick(vq::test::find<QPushButton>(w, u"ChooseFolderButton"_s), Qt::LeftButton);
        QVERIFY(!w.isWorking());
        QCOMPARE(w.folder(), path(u"other"_s));
    }
}

// Every label's accessible name is its text; every table is named, and a
// cell's name is its text; the first line says the figures describe the
// past and advise nothing.
void TestDossierWindow::everyTextIsRead() {
    TestProgram p(Day);
    DossierWindow w(p.program);
    list(w);
    pool(w, u"Wheel 7"_s);
    QVERIFY(vq::test::find<QLabel>(w, u"PastLabel"_s)
                ->text()
                .contains(u"describes spins of the past"_s));
    QVERIFY(vq::test::find<QLabel>(w, u"PastLabel"_s)
                ->text()
                .contains(u"None of them says what to bet"_s));
    for (QLabel* l : w.findChildren<QLabel*>())
        QCOMPARE(l->accessibleName(), l->text());
    for (QTableView* t : {vq::test::find<QTableView>(w, u"GamesTable"_s),
                          vq::test::find<QTableView>(w, u"NumbersTable"_s),
                          vq::test::find<QTableView>(w, u"SectorsTable"_s),
                          vq::test::find<QTableView>(w, u"TestsTable"_s)}) {
        QVERIFY(!t->accessibleName().isEmpty());
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(t);
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(0, 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), cellText(t, 0, 1));
    }
    // The sentence of the test chosen, whole.
    vq::test::find<QTableView>(w, u"TestsTable"_s)->selectRow(int(vq::DossierTest::Serial));
    QVERIFY(vq::test::find<QLabel>(w, u"SentenceLabel"_s)
                ->text()
                .startsWith(u"Serial test on consecutive pairs: "_s));
    QVERIFY(vq::test::find<QLabel>(w, u"SentenceLabel"_s)
                ->text()
                .contains(u"left out"_s)); // 1,197 pairs are too few
}

// The picture of the window in docs/guide/dossier.md, taken only when asked for:
//   VELQUARD_DOSSIER_SCREENSHOT=docs/images/dossier.png xvfb-run -a
//       build/tests/dossier/views/tst_dossierwindow screenshot
// The folder of the tests with the game on screen of "Wheel 7", pooled.
void TestDossierWindow::screenshot() {
    const QString file = qEnvironmentVariable("VELQUARD_DOSSIER_SCREENSHOT");
    if (file.isEmpty())
        QSKIP("VELQUARD_DOSSIER_SCREENSHOT names no file");
    TestProgram p(Day.addDays(10));
    Game& g = p.game;
    GameSession& session = p.program.session();
    for (int n : draw(5, 150))
        g.appendRecorded({.number = n});
    session.setDetails({u"Casino Barrière"_s, u"Table 1"_s, u"Wheel 7"_s, {}});
    DossierWindow w(p.program);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    list(w);
    pool(w, u"Wheel 7"_s);
    QVERIFY(w.grab().save(file));
}

QTEST_MAIN(TestDossierWindow)
#include "tst_dossierwindow.moc"
