// The wheel window over the program's game: it shows what its
// figures hold (the fairness texts, the sector rows, the number table in any
// order with the sleeper marked, the recent spins), tells screen readers the
// same, follows undo and opened games, catches up when shown, repaints all a
// spin changed on screen, and closing it only hides it. A game on the
// double-zero wheel shows 38 pockets with 00, four arcs in place of the
// sectors and the test of 37 degrees of freedom, and one on single zero
// after it shows what a window made for it shows.

#include "support/coregame.h"
#include "support/program.h"
#include "support/widgets.h"

#include "skin/titlebar.h"
#include "text/wordtext.h"
#include "wheel/views/wheeldrawing.h"
#include "wheel/views/wheelwindow.h"
#include "wheel/wheelstats.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

#include <numeric>
#include <random>

using namespace Qt::StringLiterals;
using vq::WheelWindow;
using vq::test::TestProgram;

namespace {

// Each number as often as `counts` says (number n at counts[n]), in number order.
QList<int> spinsOf(const std::array<int, 37>& counts) {
    QList<int> out;
    for (int n = 0; n < 37; ++n)
        out << QList<int>(counts[std::size_t(n)], n);
    return out;
}

// 185 spins, five of each number but for `pairs` pairs (0, 1), (2, 3), ...
// that came 5 + k and 5 − k times: X² = pairs · 2k² / 5.
QList<int> pairsApart(int pairs, int k) {
    std::array<int, 37> counts;
    counts.fill(5);
    for (int i = 0; i < pairs; ++i) {
        counts[std::size_t(2 * i)] += k;
        counts[std::size_t(2 * i + 1)] -= k;
    }
    return spinsOf(counts);
}

QList<int> rounds(int count) {
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << i % 37;
    return out;
}

QStringList column(const QAbstractItemModel* model, int column) {
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, column).data().toString();
    return out;
}

QStringList row(const QAbstractItemModel* model, int row) {
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->index(row, c).data().toString();
    return out;
}

// The largest difference of a colour channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Every text the window shows, in one list: labels, table cells, the drawing's
// accessible texts.
QStringList shown(WheelWindow& w) {
    QStringList out;
    for (QLabel* l : w.findChildren<QLabel*>())
        out << l->objectName() + u": "_s + l->text();
    for (QTableView* t : {vq::test::find<QTableView>(w, u"SectorTable"_s),
                          vq::test::find<QTableView>(w, u"NumberTable"_s),
                          vq::test::find<QTableView>(w, u"RecentTable"_s)})
        for (int r = 0; r < t->model()->rowCount(); ++r)
            out << t->objectName() + u": "_s + row(t->model(), r).join(u" | "_s);
    out << vq::test::find<vq::WheelDrawing>(w, u"WheelDrawing"_s)->accessibleName()
        << vq::test::find<vq::WheelDrawing>(w, u"WheelDrawing"_s)->accessibleDescription();
    return out;
}

} // namespace

class TestWheelWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void frame();
    void titleBarButtons();
    void closeOnlyHides();
    void fairness_data();
    void fairness();
    void sectorRows();
    void numberTableSorted_data();
    void numberTableSorted();
    void sortedByClickingTheHeader();
    void awayLongestMarked();
    void describesThePastOnly();
    void recentSpins();
    void readableByScreenReaders();
    void followsUndoAndOpenedGames();
    void shadingAgainstExpected();
    void pictureOnScreenFollowsSpins();
    void doubleZeroGame();

private:
    void spin(int n) { vq::test::spin(m_app->game, n); }
    void play(const QList<int>& numbers) {
        for (int n : numbers)
            spin(n);
    }
    void showWheel() {
        m_wheel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_wheel.get()));
    }
    // The window shows what a window made afresh on the same game shows.
    void sameAsNewWindow(const char* after) {
        WheelWindow fresh(m_app->program);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QVERIFY2(shown(*m_wheel) == shown(fresh), after);
    }

    std::unique_ptr<TestProgram> m_app;
    std::unique_ptr<WheelWindow> m_wheel;
};

void TestWheelWindow::init() {
    m_app = std::make_unique<TestProgram>();
    m_wheel = std::make_unique<WheelWindow>(m_app->program);
}

void TestWheelWindow::cleanup() {
    m_wheel.reset();
    m_app.reset();
    QLocale::setDefault(QLocale::c());
}

