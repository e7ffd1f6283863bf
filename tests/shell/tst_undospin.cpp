// Undo and redo of a spin in the windows: Ctrl+Z takes the last spin back,
// Ctrl+Shift+Z and Ctrl+Y put it back, from wherever the focus is (a field
// typed in since its last Enter undoes the typing instead); the menu names
// the turn and number, or the import; an undone spin leaves no trace in any
// figure, and a redo brings back exactly what the spin showed.

#include "support/figures.h"

#include "bankroll/views/numericedit.h"
#include "skin/note.h"

#include <QAction>
#include <QAccessible>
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
    void importStepNamed();
    void startBalanceTakenBack();
    void typingUndoneFirst_data();
    void typingUndoneFirst();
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
    QCOMPARE(f.program().undoAction()->text(), u"Undo"_s);
    QVERIFY(!f.program().undoAction()->isEnabled() && !f.program().redoAction()->isEnabled());
    play(f, {u"spin:17"_s, u"spin:5"_s});
    QCOMPARE(f.program().undoAction()->text(), u"Undo turn 2 (5)"_s);
    f.RzNumericEdit3->setFocus(Qt::TabFocusReason);
    key(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(f.RzLabel14->text(), u"17"_s);
    QCOMPARE(f.RzNumericEdit3->text(), u"17"_s);
    QCOMPARE(f.CurrTurnLabel->text(), u"Current Turn: 1"_s);
    QVERIFY(f.numberButtons[17]->isChecked());
    QVERIFY(!f.numberButtons[5]->isChecked());
    QCOMPARE(f.program().redoAction()->text(), u"Redo turn 2 (5)"_s);
    QVERIFY(f.program().redoAction()->isEnabled());
    QCOMPARE(f.program().undoAction()->text(), u"Undo turn 1 (17)"_s);
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(f.RzLabel14->text(), u"5"_s);
    QCOMPARE(f.CurrTurnLabel->text(), u"Current Turn: 2"_s);
    QVERIFY(f.numberButtons[5]->isChecked());
    QVERIFY(!f.program().redoAction()->isEnabled());
    QCOMPARE(f.program().redoAction()->text(), u"Redo"_s);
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
    QVERIFY(!f.program().undoAction()->isEnabled());
    key(Qt::CTRL | Qt::Key_Z); // nothing left: nothing happens
    QCOMPARE(app.game.spinCount(), std::size_t(0));
    QCOMPARE(f.RzNumericEdit1->text(), u"0.00"_s);

    // At a double-zero table the items name 00 as the table does.
    app.game.replaceWith(vq::Game(vq::Wheel(vq::WheelKind::DoubleZero)));
    play(f, {u"spin:37"_s});
    QCOMPARE(f.program().undoAction()->text(), u"Undo turn 1 (00)"_s);
    key(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(f.program().redoAction()->text(), u"Redo turn 1 (00)"_s);
}

// Spins imported together are one step, and the items say so; a spin
// recorded after them is a turn of its own again.
void TestUndoSpin::importStepNamed() {
    App app;
    TForm2& f = *app.form2;
    play(f, {u"spin:3"_s, u"spin:12"_s});
    std::vector<vq::RecordedSpin> peer(510);
    for (std::size_t i = 0; i < peer.size(); ++i)
        peer[i].number = int(i % 37);
    app.game.importSpins(peer);
    QCOMPARE(f.program().undoAction()->text(), u"Undo import of 510 spins"_s);
    QCOMPARE(f.note()->said(), QString());
    f.program().undoAction()->trigger();
    QCOMPARE(app.game.spinCount(), std::size_t(2));
    QCOMPARE(f.program().redoAction()->text(), u"Redo import of 510 spins"_s);
    QCOMPARE(f.program().undoAction()->text(), u"Undo turn 2 (12)"_s);
    // So big a step is said, and heard: the note is an alert to screen readers.
    QCOMPARE(f.note()->said(), u"510 spins taken back — Ctrl+Shift+Z puts them back"_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.note())->role(), QAccessible::AlertMessage);
    f.program().redoAction()->trigger();
    QCOMPARE(f.note()->said(), u"510 spins put back — Ctrl+Z takes them back"_s);
    play(f, {u"spin:33"_s});
    QCOMPARE(f.program().undoAction()->text(), u"Undo turn 513 (33)"_s);
    f.program().undoAction()->trigger();
    QCOMPARE(f.program().redoAction()->text(), u"Redo turn 513 (33)"_s);
    QCOMPARE(f.program().undoAction()->text(), u"Undo import of 510 spins"_s);
}

