// A tool window's table is one stop of Tab, sorts from the keyboard and says
// how it is sorted; a resizable window's content follows its size.

#include "skin/toolwindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

class Window final : public vq::ToolWindow {
public:
    Window() : vq::ToolWindow(u"TestWindow"_s, u"Test"_s, {400, 300}) {
        content = new QWidget(this);
        field = new QLineEdit(content);
        model = new QStandardItemModel(3, 2, this);
        model->setHorizontalHeaderLabels({u"Number"_s, u"Hits"_s});
        const int rows[3][2] = {{7, 2}, {17, 9}, {3, 5}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c)
                model->setData(model->index(r, c), rows[r][c]);
        table = vq::toolTable(content, u"Table"_s, u"Numbers"_s, model, {30});
        table->setSortingEnabled(true);
        table->sortByColumn(0, Qt::AscendingOrder);
        button = new QPushButton(u"Go"_s, content);
        field->setGeometry(10, 10, 100, 24);
        table->setGeometry(10, 40, 300, 120);
        button->setGeometry(10, 170, 80, 24);
    }
    using vq::ToolWindow::setContent;
    using vq::ToolWindow::setResizable;
    void showFigures() override {}

    QWidget* content;
    QLineEdit* field;
    QStandardItemModel* model;
    QTableView* table;
    QPushButton* button;
};

QList<int> column(const QTableView* t, int c) {
    QList<int> values;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        values << t->model()->index(r, c).data().toInt();
    return values;
}

} // namespace

class TestToolWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableIsOneTabStop();
    void sortsFromTheKeyboard();
    void contentFollowsTheSize();
    void smallerWindowScrolls();
    void cutTextShownWhole();
};

// Tab enters the table and the next Tab leaves it; Shift+Tab comes back
// through it the same way.
void TestToolWindow::tableIsOneTabStop() {
    Window w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.field->setFocus();
    QTest::keyClick(w.field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.table);
    QTest::keyClick(w.table, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), w.table);
    QTest::keyClick(w.table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.button);
    QTest::keyClick(w.button, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w.table);
    QTest::keyClick(w.table, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w.field);
}

// Right chooses the next column, Space sorts by it, Space again the other
// way round; screen readers are told by the table's description, and the
// column makes room for its arrow.
void TestToolWindow::sortsFromTheKeyboard() {
    Window w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.table->setFocus();
    w.table->setCurrentIndex(w.table->model()->index(0, 0));
    QTest::keyClick(w.table, Qt::Key_Right);
    QTest::keyClick(w.table, Qt::Key_Space);
    QCOMPARE(column(w.table, 1), (QList<int>{2, 5, 9}));
    QCOMPARE(w.table->accessibleDescription(),
             u"Sorted by Hits, ascending. Left and Right choose a column, Space sorts by it."_s);
    QTest::keyClick(w.table, Qt::Key_Space);
    QCOMPARE(column(w.table, 1), (QList<int>{9, 5, 2}));
    QVERIFY(w.table->accessibleDescription().startsWith(u"Sorted by Hits, descending."_s));
    QTest::keyClick(w.table, Qt::Key_Left);
    QTest::keyClick(w.table, Qt::Key_Space);
    QCOMPARE(column(w.table, 0), (QList<int>{3, 7, 17}));
    // The caption of the column sorted by is not cut by its arrow.
    QHeaderView* header = w.table->horizontalHeader();
    QVERIFY(header->sectionSize(0) >= header->sectionSizeHint(0));
}

// Made resizable, the window takes a larger size and a smaller one down to
// its least; what it shows fills it under the title bar, and keeps its own
// least size in a smaller window (it scrolls).
void TestToolWindow::contentFollowsTheSize() {
    Window w;
    w.setResizable({300, 250}, w.content);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(600, 500);
    QCOMPARE(w.size(), QSize(600, 500));
    QCOMPARE(w.content->size(), QSize(600, 500 - 24));
    QCOMPARE(w.wholeSize(), QSize(600, 500));
    w.resize(100, 100);
    QCOMPARE(w.size(), QSize(300, 24 + 176));
    QCOMPARE(w.content->size(), QSize(300, 250));
}

// A window of a fixed layout grows no larger than its whole size; smaller,
// what it shows keeps its size and scrolls, and Tab still reaches every
// control, each scrolled into view.
void TestToolWindow::smallerWindowScrolls() {
    Window w;
    w.setContent(w.content);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(400, 324));
    w.resize(900, 900);
    QCOMPARE(w.size(), QSize(400, 324));
    w.resize(300, 200);
    QCOMPARE(w.size(), QSize(300, 200));
    QCOMPARE(w.content->size(), QSize(400, 300));
    auto* scroll = w.findChild<QScrollArea*>(u"ContentScroll"_s);
    QVERIFY(scroll);
    QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
    w.activateWindow();
    w.field->setFocus();
    QTest::keyClick(w.field, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.table));
    QTest::keyClick(w.table, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.button));
    const QRect seen(scroll->widget()->mapFrom(scroll->viewport(), QPoint(0, 0)),
                     scroll->viewport()->size());
    QVERIFY(seen.contains(w.button->geometry()));
}

// A cell too narrow for its text shows it whole as its tooltip; one that
// shows it all has none.
void TestToolWindow::cutTextShownWhole() {
    Window w;
    const QString longText = u"Runs of low (1 to 18) and high (19 to 36)"_s;
    w.model->setData(w.model->index(0, 0), longText);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto tipAt = [&](int row, int column) -> QString {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return u"(the last tip still shown)"_s;
        const QRect cell = w.table->visualRect(w.table->model()->index(row, column));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        w.table->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(w.table->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const int row = w.table->model()
                        ->match(w.table->model()->index(0, 0), Qt::DisplayRole, longText)
                        .first()
                        .row();
    QCOMPARE(tipAt(row, 0), longText);
    QCOMPARE(tipAt(row, 1), QString());
    QCOMPARE(tipAt(row == 0 ? 1 : 0, 0), QString());
}

QTEST_MAIN(TestToolWindow)
#include "tst_toolwindow.moc"