void TestWheelWindow::frame() {
    WheelWindow& w = *m_wheel;
    QCOMPARE(w.objectName(), u"WheelWindow"_s);
    QCOMPARE(w.windowTitle(), u"Wheel info"_s);
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    // No larger than its whole size; smaller, it scrolls.
    QCOMPARE(w.maximumSize(), w.size());
    QVERIFY(w.minimumWidth() < w.width() && w.minimumHeight() < w.height());
    QVERIFY(!w.testAttribute(Qt::WA_QuitOnClose));
}

void TestWheelWindow::titleBarButtons() {
    auto* bar = m_wheel->findChild<vq::TitleBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->width(), m_wheel->width());
    QVERIFY(bar->button(vq::TitleButton::Kind::Close));
    QVERIFY(bar->button(vq::TitleButton::Kind::Minimise));
    QCOMPARE(bar->findChildren<vq::TitleButton*>().size(), 2);
    showWheel();
    QTest::mouseClick(bar->button(vq::TitleButton::Kind::Minimise), Qt::LeftButton);
    QVERIFY(m_wheel->isMinimized());
    m_wheel->showNormal();
    QTest::mouseClick(bar->button(vq::TitleButton::Kind::Close), Qt::LeftButton);
    QVERIFY(m_wheel->isHidden());
}

void TestWheelWindow::closeOnlyHides() {
    showWheel();
    spin(17);
    QPointer<WheelWindow> alive(m_wheel.get());
    QVERIFY(m_wheel->close());
    QVERIFY(m_wheel->isHidden());
    spin(32);
    spin(15);
    QVERIFY(alive);
    showWheel();
    QCOMPARE(vq::test::find<vq::WheelDrawing>(*m_wheel, u"WheelDrawing"_s)->accessibleName(),
             u"Wheel, last number 15, neighbours 0, 32 and 19, 4"_s);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"VerdictLabel"_s)->text(),
             u"The test needs at least 185 spins (five expected per number); 3 so far."_s);
}

void TestWheelWindow::fairness_data() {
    QTest::addColumn<QList<int>>("spins");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("statistic");
    QTest::addColumn<QString>("pValue");
    QTest::addColumn<QString>("verdict");
    const QString fewer =
        u"The test needs at least 185 spins (five expected per number); %1 so far."_s;
    const QString notGiven = u"p-value: not given below 185 spins"_s;
    const QString none = u"No sign of bias"_s;
    const QString unlikely = u"Unlikely on a fair wheel (p < 0.01)"_s;
    QTest::newRow("no spins") << QList<int>{} << u"C"_s << u"Chi-square: none yet"_s << notGiven
                              << fewer.arg(0);
    // A single spin gives 36, whatever the number.
    QTest::newRow("one spin") << QList<int>{7} << u"C"_s << u"Chi-square: 36.00"_s << notGiven
                              << fewer.arg(1);
    QTest::newRow("184 spins") << rounds(184) << u"C"_s << u"Chi-square: 0.20"_s << notGiven
                               << fewer.arg(184);
    // The p-values of 36 degrees of freedom, as mpmath gives them to 8 digits:
    // 1, 0.79749899, 0.048086822, 0.0022668832, and 1.355e-1401 for 6660.
    QTest::newRow("185, five each")
        << rounds(185) << u"C"_s << u"Chi-square: 0.00"_s << u"p-value: 1.00"_s << none;
    QTest::newRow("185, 18 pairs 2 apart")
        << pairsApart(18, 2) << u"C"_s << u"Chi-square: 28.80"_s << u"p-value: 0.797"_s << none;
    QTest::newRow("185, 8 pairs 4 apart")
        << pairsApart(8, 4) << u"C"_s << u"Chi-square: 51.20"_s << u"p-value: 0.0481"_s << none;
    QTest::newRow("185, 18 pairs 3 apart") << pairsApart(18, 3) << u"C"_s << u"Chi-square: 64.80"_s
                                           << u"p-value: 0.00227"_s << unlikely;
    // 0.00053: below 0.001 the digits would only look precise.
    QTest::newRow("185, 11 pairs 4 apart") << pairsApart(11, 4) << u"C"_s << u"Chi-square: 70.40"_s
                                           << u"p-value: < 0.001"_s << unlikely;
    QTest::newRow("185 times 17") << QList<int>(185, 17) << u"en_US"_s << u"Chi-square: 6,660.00"_s
                                  << u"p-value: < 0.001"_s << unlikely;
    QTest::newRow("German, below 0.001")
        << pairsApart(11, 4) << u"de_DE"_s << u"Chi-square: 70,40"_s << u"p-value: < 0,001"_s
        << u"Unlikely on a fair wheel (p < 0,01)"_s;
    QTest::newRow("German") << pairsApart(8, 4) << u"de_DE"_s << u"Chi-square: 51,20"_s
                            << u"p-value: 0,0481"_s << none;
    QTest::newRow("German, unlikely")
        << pairsApart(18, 3) << u"de_DE"_s << u"Chi-square: 64,80"_s << u"p-value: 0,00227"_s
        << u"Unlikely on a fair wheel (p < 0,01)"_s;
}

