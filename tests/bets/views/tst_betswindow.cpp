// The bets window on its own, over a game played here: it shows the figures
// of each family's bets and of each family as a whole, in the words and
// format promised; sorts by the figures; keeps only the rare rows while its
// switch is on; tells screen readers what it shows; follows undo, redo,
// imported spins and opened games, also while hidden or on another tab;
// showing it never takes the keyboard from the window the player types in;
// and a game on double zero shows that table's bets with 00, the five-number
// bet and chances of 38 pockets, and no sectors' tab.

#include "bets/views/betorder.h"
#include "bets/views/betswindow.h"
#include "skin/titlebar.h"
#include "support/coregame.h"
#include "support/program.h"
#include "support/questions.h"
#include "support/widgets.h"
#include "tracking/game.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QSizeGrip>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using vq::BetFamily;
using vq::BetsWindow;

namespace {

// A family's widgets, by the family.
template <typename W>
W* familyWidget(const BetsWindow& w, std::size_t family, const QString& what) {
    return vq::test::find<W>(w, BetsWindow::pageName(BetFamily(family)) + what);
}
QTableView* betTable(const BetsWindow& w, std::size_t family) {
    return familyWidget<QTableView>(w, family, u"Table"_s);
}
QLabel* shownLabel(const BetsWindow& w, std::size_t family) {
    return familyWidget<QLabel>(w, family, u"Shown"_s);
}
QTableView* familyTable(const BetsWindow& w, std::size_t family) {
    return familyWidget<QTableView>(w, family, u"Whole"_s);
}

// 17, 17, 5, 0, 17, 20, 23: worked out by hand in the core's test.
const QList<int> GameA{17, 17, 5, 0, 17, 20, 23};

QStringList row(const QAbstractItemModel* model, int r) {
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->index(r, c).data().toString();
    return out;
}

QStringList column(const QAbstractItemModel* model, int c) {
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, c).data().toString();
    return out;
}

// The row of the bet with that name as shown, or none.
QStringList rowOf(const QAbstractItemModel* model, const QString& bet) {
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 0).data().toString() == bet)
            return row(model, r);
    return {};
}

QStringList headers(const QAbstractItemModel* model) {
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Everything the window shows, every tab brought on screen in turn.
QStringList shown(BetsWindow& w) {
    QStringList out{vq::test::find<QLabel>(w, u"PastLabel"_s)->text(),
                    vq::test::find<QLabel>(w, u"LegendLabel"_s)->text()};
    const int was = vq::test::find<QTabWidget>(w, u"FamilyTabs"_s)->currentIndex();
    for (int t = 0; t < vq::test::find<QTabWidget>(w, u"FamilyTabs"_s)->count(); ++t) {
        vq::test::find<QTabWidget>(w, u"FamilyTabs"_s)->setCurrentIndex(t);
        for (QTableView* table : {betTable(w, std::size_t(t)), familyTable(w, std::size_t(t))})
            for (int r = 0; r < table->model()->rowCount(); ++r)
                out << table->objectName() + u": "_s + row(table->model(), r).join(u" | "_s);
    }
    vq::test::find<QTabWidget>(w, u"FamilyTabs"_s)->setCurrentIndex(was);
    return out;
}

} // namespace

class TestBetsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void frame();
    void closeOnlyHides();
    void cellsOfEveryFamily_data();
    void cellsOfEveryFamily();
    void familyAsAWhole();
    void inTheLocalesFormat();
    void sortedByTheFigures_data();
    void sortedByTheFigures();
    void sortedByClickingTheHeader();
    void onlyTheRareOnes();
    void readableByScreenReaders();
    void showingKeepsTheKeyboardWhereItIs();
    void tabReachesEveryControl();
    void followsUndoAndOpenedGames();
    void doubleZeroGame();

