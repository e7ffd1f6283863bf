// The maps window as the program builds it: rows after real spins, the check
// boxes, scrolling and the look of the cells.

#include "support/fakes.h"

#include "skin/titlebar.h"

#include "maps/views/historygrid.h"
#include "tracking/views/speedbutton.h"

#include <QCheckBox>
#include <QFrame>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;
using vq::HistoryGrid;
using vq::test::App;

// QColor::fromRgb ignores the alpha byte and makes the colour opaque, so the six-digit values
// below compare equal to opaque cell colours.
static QColor rgb(QRgb v) {
    return QColor::fromRgb(v);
}

class TestMaps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before and cleanup after every test function and every data row, so each
    // starts from a new App: no spins, the maps window hidden and every check box checked.
    void init() { m_app = std::make_unique<App>(); }
    void cleanup() { m_app.reset(); }

    void layout_data();
    void layout();
    void checkBoxes_data();
    void checkBoxes();
    void checkBoxTabOrder();
    void startRows();
    void cellsAfterSpins_data();
    void cellsAfterSpins();
    void everySpinAddsOneRow();
    void doubleZeroRows();
    void paintedCellMovesDown();
    void winLossRows();
    void lateWindowShowsWholeGame();
    void hidingGridsClosesUp();
    void uncheckingAllLeavesPanelBlack();
    void scrolling();
    void look();
    void closeOnlyHides();

private:
    TForm3& maps() { return *m_app->form3; }
    // Looks a grid up by object name; qFatal ends the run at once rather than handing a null
    // pointer to the caller.
    HistoryGrid* grid(const QString& name) {
        auto* g = maps().findChild<HistoryGrid*>(name);
        if (!g)
            qFatal("no grid %s", qPrintable(name));
        return g;
    }
    // Each call records one spin of n through form2's ButtonBet, handing it the table button of n;
    // the category grids below expect one new row per call.
    void spin(int n) { m_app->form2->ButtonBet(n, m_app->form2->numberButton(n)); }
    // Scroll bars show and hide on the next turn of the event loop.
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Waits until the window is exposed, so geometry, grabbed pixels and scroll-bar visibility
    // reflect real painting.
    void showMaps() {
        maps().show();
        QVERIFY(QTest::qWaitForWindowExposed(&maps()));
    }

    std::unique_ptr<App> m_app;
};

// Each grid starts where the one before it ends: 1 + 102 = 103, 103 + 98 = 201, 201 + 68 = 269,
// 269 + 68 = 337, 337 + 72 = 409, and WLGrid ends at 481 inside the 482-wide panel.
void TestMaps::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QStringList>("headers");
    QTest::newRow("ColGrid") << u"ColGrid"_s << QRect(1, 1, 102, 435)
                             << QStringList{u"1c"_s, u"2c"_s, u"3c"_s};
    QTest::newRow("DGrid") << u"DGrid"_s << QRect(103, 1, 98, 435)
                           << QStringList{u"1st"_s, u"2st"_s, u"3st"_s};
    QTest::newRow("BRGrid") << u"BRGrid"_s << QRect(201, 1, 68, 435)
                            << QStringList{u"Black"_s, u"Red"_s};
    QTest::newRow("EOGrid") << u"EOGrid"_s << QRect(269, 1, 68, 435)
                            << QStringList{u"Even"_s, u"Odd"_s};
    QTest::newRow("BSGrid") << u"BSGrid"_s << QRect(337, 1, 72, 435)
                            << QStringList{u"1-18"_s, u"19-36"_s};
    QTest::newRow("WLGrid") << u"WLGrid"_s << QRect(409, 1, 72, 435)
                            << QStringList{u"WIN"_s, u"LOOSE"_s};
}

