// Keyboard entry and focus flow: where the focus goes after each event, the
// spins typed into the number field, and a whole game played with keys only.

#include "support/fakes.h"

#include "shell/helpwindow.h"

#include "charts/overlaychart.h"
#include "charts/tallychart.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using vq::test::App;
using vq::test::play;

class TestKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() {
        m_app.reset();
        QLocale::setDefault(m_system);
    }

    void focusTable_data();
    void focusTable();
    void typedSpin_data();
    void typedSpin();
    void typedZeros_data();
    void typedZeros();
    void comingBackFromMapsWindow();
    void chartClickKeepsTyping();
    void comingBackToOpenQuestion_data();
    void comingBackToOpenQuestion();
    void wholeGameFromKeyboard();
    void menuByKey_data();
    void menuByKey();
    void fieldsKeepTheirEditMenu();
    void keysClashWithNone();
    void keysAndHelpListsEveryKey();

private:
    TForm2& form() { return *m_app->form2; }
    // The program becoming the active application, as the platform reports it.
    void activate() {
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(QTest::qWaitForWindowActive(&form()));
    }
    QString focusName() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : u"(none)"_s;
    }
    // Keys go wherever the focus is, as for a player at the keyboard.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    QLocale m_system;
    std::unique_ptr<App> m_app;
};

void TestKeyboard::init() {
    m_system = QLocale();
    QLocale::setDefault(QLocale(u"en_US"_s)); // balances typed with a period
    m_app = std::make_unique<App>();
    form().show();
    QApplication::setActiveWindow(&form());
    QVERIFY(QTest::qWaitForWindowActive(&form()));
}

void TestKeyboard::focusTable_data() {
    QTest::addColumn<QStringList>("steps"); // play() steps, plus "activate" and "enter"
    QTest::addColumn<QString>("focus");
    const QString activate = u"activate"_s, fix = u"balance:500"_s;

    QTest::newRow("active: start field enabled") << QStringList{activate} << u"RzNumericEdit1"_s;
    QTest::newRow("active: win/loss on") << QStringList{fix, u"wl"_s, activate} << u"RzButton1"_s;
    QTest::newRow("active: current option on")
        << QStringList{u"current"_s, fix, activate} << u"RzNumericEdit2"_s;
    QTest::newRow("active: current option locked")
        << QStringList{u"current"_s, u"typed:17"_s, activate} << u"RzNumericEdit3"_s;
    QTest::newRow("active: otherwise") << QStringList{fix, activate} << u"RzNumericEdit3"_s;
    QTest::newRow("start balance: both options off") << QStringList{fix} << u"RzNumericEdit3"_s;
    QTest::newRow("start balance: current option on")
        << QStringList{u"current"_s, fix} << u"RzNumericEdit2"_s;
    QTest::newRow("start balance: win/loss on")
        << QStringList{u"current"_s, u"wl"_s, fix} << u"RzButton1"_s;
    QTest::newRow("start balance too small: focus still moves")
        << QStringList{u"balance:0.005"_s} << u"RzNumericEdit3"_s;
    QTest::newRow("start balance: current option on, balance 0")
        << QStringList{u"current"_s, u"balance:0.005"_s} << u"RzNumericEdit3"_s;
    QTest::newRow("current balance") << QStringList{u"current"_s, u"cur:250"_s}
                                     << u"RzNumericEdit3"_s;
    QTest::newRow("number field") << QStringList{u"typed:17"_s} << u"RzNumericEdit3"_s;
    QTest::newRow("WIN: current field enabled")
        << QStringList{u"current"_s, u"wl"_s, u"win"_s} << u"RzNumericEdit2"_s;
    QTest::newRow("WIN: current field disabled") << QStringList{u"wl"_s, u"win"_s}
                                                 << u"RzNumericEdit3"_s;
    QTest::newRow("LOOSE") << QStringList{u"current"_s, u"wl"_s, u"loose"_s}
                           << u"RzNumericEdit2"_s;
    QTest::newRow("Enter on WIN") << QStringList{u"current"_s, u"wl"_s, fix, u"enter"_s}
                                  << u"RzNumericEdit2"_s;
}

void TestKeyboard::focusTable() {
    QFETCH(QStringList, steps);
    QFETCH(QString, focus);
    for (const QString& step : steps) {
        if (step == u"activate")
            activate();
        else if (step == u"enter")
            key(Qt::Key_Return);
        else
            play(form(), {step});
    }
    QCOMPARE(focusName(), focus);
    if (auto* field = qobject_cast<vq::NumericEdit*>(QApplication::focusWidget()))
        QCOMPARE(field->selectedText(), field->text());
    if (steps.endsWith(u"enter"_s))
        QCOMPARE(m_app->game.pendingResult(), vq::PendingResult::Won);
}

