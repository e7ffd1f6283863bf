// The numeric field as a widget: the text it shows, when it rewrites and
// clamps, which keys it takes, and its selection when it gains the focus.

#include "bankroll/views/numericedit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using vq::NumericEdit;

// Each slot runs between init and cleanup, so every test gets a new window holding a Decimal edit
// and a Whole edit limited to 0..36, under an en_US default locale.
class TestNumericEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void emptyReadsZeroAndShowsIt();
    void rewrittenOnFocusChange_data();
    void rewrittenOnFocusChange();
    void rangeClampsOnFocusOutOnly_data();
    void rangeClampsOnFocusOutOnly();
    void typedKeysFiltered_data();
    void typedKeysFiltered();
    void keypadDecimalTypesSeparator();
    void enterRefused();
    void pasteNotFiltered();
    void focusSelectsAllUnlessMouse();
    void setValueKeepsEqualText();
    void restoredValueReadsBackExactly_data();
    void restoredValueReadsBackExactly();

private:
    void showAndActivate();
    // Moving the focus to m_whole takes it from m_decimal, which is how the tests make the decimal
    // field lose the focus and rewrite its text.
    void focusOther() { m_whole->setFocus(Qt::TabFocusReason); }

    // Holds the default locale from before init, because the tests change the process-wide default
    // with QLocale::setDefault and cleanup must put it back.
    QLocale m_system;
    // Owns both edits as Qt children, so resetting it deletes them; m_decimal and m_whole are not
    // valid again until the next init.
    std::unique_ptr<QWidget> m_window;
    NumericEdit* m_decimal = nullptr;
    NumericEdit* m_whole = nullptr;
};

// A balance given back (by undo) reads exactly as it was typed; in the
// display format wherever that holds it.
void TestNumericEdit::restoredValueReadsBackExactly_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two decimals") << 1234.5 << u"1,234.50"_s;
    QTest::newRow("three decimals") << 0.359 << u"0.359"_s;
    // Six decimals survive the restore, because two decimals would read back as -2.0 and not
    // -2.000001.
    QTest::newRow("negative, many decimals") << -2.000001 << u"(2.000001)"_s;
    QTest::newRow("zero") << 0.0 << u"0.00"_s;
}

void TestNumericEdit::restoredValueReadsBackExactly() {
    QFETCH(double, value);
    QFETCH(QString, shown);
    // Other text is set first, so the check proves that restoreValue replaces whatever the field
    // held.
    m_decimal->setText(u"17"_s);
    m_decimal->restoreValue(value);
    QCOMPARE(m_decimal->text(), shown);
    // An exact double comparison: the shown text must parse back to the very value that was
    // restored.
    QCOMPARE(m_decimal->value(), value);
}

void TestNumericEdit::init() {
    m_system = QLocale();
    // The expected strings assume a comma for grouping and a period for decimals, whatever the
    // machine's own locale is.
    QLocale::setDefault(QLocale(u"en_US"_s));
    m_window = std::make_unique<QWidget>();
    m_decimal = new NumericEdit(NumericEdit::Kind::Decimal, m_window.get());
    m_whole = new NumericEdit(NumericEdit::Kind::Whole, m_window.get());
    m_whole->setRange(0, 36);
    // Places the Whole edit below the Decimal one, so the two do not overlap in the shown window.
    m_whole->move(0, 30);
}

void TestNumericEdit::cleanup() {
    // Deletes the window and both edits before the saved locale is restored.
    m_window.reset();
    QLocale::setDefault(m_system);
}

void TestNumericEdit::showAndActivate() {
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // The focus tests need an active window, because focus changes in an inactive window deliver
    // no focus events to the edits.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestNumericEdit::emptyReadsZeroAndShowsIt() {
    m_decimal->setText(QString());
    QCOMPARE(m_decimal->reading().blank, true);
    QCOMPARE(m_decimal->text(), QString()); // looking does not change it
    // value() reads a blank field as zero and, as the next check shows, writes "0.00" into it at
    // the same time.
    QCOMPARE(m_decimal->value(), 0.0);
    QCOMPARE(m_decimal->text(), u"0.00"_s);
}

void TestNumericEdit::rewrittenOnFocusChange_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    QTest::newRow("period grouped") << u"en_US"_s << u"1234.5"_s << u"1,234.50"_s << 1234.5;
    // Under de_DE the roles swap: the period groups and the comma marks the decimals.
    QTest::newRow("comma grouped") << u"de_DE"_s << u"1234,5"_s << u"1.234,50"_s << 1234.5;
    QTest::newRow("negative") << u"en_US"_s << u"-234.5"_s << u"(234.50)"_s << -234.5;
    QTest::newRow("parentheses read back") << u"en_US"_s << u"(234.50)"_s << u"(234.50)"_s
                                           << -234.5;
    // On rewrite the letters are dropped, and only the leading 12 is read.
    QTest::newRow("pasted letters") << u"en_US"_s << u"12abc"_s << u"12.00"_s << 12.0;
    QTest::newRow("emptied") << u"en_US"_s << QString() << u"0.00"_s << 0.0;
}

void TestNumericEdit::rewrittenOnFocusChange() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(locale));
    showAndActivate();
    m_decimal->setFocus(Qt::TabFocusReason);
    m_decimal->setText(typed);
    focusOther();
    QCOMPARE(m_decimal->text(), shown);
    QCOMPARE(m_decimal->value(), value);
    // The text is set while m_whole holds the focus, so the rewrite checked next comes from
    // gaining the focus, not from losing it.
    m_decimal->setText(typed);
    m_decimal->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_decimal->text(), shown);
}

