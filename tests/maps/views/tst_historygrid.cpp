// The grid alone, on a source that counts what is asked of it: rows map to
// items newest first, and a repaint reads only the rows on screen however
// long the history is.

#include "maps/views/historygrid.h"

#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using vq::HistoryCell;
using vq::HistoryGrid;

namespace {

// Paints a cell only where item % 2 equals the column, so even items paint column 0, odd items
// column 1, and any further column is never painted; each call bumps asked, which the tests reset
// and read as the number of cells fetched.
class CountingSource final : public vq::MapSource {
public:
    std::size_t items = 0;
    mutable int asked = 0;
    mutable std::size_t lastItem = 0;
    vq::MapCell cell(std::size_t item, int column) const override {
        ++asked;
        lastItem = item;
        vq::MapCell c;
        if (static_cast<int>(item % 2) == column) {
            c.painted = true;
            c.rgb = 0xFF0000;
        }
        c.text = QString::number(item);
        return c;
    }
    std::size_t itemCount() const override { return items; }
};

// The count is set before showAllRows so the grid sees the new number of items.
void setRows(CountingSource& source, HistoryGrid& grid, std::size_t rows) {
    source.items = rows;
    grid.showAllRows();
}

vq::HistoryGridStyle style() {
    return {{u"A"_s, u"B"_s}, QColor(0x79, 0xFF, 0xFF), Qt::gray, QFont(), Qt::green};
}

} // namespace

class TestHistoryGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsMapToItemsNewestFirst();
    void repaintReadsOnlyVisibleRows_data();
    void repaintReadsOnlyVisibleRows();
    void insertKeepsFirstVisibleRow();
};

void TestHistoryGrid::rowsMapToItemsNewestFirst() {
    CountingSource source;
    HistoryGrid grid(source, style());
    // A fresh grid holds only the start row, which has no item behind it.
    QCOMPARE(grid.rowCount(), std::size_t(1));
    QVERIFY(grid.cellAt(1, 0).text.isEmpty()); // the start row
    setRows(source, grid, 5);
    // Five items, one inserted top row and the start row make seven rows, newest first: row 1
    // reads item 5, row 6 item 0 and row 7 is the start row, while row 0, row 8 and column 2 read
    // empty.
    grid.insertTopRow();
    QCOMPARE(grid.rowCount(), std::size_t(7));
    QCOMPARE(grid.cellAt(1, 0).text, u"5"_s);
    // Item 5 gives 5 % 2 = 1, so CountingSource paints column 1 with 0xFF0000, which reads back as
    // Qt::red.
    QCOMPARE(grid.cellAt(1, 1).colour, QColor(Qt::red)); // item 5 paints column 1
    QCOMPARE(grid.cellAt(6, 1).text, u"0"_s);
    QVERIFY(grid.cellAt(7, 0).text.isEmpty());
    QVERIFY(!grid.cellAt(7, 0).colour.isValid());
    QVERIFY(grid.cellAt(8, 0).text.isEmpty());
    QVERIFY(grid.cellAt(0, 0).text.isEmpty());
    QVERIFY(grid.cellAt(1, 2).text.isEmpty());
}

void TestHistoryGrid::repaintReadsOnlyVisibleRows_data() {
    QTest::addColumn<int>("rows");
    QTest::newRow("short game") << 10;
    QTest::newRow("long game") << 100000;
}

// Whatever the length of the game, a repaint after a new row reads at most
// the rows that fit on screen.
void TestHistoryGrid::repaintReadsOnlyVisibleRows() {
    QFETCH(int, rows);
    CountingSource source;
    HistoryGrid grid(source, style());
    grid.resize(68, 435);
    setRows(source, grid, static_cast<std::size_t>(rows));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // With two columns and, say, 17 visible rows the bound is 36 cell reads; it depends on the
    // window, not on the 10 or 100000 items.
    const int bound = (grid.visibleRowCount() + 1) * grid.columnCount();
    grid.repaint();
    QVERIFY(source.asked <= bound);

    // Cleared so the count holds only what the repaint after insertTopRow reads; asked > 0 then
    // shows that this repaint really consulted the source.
    source.asked = 0;
    grid.insertTopRow();
    grid.repaint();
    QVERIFY(source.asked > 0);
    QVERIFY2(source.asked <= bound, qPrintable(QString::number(source.asked)));
}

void TestHistoryGrid::insertKeepsFirstVisibleRow() {
    CountingSource source;
    HistoryGrid grid(source, style());
    grid.resize(68, 435);
    setRows(source, grid, 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Without a scroll bar the setValue(40) below would have nothing to move.
    QVERIFY(grid.verticalScrollBar()->isVisible());
    grid.verticalScrollBar()->setValue(40);
    grid.insertTopRow();
    QCOMPARE(grid.firstVisibleRow(), 40);
    grid.verticalScrollBar()->setValue(0);
    grid.insertTopRow();
    QCOMPARE(grid.firstVisibleRow(), 0);
    // The bar scrolls by rows: at its maximum the last visibleRowCount rows are on screen.
    QCOMPARE(grid.verticalScrollBar()->maximum(),
             static_cast<int>(grid.rowCount()) - grid.visibleRowCount());
}

QTEST_MAIN(TestHistoryGrid)
#include "tst_historygrid.moc"