void TestKeyboard::typedSpin_data() {
    QTest::addColumn<QString>("typed"); // keys typed over the field's text
    QTest::addColumn<int>("spins");     // spins recorded by two presses of Enter
    QTest::addColumn<QString>("shown"); // the field's text afterwards
    QTest::addColumn<QString>("afterLeaving");
    QTest::newRow("17") << u"17"_s << 2 << u"17"_s << u"17"_s;
    QTest::newRow("0") << u"0"_s << 2 << u"0"_s << u"0"_s;
    QTest::newRow("40 out of range") << u"40"_s << 0 << u"40"_s << u"36"_s;
    QTest::newRow("-3 out of range") << u"-3"_s << 0 << u"-3"_s << u"0"_s;
    // No number entered: nothing recorded, the text stays as it is.
    QTest::newRow("emptied") << QString() << 0 << QString() << u"0"_s;
    QTest::newRow("no digit") << u"-()"_s << 0 << u"-()"_s << u"0"_s;
}

void TestKeyboard::typedSpin() {
    QFETCH(QString, typed);
    QFETCH(int, spins);
    QFETCH(QString, shown);
    QFETCH(QString, afterLeaving);
    vq::NumericEdit* field = form().RzNumericEdit3;
    field->setFocus(Qt::TabFocusReason);
    if (typed.isEmpty())
        key(Qt::Key_Backspace);
    else
        type(typed);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QCOMPARE(m_app->game.currentTurn(), spins);
    if (spins)
        QCOMPARE(form().RzLabel14->text(), typed);
    QCOMPARE(field->text(), shown);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), shown);
    key(Qt::Key_Tab);
    QCOMPARE(field->text(), afterLeaving);
}

// "00" is the double zero only at a table that has one; at a single-zero
// table it is 0 typed with a leading zero, as ever.
void TestKeyboard::typedZeros_data() {
    QTest::addColumn<vq::WheelKind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pocket");    // recorded by each of two presses of Enter
    QTest::addColumn<QString>("label"); // the number display
    QTest::addColumn<QString>("shown"); // the field's text afterwards
    QTest::addColumn<QString>("afterLeaving");
    const auto single = vq::WheelKind::SingleZero, twoZeros = vq::WheelKind::DoubleZero;
    QTest::newRow("single: 00 is 0") << single << u"00"_s << 0 << u"0"_s << u"00"_s << u"0"_s;
    QTest::newRow("double: 00") << twoZeros << u"00"_s << 37 << u"00"_s << u"00"_s << u"00"_s;
    QTest::newRow("double: 0") << twoZeros << u"0"_s << 0 << u"0"_s << u"0"_s << u"0"_s;
    QTest::newRow("double: 000 is 0") << twoZeros << u"000"_s << 0 << u"0"_s << u"000"_s << u"0"_s;
    QTest::newRow("double: 36") << twoZeros << u"36"_s << 36 << u"36"_s << u"36"_s << u"36"_s;
}

void TestKeyboard::typedZeros() {
    QFETCH(vq::WheelKind, kind);
    QFETCH(QString, typed);
    QFETCH(int, pocket);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(QString, afterLeaving);
    m_app->game.replaceWith(vq::Game(vq::Wheel(kind)));
    vq::NumericEdit* field = form().RzNumericEdit3;
    field->setFocus(Qt::TabFocusReason);
    type(typed);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QCOMPARE(m_app->game.currentTurn(), 2);
    QCOMPARE(m_app->game.hits(pocket), 2);
    QCOMPARE(m_app->game.lastNumber(), pocket);
    QCOMPARE(form().RzLabel14->text(), label);
    QCOMPARE(field->text(), shown);
    QCOMPARE(field->selectedText(), shown);
    key(Qt::Key_Tab);
    QCOMPARE(field->text(), afterLeaving);
    // A clicked 0 after a typed 00 shows as 0.
    QTest::mouseClick(form().numberButtons[0], Qt::LeftButton);
    QCOMPARE(field->text(), u"0"_s);
    QCOMPARE(form().RzLabel14->text(), u"0"_s);
}