void TestWheelWindow::fairness() {
    QFETCH(QList<int>, spins);
    QFETCH(QString, locale);
    QFETCH(QString, statistic);
    QFETCH(QString, pValue);
    QFETCH(QString, verdict);
    QLocale::setDefault(QLocale(locale));
    showWheel();
    play(spins);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"StatisticLabel"_s)->text(), statistic);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"DegreesLabel"_s)->text(),
             u"Degrees of freedom: 36"_s);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"PValueLabel"_s)->text(), pValue);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"VerdictLabel"_s)->text(), verdict);
}

// A sector's spins since it last came; "–" for one that has not come (0
// would say it came on the last spin), read as "never came".
void TestWheelWindow::sectorRows() {
    showWheel();
    const QAbstractItemModel* sectors =
        vq::test::find<QTableView>(*m_wheel, u"SectorTable"_s)->model();
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(row(sectors, r).last(), u"–"_s);
        QCOMPARE(sectors->index(r, 4).data(Qt::AccessibleTextRole).toString(), u"never came"_s);
    }
    play({0, 32, 26, 0, 17});
    const QAbstractItemModel* m = vq::test::find<QTableView>(*m_wheel, u"SectorTable"_s)->model();
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(row(m, 0),
             (QStringList{u"Voisins du zéro"_s, u"4"_s, u"80.00 %"_s, u"45.95 %"_s, u"1"_s}));
    QCOMPARE(row(m, 1),
             (QStringList{u"Tiers du cylindre"_s, u"0"_s, u"0.00 %"_s, u"32.43 %"_s, u"–"_s}));
    QCOMPARE(row(m, 2), (QStringList{u"Orphelins"_s, u"1"_s, u"20.00 %"_s, u"21.62 %"_s, u"0"_s}));
    QCOMPARE(row(m, 3), (QStringList{u"Jeu zéro"_s, u"4"_s, u"80.00 %"_s, u"18.92 %"_s, u"1"_s}));
    QStringList headers;
    for (int c = 0; c < m->columnCount(); ++c)
        headers << m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers,
             (QStringList{u"Sector"_s, u"Hits"_s, u"Share"_s, u"Expected"_s, u"Spins since"_s}));
}

void TestWheelWindow::numberTableSorted_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("numbers"); // the first six rows
    // Hits: 0 twice; 17, 26, 32 once. Away: 17 0, 0 1, 26 2, 32 3, the rest 5.
    // Rows of equal value keep the order of the numbers.
    QTest::newRow("number") << 0 << Qt::AscendingOrder
                            << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    QTest::newRow("number, down") << 0 << Qt::DescendingOrder
                                  << QStringList{u"36"_s, u"35"_s, u"34"_s,
                                                 u"33"_s, u"32"_s, u"31"_s};
    QTest::newRow("hits, most first")
        << 1 << Qt::DescendingOrder
        << QStringList{u"0"_s, u"17"_s, u"26"_s, u"32"_s, u"1"_s, u"2"_s};
    QTest::newRow("share, least first")
        << 2 << Qt::AscendingOrder << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s};
    QTest::newRow("spins since, latest first")
        << 3 << Qt::AscendingOrder
        << QStringList{u"17"_s, u"0"_s, u"26"_s, u"32"_s, u"1"_s, u"2"_s};
    QTest::newRow("spins since, longest first")
        << 3 << Qt::DescendingOrder << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s};
}