private:
    void spin(int n) {
        vq::SpinInput in;
        in.number = n;
        m_game->spin(in, m_questions);
    }
    void play(const QList<int>& numbers) {
        for (int n : numbers)
            spin(n);
    }
    void showBets() {
        m_bets->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_bets.get()));
    }
    void showTab(BetFamily f) {
        vq::test::find<QTabWidget>(*m_bets, u"FamilyTabs"_s)->setCurrentIndex(int(f));
    }
    const QAbstractItemModel* bets(BetFamily f) const {
        return betTable(*m_bets, std::size_t(f))->model();
    }
    // Every tab shows what a window made afresh on the same game shows.
    void sameAsNewWindow(const char* after) {
        BetsWindow fresh(m_program->program);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        const QStringList now = shown(*m_bets), want = shown(fresh);
        for (qsizetype i = 0; i < std::min(now.size(), want.size()); ++i)
            QVERIFY2(now[i] == want[i], qPrintable(QString::fromUtf8(after) + u": "_s + now[i] +
                                                   u" against "_s + want[i]));
        QCOMPARE(now.size(), want.size());
    }

    vq::test::FakeQuestions m_questions;
    std::unique_ptr<vq::test::TestProgram> m_program;
    vq::Game* m_game = nullptr;
    std::unique_ptr<BetsWindow> m_bets;
};

void TestBetsWindow::init() {
    m_program = std::make_unique<vq::test::TestProgram>();
    m_game = &m_program->game;
    m_bets = std::make_unique<BetsWindow>(m_program->program);
}

void TestBetsWindow::cleanup() {
    m_bets.reset();
    m_program.reset();
    m_game = nullptr;
    QLocale::setDefault(QLocale::c());
}

void TestBetsWindow::frame() {
    BetsWindow& w = *m_bets;
    QCOMPARE(w.objectName(), u"BetsWindow"_s);
    QCOMPARE(w.windowTitle(), u"Bets"_s);
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w.findChild<vq::TitleBar*>());
    // Larger or smaller by its grip; smaller than its tables, it scrolls.
    QVERIFY(w.minimumWidth() < w.width() && w.maximumWidth() > w.width());
    QVERIFY(w.minimumHeight() < w.height() && w.maximumHeight() > w.height());
    QVERIFY(vq::test::find<QSizeGrip>(w, u"SizeGrip"_s));
    QVERIFY(!w.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(w.testAttribute(Qt::WA_ShowWithoutActivating));
    // A tab per family, in the order of the table.
    QStringList tabs;
    for (int t = 0; t < vq::test::find<QTabWidget>(w, u"FamilyTabs"_s)->count(); ++t)
        tabs << vq::test::find<QTabWidget>(w, u"FamilyTabs"_s)->tabText(t);
    QCOMPARE(tabs,
             (QStringList{u"Straight up"_s, u"Splits"_s, u"Streets"_s, u"Corners"_s, u"Six lines"_s,
                          u"Columns"_s, u"Dozens"_s, u"Even chances"_s, u"Sectors"_s}));
    const std::array<int, vq::BetFamilyCount> rows{37, 60, 14, 23, 11, 3, 3, 6, 4};
    for (BetFamily f : vq::BetFamilies)
        QCOMPARE(bets(f)->rowCount(), rows[std::size_t(f)]);
}

void TestBetsWindow::closeOnlyHides() {
    showBets();
    spin(17);
    QPointer<BetsWindow> alive(m_bets.get());
    QVERIFY(m_bets->close());
    QVERIFY(m_bets->isHidden());
    play({17, 4});
    QVERIFY(alive);
    showBets();
    QCOMPARE(rowOf(bets(BetFamily::Straight), u"17"_s).mid(1, 4),
             (QStringList{u"2"_s, u"0.1"_s, u"1"_s, u"97.30 %"_s}));
}