void TestKeyboard::comingBackFromMapsWindow() {
    play(form(), {u"balance:500"_s});
    m_app->form3->show();
    QApplication::setActiveWindow(m_app->form3.get());
    QVERIFY(QTest::qWaitForWindowActive(m_app->form3.get()));
    activate();
    QCOMPARE(QApplication::activeWindow(), &form());
    QCOMPARE(focusName(), u"RzNumericEdit3"_s);
    QCOMPARE(form().RzNumericEdit3->selectedText(), form().RzNumericEdit3->text());
}

// Charts are only looked at: a click on any of them, or on the panel around
// them, leaves the focus in the number field, and the next number goes in.
void TestKeyboard::chartClickKeepsTyping() {
    form().CompactView1->trigger(); // the full view
    play(form(), {u"typed:3"_s});
    QCOMPARE(focusName(), u"RzNumericEdit3"_s);
    std::vector<QWidget*> targets(form().charts().begin(), form().charts().end());
    targets.push_back(form().DiagPanel);
    targets.push_back(form().Chart1); // shown over the charts first
    qint64 turn = 1;
    for (QWidget* target : targets) {
        if (target == form().Chart1)
            QTest::mouseClick(form().SpeedButton37, Qt::LeftButton);
        QVERIFY(target->isVisible());
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QWidget* at = target;
            if (auto* view = qobject_cast<QAbstractScrollArea*>(target))
                at = view->viewport(); // where the mouse lands on a chart
            QTest::mouseClick(at, button, {}, QPoint(at->width() / 2, at->height() / 2));
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
            QCOMPARE(focusName(), u"RzNumericEdit3"_s);
            type(u"17"_s);
            key(Qt::Key_Return);
            QCOMPARE(m_app->game.currentTurn(), ++turn);
        }
    }
}

void TestKeyboard::comingBackToOpenQuestion_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("balanceQuestion"); // else the won? question
    QTest::addColumn<QString>("typed");        // the number typed for the spin, or none
    QTest::addColumn<QString>("focusAfter");
    const QStringList allOptions{u"current"_s, u"wl"_s, u"balance:500"_s, u"cur:0"_s};
    QTest::newRow("won? question, typed spin") << QStringList{u"wl"_s, u"balance:500"_s} << false
                                               << u"17"_s << u"RzNumericEdit3"_s;
    QTest::newRow("balance question, typed spin") << allOptions << true << u"17"_s
                                                  << u"RzNumericEdit3"_s;
    QTest::newRow("won? question, clicked spin") << allOptions << false << QString()
                                                 << u"RzNumericEdit3"_s;
}

// Switching to another program and back while a spin's question is open
// brings the player back to the question; the spin then ends with the focus
// where its own move puts it, not in WIN or a balance field.
void TestKeyboard::comingBackToOpenQuestion() {
    QFETCH(QStringList, steps);
    QFETCH(bool, balanceQuestion);
    QFETCH(QString, typed);
    QFETCH(QString, focusAfter);
    play(form(), steps);
    m_app->questions.balanceAnswers = {u"480"_s};
    m_app->questions.wonAnswers = {true};
    bool asked = false;
    std::function<void()> question = [&] {
        asked = true;
        QDialog box(&form()); // stands for the real question while it is open
        box.setModal(true);
        auto* answer = new QPushButton(u"Yes"_s, &box);
        box.show();
        QApplication::setActiveWindow(&box);
        QVERIFY(QTest::qWaitForWindowActive(&box));
        answer->setFocus();
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(QApplication::activeWindow(), &box);
        QCOMPARE(QApplication::focusWidget(), answer);
    };
    (balanceQuestion ? m_app->questions.onBalanceAsked : m_app->questions.onWonAsked) = question;
    if (typed.isEmpty()) {
        play(form(), {u"spin:9"_s});
    } else {
        form().RzNumericEdit3->setFocus(Qt::TabFocusReason);
        form().RzNumericEdit3->selectAll();
        type(typed);
        key(Qt::Key_Return);
    }
    QVERIFY(asked);
    QCOMPARE(m_app->game.currentTurn(), 1);
    // The window's focus, which it has again when the question has gone.
    QVERIFY(form().focusWidget());
    QCOMPARE(form().focusWidget()->objectName(), focusAfter);
    if (!typed.isEmpty())
        QCOMPARE(form().RzNumericEdit3->selectedText(), form().RzNumericEdit3->text());
}