// A start balance fixed by mistake (the keyboard is in "Your start balance"
// at start, so a first number typed fixes it) is taken back by undo while no
// spin is recorded: the field and its option take input again, with what
// they held, and the current field holds again what it did.
void TestUndoSpin::startBalanceTakenBack() {
    App app;
    TForm2& f = *app.form2;
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(QApplication::focusWidget(), f.RzNumericEdit1); // as at every start
    QAction* undo = app.program.undoAction();
    QVERIFY(!undo->isEnabled());
    play(f, {u"balance:17"_s});
    QVERIFY(!f.RzNumericEdit1->isEnabled() && !f.StartBalCheckBox->isEnabled());
    QCOMPARE(f.RzNumericEdit2->value(), 17.0);
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), u"Undo start balance 17.00"_s);
    key(QKeyCombination(Qt::CTRL, Qt::Key_Z));
    QVERIFY(f.RzNumericEdit1->isEnabled() && f.StartBalCheckBox->isEnabled());
    QCOMPARE(f.RzNumericEdit1->value(), 17.0);
    QCOMPARE(f.RzNumericEdit2->value(), 0.0);
    QVERIFY(!app.game.controls().fixed);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), u"Undo"_s);

    // Fixed again and played: undo takes back the spin first, then the balance.
    play(f, {u"balance:1500"_s, u"typed:5"_s});
    QCOMPARE(undo->text(), u"Undo turn 1 (5)"_s);
    undo->trigger();
    QCOMPARE(app.game.spinCount(), std::size_t(0));
    QCOMPARE(f.RzNumericEdit2->value(), 1500.0);
    QCOMPARE(undo->text(), u"Undo start balance 1,500.00"_s);
    undo->trigger();
    QVERIFY(f.RzNumericEdit1->isEnabled());
    QCOMPARE(f.RzNumericEdit2->value(), 0.0);
    // Once a spin is recorded, the balance stays fixed behind it.
    play(f, {u"balance:20"_s, u"spin:3"_s});
    undo->trigger();
    play(f, {u"spin:4"_s});
    QCOMPARE(undo->text(), u"Undo turn 1 (4)"_s);
}

void TestUndoSpin::typingUndoneFirst_data() {
    QTest::addColumn<QString>("field"); // objectName of the numeric field
    QTest::addColumn<QString>("typed");
    QTest::newRow("number field") << u"RzNumericEdit3"_s << u"33"_s;
    QTest::newRow("number field, a number out of range") << u"RzNumericEdit3"_s << u"40"_s;
    QTest::newRow("current balance") << u"RzNumericEdit2"_s << u"480"_s;
    QTest::newRow("start balance") << u"RzNumericEdit1"_s << u"1000"_s;
}