void TestMaps::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QStringList, headers);
    HistoryGrid* g = grid(name);
    QCOMPARE(g->parentWidget(), maps().MapsPanel);
    QCOMPARE(g->geometry(), rect);
    QCOMPARE(g->columnCount(), headers.size());
    for (int c = 0; c < headers.size(); ++c)
        QCOMPARE(g->headerText(c), headers[c]);

    // The client area of 482 x 462 lies under our own title bar.
    QCOMPARE(maps().size(), QSize(482, vq::TitleBar::Height + 462));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(maps().minimumSize(), maps().maximumSize());
    QCOMPARE(maps().pos(), QPoint(403, 142));
    const int top = vq::TitleBar::Height;
    // The 25-pixel strip of check boxes sits right under the title bar and the 437-pixel grid
    // panel under it: 25 + 437 = 462, the client height.
    QCOMPARE(maps().MapsPanel->geometry(), QRect(0, top + 25, 482, 437));
    QCOMPARE(maps().RzPanel1->geometry(), QRect(0, top, 482, 25));
}

// The Dozens and Colors boxes start at the same x as DGrid and BRGrid, 103 and 201.
void TestMaps::checkBoxes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::newRow("Columns") << u"RzCheckBox1"_s << u"Columns"_s << 8 << 59;
    QTest::newRow("Dozens") << u"RzCheckBox2"_s << u"Dozens"_s << 103 << 54;
    QTest::newRow("Colors") << u"RzCheckBox3"_s << u"Colors"_s << 201 << 49;
    QTest::newRow("Even/Odd") << u"RzCheckBox4"_s << u"Even/Odd"_s << 275 << 67;
    QTest::newRow("><") << u"RzCheckBox5"_s << u"><"_s << 368 << 35;
    QTest::newRow("Wins") << u"RzCheckBox6"_s << u"Wins"_s << 430 << 42;
}

void TestMaps::checkBoxes() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, left);
    QFETCH(int, width);
    auto* box = maps().RzPanel1->findChild<QCheckBox*>(name);
    QVERIFY(box);
    QCOMPARE(box->text(), caption);
    // At y 5 and 15 high, each box lies inside the 25-pixel RzPanel1.
    QCOMPARE(box->geometry(), QRect(left, 5, width, 15));
    QVERIFY(box->isChecked());
}

// Walks the focus chain from each box, skipping widgets that take no Tab focus, and expects the
// next tab stop to be the next box; wrapping from the last box back to the first is not checked.
void TestMaps::checkBoxTabOrder() {
    const QList<QWidget*> boxes{maps().RzCheckBox1, maps().RzCheckBox2, maps().RzCheckBox3,
                                maps().RzCheckBox4, maps().RzCheckBox5, maps().RzCheckBox6};
    for (qsizetype i = 0; i + 1 < boxes.size(); ++i) {
        QWidget* next = boxes[i]->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        QCOMPARE(next, boxes[i + 1]);
    }
}

// Before any spin the window is still hidden and every grid holds only its start row, with neither
// colour nor text.
void TestMaps::startRows() {
    QVERIFY(maps().isHidden());
    for (HistoryGrid* g : maps().findChildren<HistoryGrid*>()) {
        QCOMPARE(g->rowCount(), std::size_t(1));
        for (int c = 0; c < g->columnCount(); ++c) {
            QVERIFY(!g->cellAt(1, c).colour.isValid());
            QVERIFY(g->cellAt(1, c).text.isEmpty());
        }
    }
}