// All options on, every input by key: the options by Tab and Space, then
// start balance, Enter; WIN by Enter; current balance, Enter; number, Enter;
// after that a number and Enter per spin, the questions answering the rest.
void TestKeyboard::wholeGameFromKeyboard() {
    activate();
    QCOMPARE(focusName(), u"RzNumericEdit1"_s);
    const QStringList toOptions{u"RzNumericEdit3"_s, u"StartBalCheckBox"_s, u"CurrBalCheckBox"_s};
    for (const QString& name : toOptions) {
        key(Qt::Key_Tab);
        QCOMPARE(focusName(), name);
    }
    key(Qt::Key_Space);
    key(Qt::Key_Tab);
    QCOMPARE(focusName(), u"WLCheckbox"_s);
    key(Qt::Key_Space);
    QVERIFY(form().CurrBalCheckBox->isChecked() && form().WLCheckbox->isChecked());
    activate(); // back in the start-balance field, as on coming back to the program
    QCOMPARE(focusName(), u"RzNumericEdit1"_s);

    type(u"1000"_s);
    key(Qt::Key_Return);
    QCOMPARE(focusName(), u"RzButton1"_s);
    key(Qt::Key_Return); // WIN
    QCOMPARE(focusName(), u"RzNumericEdit2"_s);
    type(u"950"_s);
    key(Qt::Key_Return);
    QCOMPARE(focusName(), u"RzNumericEdit3"_s);
    type(u"17"_s);
    key(Qt::Key_Return); // spin 1: balance 950 and a win, no question

    m_app->questions.balanceAnswers = {u"900"_s, u"1010"_s};
    m_app->questions.wonAnswers = {false, true};
    type(u"5"_s);
    key(Qt::Key_Return); // spin 2: both questions
    type(u"32"_s);
    key(Qt::Key_Return); // spin 3: both questions

    const vq::Game& game = m_app->game;
    QCOMPARE(game.currentTurn(), 3);
    QCOMPARE(game.numberAt(0), 17);
    QCOMPARE(game.numberAt(1), 5);
    QCOMPARE(game.numberAt(2), 32);
    QCOMPARE(game.moneyAt(0), 950.0);
    QCOMPARE(game.moneyAt(1), 900.0);
    QCOMPARE(game.moneyAt(2), 1010.0);
    QCOMPARE(m_app->questions.balanceAsked, 2);
    QCOMPARE(m_app->questions.wonAsked, 2);
    QCOMPARE(form().Label4->text(), u"2"_s);
    QCOMPARE(form().Label5->text(), u"1"_s);
    QCOMPARE(form().RzNumericEdit1->text(), u"1,000.00"_s);
    QCOMPARE(focusName(), u"RzNumericEdit3"_s);
}

void TestKeyboard::menuByKey_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QKeyCombination>("key");
    for (const QString& input : {u"RzNumericEdit3"_s, u"RzNumericEdit1"_s, u"RzCheckBox3"_s,
                                 u"StartBalCheckBox"_s, u"WLCheckbox"_s}) {
        QTest::addRow("Shift+F10 in %s", qPrintable(input))
            << input << QKeyCombination(Qt::ShiftModifier, Qt::Key_F10);
        QTest::addRow("Menu key in %s", qPrintable(input))
            << input << QKeyCombination(Qt::Key_Menu);
    }
}

// Shift+F10 and the Menu key open the program's menu from every input of the
// main window, the numeric fields included, under the input.
void TestKeyboard::menuByKey() {
    QFETCH(QString, input);
    QFETCH(QKeyCombination, key);
    auto* w = form().findChild<QWidget*>(input);
    QVERIFY(w);
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(), input);
    QTest::keyClick(w, key.key(), key.keyboardModifiers());
    QCOMPARE(QApplication::activePopupWidget(), form().PopupMenu1);
    QVERIFY(form().PopupMenu1->geometry().top() >= w->mapToGlobal(QPoint(0, 0)).y());
    form().PopupMenu1->close();
    QCOMPARE(focusName(), input);
}