// One bet of each family after game A, its whole row: bet, hits, expected,
// delay and its chance, longest delay and its chance, run, longest run and
// its chance (each chance counted out over the 2^7 sequences of 7 spins).
void TestBetsWindow::cellsOfEveryFamily_data() {
    QTest::addColumn<BetFamily>("family");
    QTest::addColumn<QStringList>("cells");
    auto add = [](const char* name, BetFamily f, const QString& cells) {
        QTest::newRow(name) << f << cells.split(u'|');
    };
    add("17", BetFamily::Straight, u"17|3|0.2|2|94.67 %|2|> 99.99 %|0|2|0.43 %"_s);
    // Not come: away the whole game, (36/37)^7.
    add("36, not come", BetFamily::Straight, u"36|0|0.2|7|82.55 %|7|82.55 %|0|0|100.00 %"_s);
    add("split", BetFamily::Split, u"17-20|4|0.4|1|94.59 %|2|99.98 %|0|2|1.67 %"_s);
    add("street", BetFamily::Street, u"22-23-24|1|0.6|0|100.00 %|6|65.09 %|1|1|44.67 %"_s);
    add("corner", BetFamily::Corner, u"20-21-23-24|2|0.8|0|100.00 %|5|68.64 %|2|2|6.31 %"_s);
    add("six line", BetFamily::SixLine, u"1-6|1|1.1|4|49.28 %|4|73.25 %|0|1|71.02 %"_s);
    add("column", BetFamily::Column, u"column 2|6|2.3|0|100.00 %|1|99.96 %|3|3|12.55 %"_s);
    add("dozen", BetFamily::Dozen, u"2st 12|5|2.3|0|100.00 %|2|92.83 %|3|3|12.55 %"_s);
    add("even chance", BetFamily::EvenChance, u"Odd|5|3.4|0|100.00 %|1|99.36 %|1|3|34.48 %"_s);
    add("sector", BetFamily::Sector, u"Orphelins|4|1.5|1|78.38 %|2|98.07 %|0|2|22.08 %"_s);
}

void TestBetsWindow::cellsOfEveryFamily() {
    QFETCH(BetFamily, family);
    QFETCH(QStringList, cells);
    showBets();
    play(GameA);
    showTab(family);
    QCOMPARE(rowOf(bets(family), cells.first()), cells);
    QCOMPARE(headers(bets(family)),
             (QStringList{u"Bet"_s, u"Hits"_s, u"Expected"_s, u"Delay"_s, u"Delay\nchance"_s,
                          u"Longest\ndelay"_s, u"Longest delay\nchance"_s, u"Run"_s,
                          u"Longest\nrun"_s, u"Longest run\nchance"_s}));
    QCOMPARE(vq::test::find<QLabel>(*m_bets, u"LegendLabel"_s)->text(),
             u"Chance: how often a fair wheel shows at least as much in a game of 7 spins. "
             u"\u201CAt most\u201D: a bound on how often some bet of the family does."_s);
}

// The most of each figure in the family, who shows it, and Σ of the bets'
// chances of as much, at most 1.
void TestBetsWindow::familyAsAWhole() {
    showBets();
    const QAbstractItemModel* whole = familyTable(*m_bets, 0)->model();
    QCOMPARE(row(whole, 0), (QStringList{u"Current delay"_s, u"–"_s, u"–"_s, u"–"_s}));
    QCOMPARE(row(whole, 2),
             (QStringList{u"Longest run"_s, u"0"_s, u"all 37"_s, u"at most 100.00 %"_s}));
    play(GameA);
    QCOMPARE(headers(whole), (QStringList{u"Figure"_s, u"Rarest"_s, u"Shown by"_s,
                                          u"Some bet, on a fair wheel"_s}));
    // The 32 numbers not come have been away all 7 spins (5, which came on
    // spin 3, only 4); 37 · (36/37)^7 is above 1.
    QCOMPARE(row(whole, 0),
             (QStringList{u"Current delay"_s, u"7"_s, u"1, 2, 3 and 29 more: not come in 7 spins"_s,
                          u"at most 100.00 %"_s}));
    QCOMPARE(row(whole, 1),
             (QStringList{u"Longest delay"_s, u"7"_s, u"1, 2, 3 and 29 more: not come in 7 spins"_s,
                          u"at most 100.00 %"_s}));
    // 37 · 0.004281 (17's run of two).
    QCOMPARE(row(whole, 2), (QStringList{u"Longest run"_s, u"2"_s, u"17"_s, u"at most 15.84 %"_s}));
    // A bound below 0.01 % bounds the chance below it too.
    m_game->replaceWith(vq::Game());
    play(QList<int>(5, 17));
    QCOMPARE(row(whole, 2).last(), u"< 0.01 %"_s);
    QCOMPARE(rowOf(bets(BetFamily::Straight), u"17"_s).last(), u"< 0.01 %"_s);
    QCOMPARE(familyTable(*m_bets, 0)->model()->rowCount(), 3);
}