// A player fixing a typo never loses a spin: Ctrl+Z in a field typed in
// since its last Enter undoes the typing, and Ctrl+Shift+Z brings it back;
// once the typing is undone (or after Enter), Ctrl+Z takes back the spin.
// The menu's item always does what it says.
void TestUndoSpin::typingUndoneFirst() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    App app;
    TForm2& f = *app.form2;
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    play(f, {u"current"_s, u"spin:17"_s, u"spin:5"_s});
    auto* edit = f.findChild<vq::NumericEdit*>(field);
    QVERIFY(edit && edit->isEnabled());
    edit->setFocus(Qt::TabFocusReason);
    const QString before = edit->text();
    QTest::keyClicks(edit, typed);
    key(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(app.game.spinCount(), std::size_t(2));
    QCOMPARE(edit->text(), before);
    key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QCOMPARE(edit->text(), typed);
    QCOMPARE(app.game.spinCount(), std::size_t(2));
    key(Qt::CTRL | Qt::Key_Z);
    QCOMPARE(edit->text(), before);
    key(Qt::CTRL | Qt::Key_Z); // nothing typed left to undo: the spin
    QCOMPARE(app.game.spinCount(), std::size_t(1));
    key(Qt::CTRL | Qt::Key_Y);
    QCOMPARE(app.game.spinCount(), std::size_t(2));

    // Typed and taken with Enter: Ctrl+Z takes back a spin.
    if (edit == f.RzNumericEdit3) {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, typed);
        key(Qt::Key_Return);
        const std::size_t spins = app.game.spinCount();
        key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(app.game.spinCount(), spins - 1);
    }
    // The menu item takes back the spin it names, typing or not.
    edit = f.RzNumericEdit3;
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, u"8"_s);
    const std::size_t spins = app.game.spinCount();
    f.program().undoAction()->trigger();
    QCOMPARE(app.game.spinCount(), spins - 1);
}

// The items of the menu keep their texts and order, in groups: the views;
// the windows, "Show/Hide wheel panel" after "Show/Hide Diagram Panel" and
// "Wheel dossier" last; undo and redo; the game's files and their details;
// the keys and the program; "Close" last.
void TestUndoSpin::menuKeepsItsItems() {
    App app;
    QStringList items;
    for (QAction* a : app.form2->PopupMenu1->actions())
        if (a->isVisible())
            items << (a->isSeparator() ? u"-"_s : a->text());
    QCOMPARE(items, (QStringList{u"Compact/Full View"_s,
                                 u"-"_s,
                                 u"Show/Hide maps panel"_s,
                                 u"Show/Hide Diagram Panel"_s,
                                 u"Show/Hide wheel panel"_s,
                                 u"Show/Hide bets panel"_s,
                                 u"Show/Hide systems panel"_s,
                                 u"Wheel dossier"_s,
                                 u"-"_s,
                                 u"Undo"_s,
                                 u"Redo"_s,
                                 u"-"_s,
                                 u"New game"_s,
                                 u"Open game…"_s,
                                 u"Open recent"_s,
                                 u"Save game"_s,
                                 u"Save game as…"_s,
                                 u"Import spins…"_s,
                                 u"Export spins…"_s,
                                 u"Game details…"_s,
                                 u"-"_s,
                                 u"Keys and help…"_s,
                                 u"About Velquard"_s,
                                 u"-"_s,
                                 u"Close"_s}));
    QVERIFY(app.form2->Close1->shortcuts().isEmpty());
    QCOMPARE(app.form2->program().undoAction()->shortcut(), QKeySequence(QKeySequence::Undo));
    QVERIFY(app.form2->program().redoAction()->shortcuts().contains(QKeySequence(u"Ctrl+Y"_s)));
    QVERIFY(app.form2->program().redoAction()->shortcuts().contains(QKeySequence(u"Ctrl+Shift+Z"_s)));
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
            QVERIFY(QTest::qWaitForWindowExposed(app->form2));
            QTest::mouseClick(app->form2->SpeedButton37, Qt::LeftButton); // the money line
            QTest::mouseClick(app->form2->SpeedButton38, Qt::LeftButton); // counts on the table
        }
        play(*app->form2, steps);
    }
    play(*undoing.form2, undone);
    play(*all.form2, undone);
    for (qsizetype i = 0; i < undone.size(); ++i)
        undoing.form2->program().undoAction()->trigger();
    QCOMPARE(figures(*undoing.form2, *undoing.form3), figures(*played.form2, *played.form3));
    for (qsizetype i = 0; i < undone.size(); ++i)
        undoing.form2->program().redoAction()->trigger();
    QCOMPARE(figures(*undoing.form2, *undoing.form3), figures(*all.form2, *all.form3));
}

QTEST_MAIN(TestUndoSpin)
#include "tst_undospin.moc"