// The right mouse button in a numeric field still opens the field's own
// menu of editing (undo, cut, copy, paste, ...), not the program's.
void TestKeyboard::fieldsKeepTheirEditMenu() {
    vq::NumericEdit* field = form().RzNumericEdit3;
    field->setFocus(Qt::TabFocusReason);
    QContextMenuEvent click(QContextMenuEvent::Mouse, field->rect().center(),
                            field->mapToGlobal(field->rect().center()));
    QApplication::sendEvent(field, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(menu != form().PopupMenu1);
    menu->close();
}

// Every key of the program is its own, and none is a standard key of the
// platform for something else (nor one of those most desktops use).
void TestKeyboard::keysClashWithNone() {
    QHash<QKeySequence, QString> owner;
    const QMetaEnum standard = QMetaEnum::fromType<QKeySequence::StandardKey>();
    const QList<QKeySequence> common{
        QKeySequence(u"Ctrl+W"_s), QKeySequence(u"Ctrl+Q"_s), QKeySequence(u"Ctrl+I"_s),
        QKeySequence(u"Ctrl+B"_s), QKeySequence(u"Ctrl+U"_s), QKeySequence(u"Ctrl+P"_s),
        QKeySequence(u"Ctrl+F"_s), QKeySequence(u"Ctrl+H"_s), QKeySequence(u"Ctrl+T"_s),
        QKeySequence(u"Ctrl+A"_s), QKeySequence(u"Ctrl+Shift+A"_s), QKeySequence(u"Ctrl+Shift+F"_s),
        QKeySequence(u"Ctrl+Shift+N"_s), QKeySequence(u"Ctrl+Shift+T"_s), QKeySequence(u"F11"_s),
        QKeySequence(u"Ctrl+Shift+G"_s), QKeySequence(u"Ctrl+,"_s), QKeySequence(u"Ctrl+R"_s)};
    // The platform's keys the program takes over, for what they stand for.
    const QHash<QAction*, QKeySequence::StandardKey> meant{
        {form().program().undoAction(), QKeySequence::Undo},       {form().program().redoAction(), QKeySequence::Redo},
        {form().program().newGameAction(), QKeySequence::New},     {form().program().openGameAction(), QKeySequence::Open},
        {form().program().saveGameAction(), QKeySequence::Save},   {form().program().saveGameAsAction(), QKeySequence::SaveAs},
        {form().program().helpAction(), QKeySequence::HelpContents}};
    for (QAction* a : form().programKeys()) {
        QVERIFY2(!a->shortcuts().isEmpty(), qPrintable(a->objectName()));
        for (const QKeySequence& k : a->shortcuts()) {
            const QString name = a->objectName() + u" "_s + k.toString();
            QVERIFY2(!owner.contains(k), qPrintable(name + u" also "_s + owner.value(k)));
            owner.insert(k, a->objectName());
            QVERIFY2(!common.contains(k), qPrintable(name));
            for (int i = 0; i < standard.keyCount(); ++i) {
                const auto key = QKeySequence::StandardKey(standard.value(i));
                if (key == QKeySequence::UnknownKey || (meant.contains(a) && meant.value(a) == key))
                    continue;
                // Ctrl+Y is Redo on some platforms and kept for it on all.
                if (a == form().program().redoAction() && k == QKeySequence(u"Ctrl+Y"_s))
                    continue;
                QVERIFY2(!QKeySequence::keyBindings(key).contains(k),
                         qPrintable(name + u" is "_s + QString::fromLatin1(standard.key(i))));
            }
        }
    }
    // Shown in the menu: Import, Export and the windows beside have keys too.
    for (QAction* a :
         {form().program().importSpinsAction(), form().program().exportSpinsAction(), form().program().roomAction(u"wheel"_s),
          form().program().roomAction(u"bets"_s), form().program().roomAction(u"systems"_s), form().program().roomAction(u"dossier"_s)})
        QVERIFY(form().PopupMenu1->actions().contains(a) && !a->shortcut().isEmpty());
}

// "Keys and help…" (F1) lists every key of the program, as the actions
// have them; "About Velquard" names the version, Qt's and the licence.
void TestKeyboard::keysAndHelpListsEveryKey() {
    key(Qt::Key_F1);
    QWidget* help = m_app->windows->keysAndHelpWindow();
    QVERIFY(help && help->isVisible());
    auto* list = help->findChild<QTreeWidget*>(u"keysList"_s);
    QVERIFY(list);
    QStringList keys;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        keys << list->topLevelItem(i)->text(0);
    for (QAction* a : form().programKeys())
        for (const QKeySequence& k : a->shortcuts())
            QVERIFY2(keys.join(u", "_s).contains(k.toString(QKeySequence::NativeText)),
                     qPrintable(k.toString()));
    for (const QString& k : {u"Enter"_s, u"Tab, Shift+Tab"_s, u"Space"_s, u"Esc"_s})
        QVERIFY(keys.contains(k));
    const QString about = vq::Program::aboutText();
    QVERIFY(about.startsWith(u"Velquard 2.40\n"_s));
    QVERIFY(about.contains(QString::fromLatin1(qVersion())));
    QVERIFY(about.contains(u"Licence: "_s));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