void TestBetsWindow::inTheLocalesFormat() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    showBets();
    play(GameA);
    QCOMPARE(rowOf(bets(BetFamily::Straight), u"17"_s).join(u'|'),
             u"17|3|0,2|2|94,67 %|2|> 99,99 %|0|2|0,43 %"_s);
    QCOMPARE(row(familyTable(*m_bets, 0)->model(), 2).last(), u"at most 15,84 %"_s);
    m_game->replaceWith(vq::Game());
    play(QList<int>(1200, 36));
    QCOMPARE(rowOf(bets(BetFamily::Straight), u"36"_s).mid(1, 2),
             (QStringList{u"1.200"_s, u"32,4"_s}));
    QCOMPARE(rowOf(bets(BetFamily::Straight), u"36"_s).last(), u"< 0,01 %"_s);
}

void TestBetsWindow::sortedByTheFigures_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("last");
    // Longest delays: 17 2, 0 3, 5 4, 20 5, 23 6, the rest 7 (in table order).
    QTest::newRow("longest delay, shortest first")
        << 5 << Qt::AscendingOrder << QStringList{u"17"_s, u"0"_s, u"5"_s, u"20"_s, u"23"_s, u"1"_s}
        << QStringList{u"35"_s, u"36"_s};
    // Not come yet: away the whole game, longer than any delay of a bet that came.
    QTest::newRow("delay, longest first")
        << 3 << Qt::DescendingOrder << QStringList{u"1"_s, u"2"_s, u"3"_s}
        << QStringList{u"5"_s, u"0"_s, u"17"_s, u"20"_s, u"23"_s};
    // The rarest run first; those not come yet (a run of 0, chance 1) last.
    QTest::newRow("longest run chance, rarest first")
        << 9 << Qt::AscendingOrder << QStringList{u"17"_s, u"0"_s, u"5"_s, u"20"_s, u"23"_s, u"1"_s}
        << QStringList{u"36"_s};
    QTest::newRow("hits, most first")
        << 1 << Qt::DescendingOrder << QStringList{u"17"_s, u"0"_s, u"5"_s} << QStringList{u"36"_s};
    QTest::newRow("bet, table order back")
        << 0 << Qt::DescendingOrder << QStringList{u"36"_s, u"35"_s} << QStringList{u"0"_s};
}

void TestBetsWindow::sortedByTheFigures() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, first);
    QFETCH(QStringList, last);
    showBets();
    play(GameA);
    betTable(*m_bets, 0)->sortByColumn(column, order);
    const QStringList names = ::column(bets(BetFamily::Straight), 0);
    QCOMPARE(names.first(first.size()), first);
    QCOMPARE(names.last(last.size()), last);
    // A spin keeps the order by the figures as they change.
    spin(36);
    if (column == 1 && order == Qt::DescendingOrder)
        QCOMPARE(::column(bets(BetFamily::Straight), 0).last(), u"35"_s);
}

void TestBetsWindow::sortedByClickingTheHeader() {
    showBets();
    showTab(BetFamily::EvenChance);
    play({1, 3, 5, 2});
    QTableView* table = betTable(*m_bets, std::size_t(BetFamily::EvenChance));
    QHeaderView* header = table->horizontalHeader();
    const QPoint longestRun(header->sectionViewportPosition(8) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, longestRun);
    QCOMPARE(header->sortIndicatorSection(), 8);
    // 1-18 ran four times, red and odd three, black and even once, 19-36 not at all.
    const QStringList most{u"1-18"_s, u"Red"_s, u"Odd"_s};
    const QStringList least{u"19-36"_s, u"Black"_s, u"Even"_s};
    auto firstThree = [&] { return column(table->model(), 0).first(3); };
    QCOMPARE(firstThree(), header->sortIndicatorOrder() == Qt::DescendingOrder ? most : least);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, longestRun);
    QCOMPARE(firstThree(), header->sortIndicatorOrder() == Qt::DescendingOrder ? most : least);
}