// After spins of 17, 0 and 32 the rows read newest first: row 1 is 32, row 2 is 0, row 3 is 17 and
// row 4 is the start row. 32 is red, even, high, 32 % 3 = 2 so the middle column, and in the third
// dozen; 17 is black, odd, low, 17 % 3 = 2 and in the second dozen. Only BRGrid writes numbers,
// and 0 writes its number in both cells with no colour.
void TestMaps::cellsAfterSpins_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour"); // invalid: no colour of its own
    QTest::addColumn<QString>("text");
    const QColor none;
    QTest::newRow("BR 32 red") << u"BRGrid"_s << 1 << 1 << rgb(0xFF0000) << u"32"_s;
    QTest::newRow("BR 32 black cell empty") << u"BRGrid"_s << 1 << 0 << none << QString();
    QTest::newRow("BR 0 left") << u"BRGrid"_s << 2 << 0 << none << u"0"_s;
    QTest::newRow("BR 0 right") << u"BRGrid"_s << 2 << 1 << none << u"0"_s;
    QTest::newRow("BR 17 black") << u"BRGrid"_s << 3 << 0 << rgb(0x000000) << u"17"_s;
    QTest::newRow("BR 17 red cell empty") << u"BRGrid"_s << 3 << 1 << none << QString();
    QTest::newRow("BR start row") << u"BRGrid"_s << 4 << 0 << none << QString();
    QTest::newRow("EO 32 even") << u"EOGrid"_s << 1 << 0 << rgb(0x008080) << QString();
    QTest::newRow("EO 32 odd blank") << u"EOGrid"_s << 1 << 1 << none << QString();
    QTest::newRow("EO 0 blank") << u"EOGrid"_s << 2 << 0 << none << QString();
    QTest::newRow("EO 17 odd") << u"EOGrid"_s << 3 << 1 << rgb(0x000080) << QString();
    QTest::newRow("EO start row") << u"EOGrid"_s << 4 << 1 << none << QString();
    QTest::newRow("BS 32 high") << u"BSGrid"_s << 1 << 1 << rgb(0x800000) << QString();
    QTest::newRow("BS 17 low") << u"BSGrid"_s << 3 << 0 << rgb(0xFFFF00) << QString();
    QTest::newRow("Col 32 column 2") << u"ColGrid"_s << 1 << 1 << rgb(0xE33CF7) << QString();
    QTest::newRow("Col 0 blank") << u"ColGrid"_s << 2 << 1 << none << QString();
    QTest::newRow("Col 17 column 2") << u"ColGrid"_s << 3 << 1 << rgb(0xE33CF7) << QString();
    QTest::newRow("D 32 third") << u"DGrid"_s << 1 << 2 << rgb(0xEBE605) << QString();
    QTest::newRow("D 17 second") << u"DGrid"_s << 3 << 1 << rgb(0xC0C50A) << QString();
    QTest::newRow("D 17 first blank") << u"DGrid"_s << 3 << 0 << none << QString();
}

void TestMaps::cellsAfterSpins() {
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QColor, colour);
    QFETCH(QString, text);
    for (int n : {17, 0, 32})
        spin(n);
    const vq::HistoryCell cell = grid(name)->cellAt(std::size_t(row), column);
    // Validity is compared first and the colour itself only when one is expected, so uncoloured
    // cells are judged by validity alone.
    QCOMPARE(cell.colour.isValid(), colour.isValid());
    if (colour.isValid())
        QCOMPARE(cell.colour, colour);
    QCOMPARE(cell.text, text);
    QCOMPARE(grid(name)->rowCount(), std::size_t(4));
}

// 37 spins of 0 through 36, zero included, plus the start row give 38 rows in each category grid.
void TestMaps::everySpinAddsOneRow() {
    for (int n = 0; n <= 36; ++n)
        spin(n);
    for (const QString& name : {u"ColGrid"_s, u"DGrid"_s, u"BRGrid"_s, u"EOGrid"_s, u"BSGrid"_s})
        QCOMPARE(grid(name)->rowCount(), std::size_t(38));
    // The win/loss record is off: no row there.
    QCOMPARE(maps().WLGrid->rowCount(), std::size_t(1));
}