void TestWheelWindow::numberTableSorted() {
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, numbers);
    showWheel();
    play({0, 32, 26, 0, 17});
    vq::test::find<QTableView>(*m_wheel, u"NumberTable"_s)->sortByColumn(column, order);
    const QAbstractItemModel* m = vq::test::find<QTableView>(*m_wheel, u"NumberTable"_s)->model();
    QCOMPARE(m->rowCount(), 37);
    QCOMPARE(::column(m, 0).first(6), numbers);
    // The order follows the next spin: 5 comes and leads the latest.
    spin(5);
    if (column == 3 && order == Qt::AscendingOrder)
        QCOMPARE(::column(m, 0).first(2), (QStringList{u"5"_s, u"17"_s}));
}

void TestWheelWindow::sortedByClickingTheHeader() {
    showWheel();
    play({3, 3, 3, 8, 8, 11});
    QHeaderView* header =
        vq::test::find<QTableView>(*m_wheel, u"NumberTable"_s)->horizontalHeader();
    const QPoint hits(header->sectionViewportPosition(1) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, hits);
    QCOMPARE(header->sortIndicatorSection(), 1);
    const QStringList first =
        column(vq::test::find<QTableView>(*m_wheel, u"NumberTable"_s)->model(), 0).first(3);
    const QStringList mostFirst{u"3"_s, u"8"_s, u"11"_s};
    const QStringList leastFirst{u"0"_s, u"1"_s, u"2"_s}; // no hits, in number order
    QCOMPARE(first, header->sortIndicatorOrder() == Qt::DescendingOrder ? mostFirst : leastFirst);
    const Qt::SortOrder firstOrder = header->sortIndicatorOrder();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, hits);
    QVERIFY(header->sortIndicatorOrder() != firstOrder);
    QCOMPARE(column(vq::test::find<QTableView>(*m_wheel, u"NumberTable"_s)->model(), 0).first(3),
             header->sortIndicatorOrder() == Qt::DescendingOrder ? mostFirst : leastFirst);
}

void TestWheelWindow::awayLongestMarked() {
    showWheel();
    play(rounds(37) + QList<int>{5}); // 0 has been away longest
    const QAbstractItemModel* m = vq::test::find<QTableView>(*m_wheel, u"NumberTable"_s)->model();
    QCOMPARE(row(m, 0), (QStringList{u"0"_s, u"1"_s, u"2.63 %"_s, u"37"_s}));
    QVERIFY(m->index(0, 3).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(m->index(0, 3).data(Qt::AccessibleTextRole).toString(), u"not come for 37 spins"_s);
    QCOMPARE(row(m, 1), (QStringList{u"1"_s, u"1"_s, u"2.63 %"_s, u"36"_s}));
    QVERIFY(!m->index(1, 3).data(Qt::FontRole).isValid());
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"AwayLabel"_s)->text(),
             u"Away longest: 0, not come for 37 spins"_s);
    // 0 comes: 1 is away longest now.
    spin(0);
    QCOMPARE(row(m, 0).last(), u"0"_s);
    QCOMPARE(row(m, 1).last(), u"37"_s);
    QVERIFY(m->index(1, 3).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"AwayLabel"_s)->text(),
             u"Away longest: 1, not come for 37 spins"_s);
    // Before every number has come, the numbers not come yet share the mark;
    // they never came, which "–" says (and screen readers in words).
    m_app->game.replaceWith(vq::Game());
    QCOMPARE(row(m, 0).last(), u"–"_s);
    play({4, 4});
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"AwayLabel"_s)->text(),
             u"36 numbers not come in 2 spins"_s);
    QCOMPARE(row(m, 0).last(), u"–"_s);
    QCOMPARE(m->index(0, 3).data(Qt::AccessibleTextRole).toString(), u"not come in 2 spins"_s);
    QCOMPARE(row(m, 4).last(), u"0"_s);
    QVERIFY(!m->index(4, 3).data(Qt::AccessibleTextRole).isValid());
    // One number left to come: named, with the whole game.
    play(rounds(37).mid(1)); // 1 to 36: 0 alone has not come

    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"AwayLabel"_s)->text(),
             u"Away longest: 0, not come in 38 spins"_s);
}