// After game A only 17 has a chance below 1 % (its run of two, 0.43 %).
void TestBetsWindow::onlyTheRareOnes() {
    showBets();
    // 17 five times in a row: a run a fair wheel gives one number of 37 with
    // a chance of 37 · (1/37)^5, rare for the whole table; its splits' runs
    // too (2/37 a spin), its six lines' not (483 · (6/37)^5 is above 1 %).
    play({17, 17, 17, 17, 17});
    QVERIFY(!vq::test::find<QCheckBox>(*m_bets, u"RareOnlyBox"_s)->isChecked());
    QCOMPARE(vq::test::find<QCheckBox>(*m_bets, u"RareOnlyBox"_s)->text(),
             u"Only what a fair wheel shows on some bet of the table less than 1 % of the time"_s);
    QCOMPARE(vq::test::find<QLabel>(*m_bets, u"RareLabel"_s)->text(),
             u"It keeps a row when its rarest chance, times the table's 483 figures, is below "
             u"1 %: on a fair wheel it keeps any row in at most 1 % of games, and at most 0.01 "
             u"rows a game on average."_s);
    QTest::mouseClick(vq::test::find<QCheckBox>(*m_bets, u"RareOnlyBox"_s), Qt::LeftButton);
    QVERIFY(vq::test::find<QCheckBox>(*m_bets, u"RareOnlyBox"_s)->isChecked());
    QCOMPARE(column(bets(BetFamily::Straight), 0), QStringList{u"17"_s});
    QCOMPARE(shownLabel(*m_bets, 0)->text(), u"Shown: 1 of the 37 bets"_s);
    QVERIFY(shownLabel(*m_bets, 0)->isVisible());
    QVERIFY2(bets(BetFamily::Straight)
                 ->index(0, 0)
                 .data(Qt::ToolTipRole)
                 .toString()
                 .endsWith(u"Some figure of the table as rare as its rarest, on a fair wheel: "
                           u"< 0.01 %"_s),
             qPrintable(bets(BetFamily::Straight)->index(0, 0).data(Qt::ToolTipRole).toString()));
    showTab(BetFamily::Split);
    QCOMPARE(column(bets(BetFamily::Split), 0),
             (QStringList{u"14-17"_s, u"16-17"_s, u"17-18"_s, u"17-20"_s}));
    showTab(BetFamily::SixLine);
    QCOMPARE(bets(BetFamily::SixLine)->rowCount(), 0);
    QCOMPARE(shownLabel(*m_bets, std::size_t(BetFamily::SixLine))->text(),
             u"Shown: none of the 11 bets"_s);
    // The family as a whole stays.
    QCOMPARE(familyTable(*m_bets, std::size_t(BetFamily::SixLine))->model()->rowCount(), 3);
    // Four 7s in a row: a run of 4 in 9 spins, rare for the table now too.
    play({7, 7, 7, 7});
    showTab(BetFamily::Straight);
    QCOMPARE(column(bets(BetFamily::Straight), 0), (QStringList{u"7"_s, u"17"_s}));
    QCOMPARE(shownLabel(*m_bets, 0)->text(), u"Shown: 2 of the 37 bets"_s);
    // Taken back, 7 is no longer rare.
    for (int i = 0; i < 4; ++i)
        m_game->undo();
    QCOMPARE(column(bets(BetFamily::Straight), 0), QStringList{u"17"_s});
    QTest::mouseClick(vq::test::find<QCheckBox>(*m_bets, u"RareOnlyBox"_s), Qt::LeftButton);
    QCOMPARE(bets(BetFamily::Straight)->rowCount(), 37);
    QVERIFY(shownLabel(*m_bets, 0)->isHidden());
    showTab(BetFamily::Split);
    QCOMPARE(bets(BetFamily::Split)->rowCount(), 60);
}

