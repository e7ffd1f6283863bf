// Undo and redo of a spin in the windows: Ctrl+Z takes the last spin back,
// Ctrl+Shift+Z and Ctrl+Y put it back, from wherever the focus is; the menu
// names the spin; an undone spin leaves no trace in any figure, and a redo
// brings back exactly what the spin showed.

#include "support/figures.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;
using vq::test::App;
using vq::test::figures;
using vq::test::play;

class TestUndoSpin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysAndMenu();
    void menuKeepsItsItems();
    void noTraceLeft_data();
    void noTraceLeft();
};

namespace {

void key(QKeyCombination k) { QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers()); }

} // namespace

// 17 then 5 clicked; Ctrl+Z with the focus in the number field: 17 is back
// on display and pressed, the menu offers 5 again; Ctrl+Shift+Z brings it.
void TestUndoSpin::keysAndMenu() {
    App app;
    TForm2& f = *app.form2;
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.undoAction()->text(), u"Undo spin"_s);
    QVERIFY(!f.undoAction()->isEnabled() && !f.redoAction()->isEnabled());
    play(f, {u"spin:17"_s, u"spin:5"_s});
    QCOMPARE(f.undoAction()->text(), u"Undo spin 5"_s);
    f.RzNumericEdit3->setFocus(Qt::TabFocusReason);
    key(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(f.RzLabel14->text(), u"17"_s);
    QCOMPARE(f.RzNumericEdit3->text(), u"17"_s);
    QCOMPARE(f.CurrTurnLabel->text(), u"Current Turn: 1"_s);
    QVERIFY(f.numberButtons[17]->isChecked());
    QVERIFY(!f.numberButtons[5]->isChecked());
    QCOMPARE(f.redoAction()->text(), u"Redo spin 5"_s);
    QVERIFY(f.redoAction()->isEnabled());
    QCOMPARE(f.undoAction()->text(), u"Undo spin 17"_s);
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(f.RzLabel14->text(), u"5"_s);
    QCOMPARE(f.CurrTurnLabel->text(), u"Current Turn: 2"_s);
    QVERIFY(f.numberButtons[5]->isChecked());
    QVERIFY(!f.redoAction()->isEnabled());
    QCOMPARE(f.redoAction()->text(), u"Redo spin"_s);
    // Ctrl+Y as well, and from a balance field too.
    key(Qt::CTRL | Qt::Key_Z);
    f.RzNumericEdit1->setFocus(Qt::TabFocusReason);
    key(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(app.game.spinCount(), std::size_t(2));
    // All the way back: the window as it started.
    key(Qt::CTRL | Qt::Key_Z);
    key(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(f.CurrTurnLabel->text(), u"Current turn: 0"_s);
    QCOMPARE(f.RzLabel14->text(), u"0"_s);
    for (auto* b : f.numberButtons)
        QVERIFY(!b->isChecked());
    QVERIFY(!f.undoAction()->isEnabled());
    key(Qt::CTRL | Qt::Key_Z); // nothing left: nothing happens
    QCOMPARE(app.game.spinCount(), std::size_t(0));
    QCOMPARE(f.RzNumericEdit1->text(), u"0.00"_s);
}

// The items of the menu keep their texts and order; the undo group comes
// after "Show/Hide Diagram Panel", the game's files and the wheel window after
// it, and "Close" stays last. (Items shown only at times, as one offering an
// unsaved game, are left out while hidden.)
void TestUndoSpin::menuKeepsItsItems() {
    App app;
    QStringList items;
    for (QAction* a : app.form2->PopupMenu1->actions())
        if (a->isVisible())
            items << (a->isSeparator() ? u"-"_s : a->text());
    QCOMPARE(items, (QStringList{u"Compact/Full View"_s, u"-"_s, u"Show/Hide maps panel"_s,
                                 u"Show/Hide Diagram Panel"_s, u"-"_s, u"Undo spin"_s,
                                 u"Redo spin"_s, u"-"_s, u"Open game…"_s, u"Save game as…"_s,
                                 u"Import spins…"_s, u"Export spins…"_s,
                                 u"Show/Hide wheel panel"_s, u"-"_s, u"Close"_s}));
    QCOMPARE(app.form2->undoAction()->shortcut(), QKeySequence(QKeySequence::Undo));
    QVERIFY(app.form2->redoAction()->shortcuts().contains(QKeySequence(u"Ctrl+Y"_s)));
    QVERIFY(app.form2->redoAction()->shortcuts().contains(QKeySequence(u"Ctrl+Shift+Z"_s)));
}

void TestUndoSpin::noTraceLeft_data() {
    QTest::addColumn<QStringList>("steps");  // the game both programs play
    QTest::addColumn<QStringList>("undone"); // then one of them records these spins and takes them back
    QTest::addColumn<bool>("fullView");      // both in the full view, counts on the table
    QTest::newRow("spins")
        << QStringList{u"spin:7"_s, u"spin:8"_s} << QStringList{u"spin:9"_s, u"typed:0"_s}
        << false;
    QTest::newRow("spins, full view")
        << QStringList{u"spin:7"_s, u"spin:8"_s, u"spin:9"_s}
        << QStringList{u"spin:10"_s, u"spin:36"_s, u"typed:2"_s} << true;
    QTest::newRow("new extremes, meters at 10")
        << QStringList{u"spin:1"_s, u"spin:3"_s, u"spin:5"_s, u"spin:7"_s, u"spin:9"_s,
                       u"spin:12"_s, u"spin:14"_s, u"spin:16"_s, u"spin:18"_s, u"spin:19"_s,
                       u"spin:21"_s}
        << QStringList{u"spin:2"_s, u"spin:4"_s} << true;
    QTest::newRow("win/loss decided and asked")
        << QStringList{u"wl"_s, u"win"_s, u"spin:5"_s, u"loose"_s}
        << QStringList{u"spin:6"_s, u"spin:7"_s} << true;
    QTest::newRow("balances given and asked")
        << QStringList{u"current"_s, u"balance:500"_s, u"spin:5"_s, u"cur:480"_s}
        << QStringList{u"spin:6"_s, u"spin:7"_s} << true;
    QTest::newRow("the lock of a first typed spin")
        << QStringList{u"current"_s} << QStringList{u"typed:17"_s, u"spin:3"_s} << true;
}

// One program plays the game; the other plays it, then more spins, then takes
// those back: every figure is the same. Put back, they are the same again as
// in a program that played them all.
void TestUndoSpin::noTraceLeft() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, undone);
    QFETCH(bool, fullView);
    App played, undoing, all;
    for (App* app : {&played, &undoing, &all}) {
        if (fullView) {
            app->form2->CompactView1->trigger();
            app->form2->show();
            QVERIFY(QTest::qWaitForWindowExposed(app->form2.get()));
            QTest::mouseClick(app->form2->SpeedButton37, Qt::LeftButton); // the money line
            QTest::mouseClick(app->form2->SpeedButton38, Qt::LeftButton); // counts on the table
        }
        play(*app->form2, steps);
    }
    play(*undoing.form2, undone);
    play(*all.form2, undone);
    for (qsizetype i = 0; i < undone.size(); ++i)
        undoing.form2->undoAction()->trigger();
    QCOMPARE(figures(*undoing.form2, *undoing.form3), figures(*played.form2, *played.form3));
    for (qsizetype i = 0; i < undone.size(); ++i)
        undoing.form2->redoAction()->trigger();
    QCOMPARE(figures(*undoing.form2, *undoing.form3), figures(*all.form2, *all.form3));
}

QTEST_MAIN(TestUndoSpin)
#include "tst_undospin.moc"