// The window says what its figures are, and nothing reads as a forecast.
void TestWheelWindow::describesThePastOnly() {
    showWheel();
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"PastLabel"_s)->text(), vq::pastFiguresText());
    const QAbstractItemModel* recent =
        vq::test::find<QTableView>(*m_wheel, u"RecentTable"_s)->model();
    QCOMPARE(recent->headerData(0, Qt::Horizontal).toString(), u"Most often"_s);
    QCOMPARE(recent->headerData(2, Qt::Horizontal).toString(), u"Least often"_s);
    for (const QList<int>& game : {QList<int>{}, QList<int>{4, 4}, rounds(80)}) {
        m_app->game.replaceWith(vq::Game());
        play(game);
        QStringList texts = shown(*m_wheel);
        for (int c = 0; c < recent->columnCount(); ++c)
            texts << recent->headerData(c, Qt::Horizontal).toString();
        for (const QString& text : texts)
            for (const QString& word : {u" due"_s, u"hot"_s, u"cold"_s, u"sleeper"_s})
                QVERIFY2(!text.contains(word, Qt::CaseInsensitive), qPrintable(text));
    }
}

void TestWheelWindow::recentSpins() {
    showWheel();
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"RecentLabel"_s)->text(),
             u"Last 37 spins: none yet"_s);
    spin(8);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"RecentLabel"_s)->text(),
             u"Last 1 spin (all so far)"_s);
    play({8, 2});
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"RecentLabel"_s)->text(),
             u"Last 3 spins (all so far)"_s);
    const QAbstractItemModel* m = vq::test::find<QTableView>(*m_wheel, u"RecentTable"_s)->model();
    QCOMPARE(row(m, 0), (QStringList{u"8"_s, u"2"_s, u"0"_s, u"0"_s}));
    QCOMPARE(row(m, 1), (QStringList{u"2"_s, u"1"_s, u"1"_s, u"0"_s}));
    QCOMPARE(row(m, 2), (QStringList{QString(), QString(), u"3"_s, u"0"_s}));
    play(rounds(37).mid(1) + QList<int>{5}); // 1..36, then 5: 0 and the 8s have left
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"RecentLabel"_s)->text(), u"Last 37 spins"_s);
    QCOMPARE(column(m, 0), (QStringList{u"5"_s, u"36"_s, u"35"_s, u"34"_s, u"33"_s}));
    QCOMPARE(column(m, 1), (QStringList{u"2"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}));
    QCOMPARE(column(m, 2), (QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    QCOMPARE(column(m, 3), (QStringList{u"0"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s}));
}

void TestWheelWindow::readableByScreenReaders() {
    showWheel();
    play({0, 32, 26, 0, 17});
    for (QLabel* l : m_wheel->findChildren<QLabel*>()) {
        QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
        QCOMPARE(l->accessibleName(), l->text());
    }
    for (QTableView* t : {vq::test::find<QTableView>(*m_wheel, u"SectorTable"_s),
                          vq::test::find<QTableView>(*m_wheel, u"NumberTable"_s),
                          vq::test::find<QTableView>(*m_wheel, u"RecentTable"_s)}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Table);
        QVERIFY(!a->text(QAccessible::Name).isEmpty());
        QVERIFY(a->tableInterface());
    }
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(
                                     vq::test::find<QTableView>(*m_wheel, u"SectorTable"_s))
                                     ->tableInterface()
                                     ->cellAt(0, 1);
    QCOMPARE(cell->text(QAccessible::Name), u"4"_s);
    // 17 stands between 2, 25 and 34, 6.
    QAccessibleInterface* wheel = QAccessible::queryAccessibleInterface(
        vq::test::find<vq::WheelDrawing>(*m_wheel, u"WheelDrawing"_s));
    QCOMPARE(wheel->role(), QAccessible::Graphic);
    QCOMPARE(wheel->text(QAccessible::Name),
             u"Wheel, last number 17, neighbours 2, 25 and 34, 6"_s);
    QVERIFY2(
        wheel->text(QAccessible::Description)
            .startsWith(
                u"Last number 17; neighbours on the wheel: 2 and 25 before it, 34 and 6 after it."_s),
        qPrintable(wheel->text(QAccessible::Description)));
    // The legend of the shading: 5 spins, 0 came twice, 34 numbers not at all.
    QVERIFY2(wheel->text(QAccessible::Description)
                 .endsWith(u"Inner ring: each pocket's hits against the expected 0.1 (the spins "
                           "/ 37): blue for fewer, orange for more, the full colour at none and "
                           "at twice as many. Fewest hits 0, most 2."_s),
             qPrintable(wheel->text(QAccessible::Description)));
    QAccessibleInterface* never = QAccessible::queryAccessibleInterface(
                                      vq::test::find<QTableView>(*m_wheel, u"NumberTable"_s))
                                      ->tableInterface()
                                      ->cellAt(1, 3);
    QCOMPARE(never->text(QAccessible::Name), u"not come in 5 spins"_s);
}