void TestBetsWindow::readableByScreenReaders() {
    showBets();
    play(GameA);
    for (QLabel* l : m_bets->findChildren<QLabel*>()) {
        QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
        QCOMPARE(l->accessibleName(), l->text());
    }
    QCOMPARE(vq::test::find<QLabel>(*m_bets, u"PastLabel"_s)->text(),
             u"These figures describe the spins recorded; on a fair wheel every spin is "
             u"independent, so none of them makes a bet more or less likely next."_s);
    QCOMPARE(
        QAccessible::queryAccessibleInterface(vq::test::find<QCheckBox>(*m_bets, u"RareOnlyBox"_s))
            ->text(QAccessible::Name),
        vq::test::find<QCheckBox>(*m_bets, u"RareOnlyBox"_s)->text());

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(betTable(*m_bets, 0));
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Table);
    QCOMPARE(a->text(QAccessible::Name), u"Straight up"_s);
    QAccessibleTableInterface* t = a->tableInterface();
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 37);
    // A row reads as it shows: 36 has not come.
    const QAbstractItemModel* m = bets(BetFamily::Straight);
    for (int c = 0; c < m->columnCount(); ++c) {
        QAccessibleInterface* cell = t->cellAt(36, c);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), m->index(36, c).data().toString());
    }
    QCOMPARE(t->cellAt(36, 3)->text(QAccessible::Name), u"7"_s);
    QCOMPARE(t->cellAt(36, 3)->text(QAccessible::Description), u"not come in 7 spins"_s);
    QCOMPARE(m->index(36, 3).data(Qt::ToolTipRole).toString(), u"not come in 7 spins"_s);
    QVERIFY(!m->index(17, 3).data(Qt::ToolTipRole).isValid());
    QVERIFY(!t->columnDescription(4).isEmpty());

    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(familyTable(*m_bets, 0));
    QCOMPARE(whole->role(), QAccessible::Table);
    QCOMPARE(whole->text(QAccessible::Name), u"Straight up as a whole"_s);
    QCOMPARE(whole->tableInterface()->cellAt(2, 3)->text(QAccessible::Name), u"at most 15.84 %"_s);

    // It says what happened, never what will: no bet is due, hot or cold.
    for (const QString& text : shown(*m_bets))
        for (const QString& word : {u" due"_s, u"hot"_s, u"cold"_s, u"best time"_s})
            QVERIFY2(!text.contains(word, Qt::CaseInsensitive), qPrintable(text));
}

// The player types in another window; the bets window comes up beside it
// and the keys still go where they went.
void TestBetsWindow::showingKeepsTheKeyboardWhereItIs() {
    QLineEdit typing;
    typing.show();
    typing.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&typing));
    typing.setFocus();
    for (int time = 0; time < 2; ++time) { // shown first, and shown again after hiding
        m_bets->show();
        QCOMPARE(QApplication::activeWindow(), &typing);
        QVERIFY(QTest::qWaitForWindowExposed(m_bets.get()));
        QCOMPARE(QApplication::activeWindow(), &typing);
        QCOMPARE(QApplication::focusWidget(), &typing);
        m_bets->hide();
    }
    // The player can still go to it.
    m_bets->show();
    m_bets->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_bets.get()));
}

// Tab goes round the filter, the tabs of the families and the page's two
// tables, each table one stop; Shift+Tab goes round the other way.
void TestBetsWindow::tabReachesEveryControl() {
    m_bets->show();
    m_bets->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_bets.get()));
    auto* filter = vq::test::find<QCheckBox>(*m_bets, u"RareOnlyBox"_s);
    filter->setFocus();
    const QList<QWidget*> wanted{filter,
                                 vq::test::find<QTabWidget>(*m_bets, u"FamilyTabs"_s)->tabBar(),
                                 betTable(*m_bets, 0), familyTable(*m_bets, 0)};
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QList<QWidget*> reached{QApplication::focusWidget()};
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            if (QApplication::focusWidget() == reached.first())
                break;
            reached << QApplication::focusWidget();
        }
        QCOMPARE(QSet<QWidget*>(reached.begin(), reached.end()),
                 QSet<QWidget*>(wanted.begin(), wanted.end()));
    }
}