void TestNumericEdit::rangeClampsOnFocusOutOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterLeaving");
    QTest::newRow("above") << u"40"_s << u"36"_s;
    QTest::newRow("below") << u"-3"_s << u"0"_s;
    QTest::newRow("inside") << u"17"_s << u"17"_s;
}

void TestNumericEdit::rangeClampsOnFocusOutOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, afterLeaving);
    showAndActivate();
    m_whole->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(m_whole, typed);
    QCOMPARE(m_whole->text(), typed);
    // While the field is focused, "40" reads as 40 and "-3" as -3, with no clamping to 0..36.
    QCOMPARE(m_whole->value(), typed.toDouble()); // the value as typed, while focused
    m_decimal->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_whole->text(), afterLeaving);
    m_whole->setFocus(Qt::TabFocusReason); // gaining the focus does not clamp
    m_whole->setText(typed);
    // The edit already has the focus, so this call changes nothing and out-of-range text such as
    // "40" stays as typed.
    m_whole->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_whole->text(), typed);
}

void TestNumericEdit::typedKeysFiltered_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refused");
    // Tracing "a1-2.5e": a is refused, 1 is taken, - is refused because it is not first, 2 is
    // taken, . is refused, 5 is taken and e is refused, giving "125" with 4 refusals.
    QTest::newRow("whole") << u"en_US"_s << false << u"a1-2.5e"_s << u"125"_s << 4;
    QTest::newRow("whole sign first") << u"en_US"_s << false << u"-12"_s << u"-12"_s << 0;
    // The second comma is refused and so is x, while e and the minus after it are taken, giving
    // "1,23e-" with 2 refusals.
    QTest::newRow("decimal comma locale") << u"de_DE"_s << true << u"1,2,3e-x"_s << u"1,23e-"_s
                                          << 2;
    // The grouping comma is the only key refused, while the parentheses and the period go in.
    QTest::newRow("decimal period locale") << u"en_US"_s << true << u"(1,5.2)"_s << u"(15.2)"_s
                                           << 1;
}

void TestNumericEdit::typedKeysFiltered() {
    QFETCH(QString, locale);
    QFETCH(bool, decimals);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, refused);
    QLocale::setDefault(QLocale(locale));
    NumericEdit* edit = decimals ? m_decimal : m_whole;
    edit->clear();
    // Counts keyRefused emissions, one for each key the filter rejects.
    QSignalSpy beeps(edit, &NumericEdit::keyRefused);
    QTest::keyClicks(edit, keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(beeps.size(), refused);
}

void TestNumericEdit::keypadDecimalTypesSeparator() {
    QLocale::setDefault(QLocale(u"de_DE"_s));
    m_decimal->clear();
    QTest::keyClick(m_decimal, Qt::Key_1);
    // The keypad period types the locale's decimal separator, which is a comma under de_DE.
    QTest::keyClick(m_decimal, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(m_decimal, Qt::Key_5);
    QCOMPARE(m_decimal->text(), u"1,5"_s);
    QCOMPARE(m_decimal->value(), 1.5);
}

void TestNumericEdit::enterRefused() {
    m_whole->setText(u"17"_s);
    QSignalSpy beeps(m_whole, &NumericEdit::keyRefused);
    QTest::keyClick(m_whole, Qt::Key_Return);
    QTest::keyClick(m_whole, Qt::Key_Enter, Qt::KeypadModifier);
    // Return and keypad Enter are each refused with one emission, and the text is left as it was.
    QCOMPARE(beeps.size(), 2);
    QCOMPARE(m_whole->text(), u"17"_s);
    m_whole->setEnabled(false); // a handler may have disabled it; it beeps alike
    QTest::keyClick(m_whole, Qt::Key_Return);
    QCOMPARE(beeps.size(), 3);
}

void TestNumericEdit::pasteNotFiltered() {
    // The clipboard text contains letters that typing would refuse.
    QApplication::clipboard()->setText(u"12abc"_s);
    m_whole->clear();
    QSignalSpy beeps(m_whole, &NumericEdit::keyRefused);
    QTest::keyClick(m_whole, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_whole->text(), u"12abc"_s);
    QCOMPARE(m_whole->value(), 12.0);
    // A paste emits no keyRefused, and value() still reads the leading digits as 12.
    QCOMPARE(beeps.size(), 0);
}

void TestNumericEdit::focusSelectsAllUnlessMouse() {
    showAndActivate();
    // Focusing m_whole first makes the decimal field's focus below a real change.
    m_whole->setFocus(Qt::TabFocusReason);
    m_decimal->setText(u"500.00"_s);
    // "500.00" is already in display form, so the focus-in rewrite keeps it and the selection
    // covers all of it.
    m_decimal->setFocus(Qt::OtherFocusReason);
    QCOMPARE(m_decimal->selectedText(), u"500.00"_s);
    m_whole->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(m_whole->selectedText(), m_whole->text());
    // Focus from a mouse click is the one case that leaves nothing selected.
    QTest::mouseClick(m_decimal, Qt::LeftButton);
    QVERIFY(m_decimal->hasFocus());
    QVERIFY(m_decimal->selectedText().isEmpty());
}

void TestNumericEdit::setValueKeepsEqualText() {
    m_decimal->setText(u"500"_s);
    // When the value is equal to the current one, the text is left as "500" and not rewritten to
    // "500.00"; a different value is written in display form.
    m_decimal->setValue(500);
    QCOMPARE(m_decimal->text(), u"500"_s);
    m_decimal->setValue(-480);
    QCOMPARE(m_decimal->text(), u"(480.00)"_s);
}

// QTEST_MAIN creates the QApplication that the widgets and the clipboard need.
QTEST_MAIN(TestNumericEdit)
#include "tst_numericedit.moc"