// 00 is a zero to the maps: a row in every grid, painted in none, read
// "00" in both cells of the colours.
void TestMaps::doubleZeroRows() {
    // The double-zero wheel is put in place before any spin.
    m_app->game.replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    // Newest first, row 1 is 0, row 2 is 00 and row 3 is 17, which BRGrid still writes as 17.
    for (int n : {17, vq::Wheel::DoubleZero, 0})
        spin(n);
    for (const QString& name : {u"ColGrid"_s, u"DGrid"_s, u"BRGrid"_s, u"EOGrid"_s, u"BSGrid"_s}) {
        HistoryGrid* g = grid(name);
        QCOMPARE(g->rowCount(), std::size_t(4));
        for (std::size_t row : {std::size_t(1), std::size_t(2)})
            for (int c = 0; c < g->columnCount(); ++c) {
                const vq::HistoryCell cell = g->cellAt(row, c);
                QVERIFY2(!cell.colour.isValid(), qPrintable(name));
                const QString zero = row == 1 ? u"0"_s : u"00"_s;
                // Only BRGrid writes the zero's name, in both its cells; the other grids leave
                // zero rows blank.
                QCOMPARE(cell.text, name == u"BRGrid" ? zero : QString());
            }
    }
    QCOMPARE(maps().BRGrid->cellAt(3, 0).text, u"17"_s);
}

// One low spin, then high ones: after each high spin the yellow low cell sits one row further
// down, and the row above it holds a high spin painted 0x800000 in column 1; after the second 20,
// for example, rows 1 and 2 are 20 and row 3 is the 5.
void TestMaps::paintedCellMovesDown() {
    spin(5); // low
    const QColor yellow(0xFFFF00);
    for (int later = 1; later <= 3; ++later) {
        spin(20); // high
        QCOMPARE(maps().BSGrid->cellAt(std::size_t(later + 1), 0).colour, yellow);
        QVERIFY(!maps().BSGrid->cellAt(std::size_t(later), 0).colour.isValid());
        QCOMPARE(maps().BSGrid->cellAt(std::size_t(later), 1).colour, rgb(0x800000));
    }
}

void TestMaps::winLossRows() {
    spin(1); // the record is off: no row
    m_app->game.setWinLossOption(true);
    m_app->game.decide(vq::PendingResult::Won);
    spin(2);
    m_app->game.decide(vq::PendingResult::Lost);
    spin(3);
    HistoryGrid* wl = maps().WLGrid;
    // Only the two spins made with the option on add WLGrid rows; newest first, row 1 is the loss,
    // grey in column 1, and row 2 the win, green in column 0 and without text, while BRGrid still
    // gets a row for all three spins.
    QCOMPARE(wl->rowCount(), std::size_t(3));
    QCOMPARE(wl->cellAt(1, 1).colour, rgb(0x808080));
    QVERIFY(!wl->cellAt(1, 0).colour.isValid());
    QCOMPARE(wl->cellAt(2, 0).colour, rgb(0x008000));
    QVERIFY(!wl->cellAt(2, 1).colour.isValid());
    QVERIFY(wl->cellAt(2, 0).text.isEmpty());
    QCOMPARE(maps().BRGrid->rowCount(), std::size_t(4));
}

// A window made after spins shows them all.
void TestMaps::lateWindowShowsWholeGame() {
    for (int n : {17, 0})
        spin(n);
    m_app->game.setWinLossOption(true);
    m_app->game.decide(vq::PendingResult::Won);
    spin(32);
    // A window built from the game after the spins fills its grids from the game's history: four
    // BRGrid rows, and a single WLGrid row because only the spin of 32 came after the option was
    // turned on.
    TForm3 late(m_app->game);
    QCOMPARE(late.BRGrid->rowCount(), std::size_t(4));
    QCOMPARE(late.BRGrid->cellAt(1, 1).text, u"32"_s);
    QCOMPARE(late.BRGrid->cellAt(3, 0).colour, rgb(0x000000));
    QCOMPARE(late.WLGrid->rowCount(), std::size_t(2));
    QCOMPARE(late.WLGrid->cellAt(1, 0).colour, rgb(0x008000));
}