// After an undo, a redo, an opened game, imported spins, or a while hidden or
// on another tab, every tab shows what a window made afresh on the same game
// shows.
void TestBetsWindow::followsUndoAndOpenedGames() {
    showBets();
    QList<int> spins;
    for (int i = 0; i < 80; ++i)
        spins << (i * 7) % 37;
    play(spins + QList<int>{17, 17, 17, 4});
    vq::Game& g = *m_game;
    auto sameAsNew = [this](const char* after) { sameAsNewWindow(after); };
    QList<int> opened;
    for (int i = 0; i < 200; ++i)
        opened << (i * 11) % 37;
    vq::test::changeGame(g, 5, opened, sameAsNew);
    showTab(BetFamily::Sector);
    play({9, 9, 9});
    sameAsNew("spins with another tab shown");
    m_bets->hide();
    play({12, 12});
    g.undo();
    showBets();
    sameAsNew("hidden while spins went on");
}

// A game on double zero replaces one on single zero while the sectors' tab
// is shown; after 00, 0, 2, 00, 3, 17, 00 each row is the one counted out
// with 38 pockets (p = 1/38 for 00, 5/38 for the five-number bet), the
// corners' bound counts that table's 23 corners, and the sectors' tab is
// gone; a single-zero game brings it back.
void TestBetsWindow::doubleZeroGame() {
    showBets();
    play(GameA);
    showTab(BetFamily::Sector);
    auto* tabs = vq::test::find<QTabWidget>(*m_bets, u"FamilyTabs"_s);
    m_game->replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    play({37, 0, 2, 37, 3, 17, 37});
    sameAsNewWindow("double-zero spins");

    QVERIFY(!tabs->isTabVisible(int(BetFamily::Sector)));
    QVERIFY(tabs->currentIndex() != int(BetFamily::Sector));
    const std::array<int, vq::BetFamilyCount> rows{38, 62, 15, 23, 11, 3, 3, 6, 0};
    for (BetFamily f : vq::BetFamilies) {
        showTab(f);
        QCOMPARE(bets(f)->rowCount(), rows[std::size_t(f)]);
    }
    QCOMPARE(familyWidget<QLabel>(*m_bets, 1, u"Caption"_s)->text(),
             u"Splits as a whole (62 bets)"_s);
    const std::array<std::pair<BetFamily, QString>, 5> cells{{
        {BetFamily::Straight, u"00|3|0.2|0|100.00 %|2|> 99.99 %|1|1|17.03 %"_s},
        {BetFamily::Split, u"0-00|4|0.4|0|100.00 %|2|99.98 %|1|2|1.58 %"_s},
        {BetFamily::Street, u"00-2-3|5|0.6|0|100.00 %|1|> 99.99 %|1|3|0.23 %"_s},
        {BetFamily::Corner, u"0-00-1-2-3|6|0.9|0|100.00 %|1|> 99.99 %|1|5|0.01 %"_s},
        {BetFamily::EvenChance, u"Red|1|3.3|2|27.70 %|4|18.58 %|0|1|98.88 %"_s},
    }};
    for (const auto& [family, row] : cells) {
        showTab(family);
        QCOMPARE(rowOf(bets(family), row.split(u'|').first()), row.split(u'|'));
    }
    // 23 · 0.000108 (the five-number bet's run of five in seven spins).
    showTab(BetFamily::Corner);
    QCOMPARE(row(familyTable(*m_bets, std::size_t(BetFamily::Corner))->model(), 2),
             (QStringList{u"Longest run"_s, u"5"_s, u"0-00-1-2-3"_s, u"at most 0.25 %"_s}));

    m_game->undo();
    sameAsNewWindow("undo on double zero");
    m_game->replaceWith(vq::Game());
    play(GameA);
    sameAsNewWindow("single zero again");
    QVERIFY(tabs->isTabVisible(int(BetFamily::Sector)));
    QCOMPARE(bets(BetFamily::Straight)->rowCount(), 37);
}

QTEST_MAIN(TestBetsWindow)
#include "tst_betswindow.moc"