// After an undo, a redo, an opened game, imported spins or a while hidden, the
// window shows what a window made afresh on the same game shows.
void TestWheelWindow::followsUndoAndOpenedGames() {
    showWheel();
    play(rounds(60) + QList<int>{17, 17, 4});
    vq::Game& g = m_app->game;
    auto sameAsNew = [this](const char* after) { sameAsNewWindow(after); };
    QList<int> opened;
    for (int n : rounds(200))
        opened << (n * 5) % 37;
    vq::test::changeGame(g, 7, opened, sameAsNew);
    m_wheel->hide();
    play({9, 9, 9});
    g.undo();
    showWheel();
    sameAsNew("hidden while spins went on");
}

// The shading measures each pocket against the count a fair wheel gives,
// not against the other pockets: counts within a few per cent of it look
// alike however they rank; none and twice as many take the two full colours.
void TestWheelWindow::shadingAgainstExpected() {
    showWheel();
    auto importCounts = [this](const std::array<int, 37>& counts) {
        std::vector<vq::RecordedSpin> spins;
        for (int n = 0; n < 37; ++n)
            spins.insert(spins.end(), std::size_t(counts[std::size_t(n)]), vq::RecordedSpin{n});
        m_app->game.replaceWith(vq::Game());
        m_app->game.importSpins(spins);
    };
    auto farthest = [this](QRgb from) {
        int d = 0;
        for (int n = 0; n < 37; ++n) {
            const QRgb c = vq::test::find<vq::WheelDrawing>(*m_wheel, u"WheelDrawing"_s)->shade(n);
            d = std::max({d, std::abs(qRed(c) - qRed(from)), std::abs(qGreen(c) - qGreen(from)),
                          std::abs(qBlue(c) - qBlue(from))});
        }
        return d;
    };
    const QRgb pale = vq::test::find<vq::WheelDrawing>(*m_wheel, u"WheelDrawing"_s)
                          ->shade(0); // no spin: all as expected
    QCOMPARE(farthest(pale), 0);

    // 1,000,000 spins, 26,616 to 27,277 a number: no sign of bias, and no
    // pocket far from pale.
    std::array<int, 37> counts;
    counts.fill(27031);
    counts[0] = 26616;
    counts[1] = 27277;
    for (std::size_t n = 2; n < 24; ++n)
        ++counts[n];
    QCOMPARE(std::accumulate(counts.begin(), counts.end(), 0), 1000000);
    importCounts(counts);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"VerdictLabel"_s)->text(), u"No sign of bias"_s);
    QVERIFY2(farthest(pale) <= 12, qPrintable(QString::number(farthest(pale))));

    // 740 spins, 20 expected a number: 5 never came, 6 came 40 times.
    counts.fill(20);
    counts[5] = 0;
    counts[6] = 40;
    importCounts(counts);
    const QRgb none = vq::test::find<vq::WheelDrawing>(*m_wheel, u"WheelDrawing"_s)->shade(5),
               twice = vq::test::find<vq::WheelDrawing>(*m_wheel, u"WheelDrawing"_s)->shade(6);
    QCOMPARE(vq::test::find<vq::WheelDrawing>(*m_wheel, u"WheelDrawing"_s)->shade(7), pale);
    QVERIFY(qBlue(none) > qRed(none) + 100);
    QVERIFY(qRed(twice) > qBlue(twice) + 100);
    QVERIFY(vq::test::find<vq::WheelDrawing>(*m_wheel, u"WheelDrawing"_s)
                ->accessibleDescription()
                .contains(u"expected 20.0"_s));
}