void TestMaps::hidingGridsClosesUp() {
    showMaps();
    spin(17);
    // Unchecking Dozens hides DGrid, which is 98 pixels wide, and every grid to its right moves
    // left by 98; ColGrid, left of it, stays at 1.
    QTest::mouseClick(maps().RzCheckBox2, Qt::LeftButton);
    QVERIFY(!maps().RzCheckBox2->isChecked());
    QVERIFY(maps().DGrid->isHidden());
    QCOMPARE(maps().ColGrid->x(), 1);
    QCOMPARE(maps().BRGrid->x(), 201 - 98);
    QCOMPARE(maps().EOGrid->x(), 269 - 98);
    QCOMPARE(maps().BSGrid->x(), 337 - 98);
    QCOMPARE(maps().WLGrid->x(), 409 - 98);
    // Black shows in the strip left free at the right.
    const QImage shot = maps().MapsPanel->grab().toImage();
    // The grids now end at 481 - 98 = 383, so x 423 lies 40 pixels into the freed strip.
    QCOMPARE(shot.pixelColor(481 - 98 + 40, 200), QColor(Qt::black));

    // Spins made while DGrid is hidden still reach it: shown again, it holds 17, 5 and 30 plus the
    // start row, and 30, in the third dozen, paints column 2.
    spin(5);
    spin(30);
    QTest::mouseClick(maps().RzCheckBox2, Qt::LeftButton);
    QVERIFY(!maps().DGrid->isHidden());
    QCOMPARE(maps().DGrid->x(), 103);
    QCOMPARE(maps().BRGrid->x(), 201);
    QCOMPARE(maps().WLGrid->x(), 409);
    QCOMPARE(maps().DGrid->rowCount(), std::size_t(4));
    QCOMPARE(maps().DGrid->cellAt(1, 2).colour, rgb(0xEBE605));

    // The space bar on the focused box toggles it too.
    maps().RzCheckBox6->setFocus();
    QTest::keyClick(maps().RzCheckBox6, Qt::Key_Space);
    QVERIFY(maps().WLGrid->isHidden());
}

void TestMaps::uncheckingAllLeavesPanelBlack() {
    showMaps();
    spin(17);
    // Clicking every box unchecks them all, since all start checked.
    for (QCheckBox* box : {maps().RzCheckBox1, maps().RzCheckBox2, maps().RzCheckBox3,
                           maps().RzCheckBox4, maps().RzCheckBox5, maps().RzCheckBox6})
        QTest::mouseClick(box, Qt::LeftButton);
    for (HistoryGrid* g : maps().findChildren<HistoryGrid*>())
        QVERIFY(g->isHidden());
    const QImage shot = maps().MapsPanel->grab().toImage();
    for (int x : {10, 150, 300, 470})
        QCOMPARE(shot.pixelColor(x, 200), QColor(Qt::black));
    QTest::mouseClick(maps().RzCheckBox3, Qt::LeftButton);
    // Shown alone again, BRGrid moves to the leftmost x of 1 and holds the one spin plus the start
    // row.
    QCOMPARE(maps().BRGrid->x(), 1);
    QCOMPARE(maps().BRGrid->rowCount(), std::size_t(2));
}

void TestMaps::scrolling() {
    showMaps();
    HistoryGrid* br = maps().BRGrid;
    // fit - 1 spins plus the start row make exactly fit rows, which need no vertical bar; the two
    // further spins overflow it.
    const int fit = br->visibleRowCount();
    for (int i = 0; i + 1 < fit; ++i)
        spin(17);
    settle();
    QVERIFY(!br->verticalScrollBar()->isVisible());
    spin(17);
    spin(17);
    settle();
    QVERIFY(br->verticalScrollBar()->isVisible());
    // Two columns and a scroll bar do not fit in 68 pixels; three do in 102.
    QVERIFY(br->horizontalScrollBar()->isVisible());
    QVERIFY(!maps().ColGrid->horizontalScrollBar()->isVisible());

    // Twenty more rows leave room to scroll to row 5.
    for (int i = 0; i < 20; ++i)
        spin(17);
    // Scrolled down, a new row keeps the first visible row: older content shows.
    br->verticalScrollBar()->setValue(5);
    spin(32);
    QCOMPARE(br->firstVisibleRow(), 5);
    // cellAt counts rows from the newest, not from the screen, so the new 32 is row 1 even while
    // it is scrolled out of sight.
    QCOMPARE(br->cellAt(1, 1).text, u"32"_s);
    // At the top, the new row shows at the top.
    br->verticalScrollBar()->setValue(0);
    spin(32);
    QCOMPARE(br->firstVisibleRow(), 0);

    // The wheel scrolls.
    const QPoint at = br->viewport()->rect().center();
    // A y angle delta of -120 is one wheel notch toward the user, which scrolls down from the top.
    QWheelEvent wheel(at, br->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(br->viewport(), &wheel);
    QVERIFY(br->firstVisibleRow() > 0);
}

// Colours, text and gradient as drawn; no cell is ever drawn as selected.
void TestMaps::look() {
    showMaps();
    for (int n : {17, 0, 32})
        spin(n);
    HistoryGrid* br = maps().BRGrid;
    const QImage shot = br->grab().toImage();
    const QPoint vp = br->viewport()->pos();
    // Cells are 27 pixels wide and 23 high below a 16-pixel top band, measured from the viewport's
    // corner: cellPoint(3, 0, 24, 20) is vp + (24, 16 + 2 * 23 + 20) = vp + (24, 82).
    auto cellPoint = [vp](int row, int column, int dx, int dy) {
        return vp + QPoint(column * 27 + dx, 16 + (row - 1) * 23 + dy);
    };
    // Allows a difference of up to 3 in each channel between a drawn pixel and backgroundAt.
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
               std::abs(a.blue() - b.blue()) <= 3;
    };
    // Painted cells are solid, lime figures on them.
    QCOMPARE(shot.pixelColor(cellPoint(1, 1, 24, 20)), rgb(0xFF0000));
    // Row 3, column 0 is the black 17.
    QCOMPARE(shot.pixelColor(cellPoint(3, 0, 24, 20)), rgb(0x000000));
    // Searches the first 24 x 20 pixels of the red 32 cell for at least one lime pixel of its
    // figures.
    bool lime = false;
    for (int x = 0; x < 24 && !lime; ++x)
        for (int y = 0; y < 20 && !lime; ++y)
            lime = shot.pixelColor(cellPoint(1, 1, x, y)) == rgb(0x00FF00);
    QVERIFY(lime);
    // Uncoloured cells and the empty area show the gradient at their own height.
    for (const QPoint& p : {cellPoint(1, 0, 24, 20), cellPoint(2, 1, 24, 20),
                            cellPoint(4, 0, 12, 10), cellPoint(12, 0, 12, 10)})
        QVERIFY2(near(shot.pixelColor(p), br->backgroundAt(p.y())),
                 qPrintable(shot.pixelColor(p).name() + u" at y "_s + QString::number(p.y())));
    // The gradient runs from the top colour towards the face colour.
    QVERIFY(near(br->backgroundAt(0), rgb(0xC0DCC0)));
    QVERIFY(near(br->backgroundAt(br->height()), HistoryGrid::BtnFace));
}

// The close button only hides the window; "Diagramm info" brings it back whole.
void TestMaps::closeOnlyHides() {
    showMaps();
    spin(17);
    // QPointer becomes null if the window is deleted, so alive staying set shows that closing did
    // not destroy it.
    QPointer<TForm3> alive(&maps());
    QVERIFY(maps().close());
    QVERIFY(maps().isHidden());
    spin(32);
    QTest::mouseClick(m_app->form2->SpeedButton39, Qt::LeftButton);
    QVERIFY(alive);
    QVERIFY(maps().isVisible());
    // Two spins, one of them made while the window was hidden, plus the start row.
    QCOMPARE(maps().BRGrid->rowCount(), std::size_t(3));
}

QTEST_MAIN(TestMaps)
#include "tst_maps.moc"