// A spin repaints only the parts of the wheel and the cells of the tables it
// changed; what is on screen after many spins, with undos among them, is
// what a window made afresh paints whole.
void TestWheelWindow::pictureOnScreenFollowsSpins() {
    showWheel();
    // All under the title bar, whose caption shows which window is active.
    // A table whose rows changed in number (another wheel) lays out its
    // scroll bar on a later turn of the event loop.
    auto onScreen = [](WheelWindow& w) {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        const int top = vq::TitleBar::Height;
        return w.screen()->grabWindow(w.winId(), 0, top, w.width(), w.height() - top).toImage();
    };
    // Painting a part again within a clip rounds the edges of the shaded
    // pockets by a unit or two at most.
    auto sameAsFresh = [&](const char* after) {
        const QImage shown = onScreen(*m_wheel);
        WheelWindow fresh(m_app->program);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QVERIFY2(largestDifference(shown, onScreen(fresh)) <= 2, after);
    };
    spin(17);
    sameAsFresh("the first spin");
    std::mt19937 rng(5);
    for (int i = 0; i < 150; ++i) {
        spin(int(rng() % 37));
        if (i % 40 == 39)
            m_app->game.undo();
        QCoreApplication::processEvents();
    }
    sameAsFresh("150 spins and undos");
    m_app->game.replaceWith(vq::Game());
    spin(3);
    m_app->game.undo();
    sameAsFresh("back to no spin");
    // Another wheel: 38 pockets drawn afresh, 00 among them.
    m_app->game.replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    play({37, 5, 37});
    sameAsFresh("a double-zero game");
    m_app->game.replaceWith(vq::Game());
    spin(3);
    sameAsFresh("a single-zero game again");
}

// The game replaced by one on double zero, spun, and by one on single zero
// again: each time the window shows what a window made for the game shows,
// and on double zero 00 as a number, the arcs counted from the spins here
// (arc of 0: 0, 28, 9, 26, 30, 11, 7, 20, 32; of 00: 00, 27, 10, 25, 29, 12,
// 8, 19, 31) with their share of 38 pockets.
void TestWheelWindow::doubleZeroGame() {
    showWheel();
    play(rounds(40));
    vq::Game& g = m_app->game;
    auto sameAsNew = [this](const char* after) { sameAsNewWindow(after); };
    g.replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    sameAsNew("a new double-zero game");
    play({37, 0, 37, 28, 17, 2, 37});
    sameAsNew("double-zero spins");

    const QAbstractItemModel* numbers =
        vq::test::find<QTableView>(*m_wheel, u"NumberTable"_s)->model();
    QCOMPARE(numbers->rowCount(), 38);
    QCOMPARE(numbers->index(37, 0).data().toString(), u"00"_s);
    QCOMPARE(numbers->index(37, 1).data().toString(), u"3"_s);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"SectorCaption"_s)->text(), u"Arcs"_s);
    const QAbstractItemModel* arcs =
        vq::test::find<QTableView>(*m_wheel, u"SectorTable"_s)->model();
    QCOMPARE(arcs->headerData(0, Qt::Horizontal).toString(), u"Arc"_s);
    QCOMPARE(arcs->rowCount(), 4);
    QCOMPARE(row(arcs, 0),
             (QStringList{u"Arc 0 to 32"_s, u"2"_s, u"28.57 %"_s, u"23.68 %"_s, u"3"_s}));
    QCOMPARE(row(arcs, 1),
             (QStringList{u"Arc 17 to 1"_s, u"1"_s, u"14.29 %"_s, u"26.32 %"_s, u"2"_s}));
    QCOMPARE(row(arcs, 2),
             (QStringList{u"Arc 00 to 31"_s, u"3"_s, u"42.86 %"_s, u"23.68 %"_s, u"0"_s}));
    QCOMPARE(row(arcs, 3),
             (QStringList{u"Arc 18 to 2"_s, u"1"_s, u"14.29 %"_s, u"26.32 %"_s, u"1"_s}));
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"DegreesLabel"_s)->text(),
             u"Degrees of freedom: 37"_s);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"VerdictLabel"_s)->text(),
             u"The test needs at least 190 spins (five expected per number); 7 so far."_s);
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"RecentLabel"_s)->text(),
             u"Last 7 spins (all so far)"_s);
    // 00 stands between 1 and 27 on the wheel.
    QCOMPARE(vq::test::find<vq::WheelDrawing>(*m_wheel, u"WheelDrawing"_s)->accessibleName(),
             u"Wheel, last number 00, neighbours 13, 1 and 27, 10"_s);

    g.undo();
    sameAsNew("undo on double zero");
    g.replaceWith(vq::Game());
    play({17, 0});
    sameAsNew("single zero again");
    QCOMPARE(vq::test::find<QLabel>(*m_wheel, u"SectorCaption"_s)->text(), u"Sectors"_s);
    QCOMPARE(numbers->rowCount(), 37);
}

QTEST_MAIN(TestWheelWindow)
#include "tst_wheelwindow.moc"
