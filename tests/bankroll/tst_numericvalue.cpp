// The numeric-field rules on their own: reading, display formats, whole
// values, the balance answer and the key filter, on period and comma locales.

#include "bankroll/numericvalue.h"
#include "bankroll/rules.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// Each test pairs with a _data function whose rows QTest feeds it one at a time; the rules are
// called directly, with no widget.
class TestNumericValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void format_data();
    void format();
    void wholeValue_data();
    void wholeValue();
    void answerAccepted_data();
    void answerAccepted();
    void answerRefused_data();
    void answerRefused();
    void keys_data();
    void keys();
    void typedSpin_data();
    void typedSpin();
    void typedSpinAtATable_data();
    void typedSpinAtATable();
};

// Rows for readNumeric, which yields a value, whether a number was found and whether the text was
// blank; the rows show it lenient, dropping stray characters rather than refusing the text.
void TestNumericValue::read_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<bool>("blank");
    const QChar p(u'.'), c(u',');
    // Five thousand digits on either side of the point check that long input clamps or comes out
    // as zero instead of overflowing.
    const QString manyDigits = QString(5000, u'9');
    const QString tinyFraction = u"0."_s + QString(5000, u'0') + u"1"_s;

    // Parentheses mark a negative in either locale, the same form formatNumeric writes, so a shown
    // value reads back.
    QTest::newRow("parentheses negative") << u"(234.50)"_s << p << -234.5 << true << false;
    QTest::newRow("parentheses comma locale") << u"(234,50)"_s << c << -234.5 << true << false;
    QTest::newRow("letters dropped") << u"12abc"_s << p << 12.0 << true << false;
    QTest::newRow("empty") << QString() << p << 0.0 << false << true;
    QTest::newRow("blanks only") << u"   "_s << p << 0.0 << false << true;
    QTest::newRow("blanks around") << u"  7 "_s << p << 7.0 << true << false;
    QTest::newRow("thousands period locale") << u"1,234.5"_s << p << 1234.5 << true << false;
    QTest::newRow("thousands comma locale") << u"1.234,5"_s << c << 1234.5 << true << false;
    // The group separator is dropped wherever it stands, so 1,5 on a period locale reads as 15,
    // not 1.5.
    QTest::newRow("comma on period locale") << u"1,5"_s << p << 15.0 << true << false;
    QTest::newRow("nbsp grouping") << u"1\u00a0000,5"_s << c << 1000.5 << true << false;
    QTest::newRow("exponent") << u"-1e3"_s << p << -1000.0 << true << false;
    QTest::newRow("negative exponent") << u"2.5E-2"_s << p << 0.025 << true << false;
    QTest::newRow("plus in exponent dropped") << u"1e+3"_s << p << 1000.0 << true << false;
    // Repeated minus signs still give a negative; minus signs with no digit are no number, yet
    // unlike the empty rows they are not blank.
    QTest::newRow("double minus") << u"--5"_s << p << -5.0 << true << false;
    QTest::newRow("only minus signs") << u"--"_s << p << 0.0 << false << false;
    QTest::newRow("garbage") << u"abc!"_s << p << 0.0 << false << false;
    // A second decimal point, or an exponent letter with no digits after it, makes the whole text
    // no number, with value 0.
    QTest::newRow("two decimal points") << u"1.2.3"_s << p << 0.0 << false << false;
    QTest::newRow("exponent without digits") << u"1e"_s << p << 0.0 << false << false;
    // An unclosed parenthesis is not taken as a negative: (5 reads as plus 5.
    QTest::newRow("open parenthesis only") << u"(5"_s << p << 5.0 << true << false;
    QTest::newRow("zero") << u"0"_s << p << 0.0 << true << false;
    // Values past 1e15 in size clamp to it with their sign kept, even with an exponent too large
    // for a 64-bit integer.
    QTest::newRow("huge exponent clamps") << u"1e400"_s << p << 1e15 << true << false;
    QTest::newRow("huge negative clamps") << u"-1e400"_s << p << -1e15 << true << false;
    QTest::newRow("exponent beyond int64") << u"1e99999999999999999999999"_s << p << 1e15 << true
                                           << false;
    QTest::newRow("tiny is zero") << u"1e-99999999999999999999"_s << p << 0.0 << true << false;
    QTest::newRow("thousands of digits") << manyDigits << p << 1e15 << true << false;
    QTest::newRow("thousands of zeros") << tinyFraction << p << 0.0 << true << false;
    // Three followed by five thousand nines rounds up to 4 rather than failing.
    QTest::newRow("long fraction") << u"3."_s + manyDigits << p << 4.0 << true << false;
}

void TestNumericValue::read() {
    QFETCH(QString, text);
    QFETCH(QChar, decimal);
    QFETCH(double, value);
    QFETCH(bool, isNumber);
    QFETCH(bool, blank);
    const vq::NumericReading r = vq::readNumeric(text, decimal);
    QCOMPARE(r.value, value);
    QCOMPARE(r.isNumber, isNumber);
    QCOMPARE(r.blank, blank);
    // Every row, clamped ones included, must come out finite.
    QVERIFY(std::isfinite(r.value));
}

// Rows for formatNumeric(value, decimals, decimal, group): negatives go in parentheses and groups
// of three get the given separator.
void TestNumericValue::format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("group");
    QTest::addColumn<QString>("text");
    const QChar p(u'.'), c(u',');
    QTest::newRow("negative in parentheses") << -234.5 << 2 << p << c << u"(234.50)"_s;
    QTest::newRow("grouped") << 1234567.891 << 2 << p << c << u"1,234,567.89"_s;
    QTest::newRow("comma locale") << 1234.5 << 2 << c << p << u"1.234,50"_s;
    QTest::newRow("swiss grouping") << 1234.5 << 2 << p << QChar(u'\u2019') << u"1\u2019234.50"_s;
    QTest::newRow("zero") << 0.0 << 2 << p << c << u"0.00"_s;
    // A negative that rounds to zero at the shown decimals loses its parentheses, so no (0.00)
    // appears.
    QTest::newRow("negative rounding to zero") << -0.004 << 2 << p << c << u"0.00"_s;
    // Rounding carries into the next group: 999.999 becomes 1,000.00 and gains a separator.
    QTest::newRow("rounds into a new group") << 999.999 << 2 << p << c << u"1,000.00"_s;
    QTest::newRow("whole") << 40.0 << 0 << p << c << u"40"_s;
    QTest::newRow("whole negative") << -1234.0 << 0 << p << c << u"(1,234)"_s;
    // Values past the limit, infinite ones included, show as 1e15 with their sign; NaN shows as
    // zero.
    QTest::newRow("beyond the limit") << 1e300 << 2 << p << c << u"1,000,000,000,000,000.00"_s;
    QTest::newRow("infinite") << -HUGE_VAL << 0 << p << c << u"(1,000,000,000,000,000)"_s;
    QTest::newRow("not a number") << std::nan("") << 2 << p << c << u"0.00"_s;
}

void TestNumericValue::format() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QChar, decimal);
    QFETCH(QChar, group);
    QFETCH(QString, text);
    QCOMPARE(vq::formatNumeric(value, decimals, decimal, group), text);
}

// Rows for integerValue, which rounds a half to the even neighbour: 2.5 goes to 2, 3.5 to 4 and
// -2.5 to -2.
void TestNumericValue::wholeValue_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("whole");
    QTest::newRow("half down to even") << 2.5 << qint64(2);
    QTest::newRow("half up to even") << 3.5 << qint64(4);
    QTest::newRow("negative half") << -2.5 << qint64(-2);
    QTest::newRow("minus a half") << -0.5 << qint64(0);
    // 36.5 rounds down to the even 36; the typedSpin rows expect the same from a pasted 36.5.
    QTest::newRow("36.5") << 36.5 << qint64(36);
    QTest::newRow("below a half") << 0.49 << qint64(0);
    QTest::newRow("above a half") << -0.51 << qint64(-1);
    QTest::newRow("huge") << 1e300 << qint64(1'000'000'000'000'000);
}

void TestNumericValue::wholeValue() {
    QFETCH(double, value);
    QFETCH(qint64, whole);
    QCOMPARE(vq::integerValue(value), whole);
}

// Rows for parseBalanceAnswer, the strict reader of a balance answer: a sign, an exponent,
// surrounding blanks and the locale's own decimal separator pass.
void TestNumericValue::answerAccepted_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<double>("value");
    QTest::newRow("480 period") << u"480"_s << QChar(u'.') << 480.0;
    QTest::newRow("480 comma") << u"480"_s << QChar(u',') << 480.0;
    QTest::newRow("exponent with blanks") << u" 3e2 "_s << QChar(u'.') << 300.0;
    QTest::newRow("signed exponent") << u"1E+2"_s << QChar(u'.') << 100.0;
    QTest::newRow("negative comma") << u"-12,5"_s << QChar(u',') << -12.5;
    QTest::newRow("plus") << u"+7"_s << QChar(u'.') << 7.0;
    QTest::newRow("period locale fraction") << u"12.5"_s << QChar(u'.') << 12.5;
    // The zero text of each locale must parse, so leaving such a text unchanged gives 0.
    QTest::newRow("zero of the comma locale") << u"0,00"_s << QChar(u',') << 0.0;
    QTest::newRow("zero of the period locale") << u"0.00"_s << QChar(u'.') << 0.0;
    QTest::newRow("clamped") << u"1e400"_s << QChar(u'.') << 1e15;
}

void TestNumericValue::answerAccepted() {
    QFETCH(QString, answer);
    QFETCH(QChar, decimal);
    QFETCH(double, value);
    const auto v = vq::parseBalanceAnswer(answer, decimal);
    QVERIFY(v.has_value());
    QCOMPARE(*v, value);
}

// Rows refused with no value: where readNumeric would drop a group separator, a stray letter or
// parentheses, the answer is refused instead.
void TestNumericValue::answerRefused_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QChar>("decimal");
    // The other locale's separator counts as a group separator, which an answer may not contain.
    QTest::newRow("period on comma locale") << u"12.5"_s << QChar(u',');
    QTest::newRow("empty") << QString() << QChar(u'.');
    QTest::newRow("blanks") << u"   "_s << QChar(u'.');
    QTest::newRow("thousands period locale") << u"1,000"_s << QChar(u'.');
    QTest::newRow("thousands comma locale") << u"1.000,5"_s << QChar(u',');
    QTest::newRow("comma zero on period locale") << u"0,00"_s << QChar(u'.');
    QTest::newRow("letters") << u"12abc"_s << QChar(u'.');
    QTest::newRow("inner blank") << u"12 5"_s << QChar(u'.');
    QTest::newRow("two signs") << u"--1"_s << QChar(u'.');
    QTest::newRow("sign alone") << u"-"_s << QChar(u'.');
    QTest::newRow("exponent without digits") << u"1e"_s << QChar(u'.');
    QTest::newRow("exponent alone") << u"e5"_s << QChar(u'.');
    QTest::newRow("parentheses") << u"(5)"_s << QChar(u'.');
    QTest::newRow("separator alone") << u"."_s << QChar(u'.');
}

void TestNumericValue::answerRefused() {
    QFETCH(QString, answer);
    QFETCH(QChar, decimal);
    QVERIFY(!vq::parseBalanceAnswer(answer, decimal).has_value());
}

// Rows for acceptsKey(decimals, text, selStart, selLength, key, decimal), which decides whether a
// key typed over the selection may enter a field; decimals false is a whole-number field.
void TestNumericValue::keys_data() {
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<bool>("accepted");
    const QChar p(u'.'), c(u',');
    QTest::newRow("whole digit") << false << u"1"_s << 1 << 0 << QChar(u'7') << p << true;
    // A sign is accepted only at position 0 and only while no sign would remain outside the
    // selection; a digit may not go in front of a sign unless it replaces it.
    QTest::newRow("whole sign first") << false << QString() << 0 << 0 << QChar(u'-') << p << true;
    QTest::newRow("whole plus first") << false << u"5"_s << 0 << 0 << QChar(u'+') << p << true;
    QTest::newRow("whole sign later") << false << u"5"_s << 1 << 0 << QChar(u'-') << p << false;
    QTest::newRow("whole second sign") << false << u"-5"_s << 0 << 0 << QChar(u'-') << p << false;
    QTest::newRow("whole in front of sign") << false << u"-3"_s << 0 << 0 << QChar(u'5') << p
                                            << false;
    QTest::newRow("whole over selected sign") << false << u"-3"_s << 0 << 1 << QChar(u'5') << p
                                              << true;
    // A parenthesis, the negative form formatNumeric writes, is accepted in whole fields, while
    // the separator and exponent letters are refused.
    QTest::newRow("whole parenthesis") << false << u"3"_s << 0 << 0 << QChar(u'(') << p << true;
    QTest::newRow("whole separator") << false << u"3"_s << 1 << 0 << QChar(u'.') << p << false;
    QTest::newRow("whole exponent") << false << u"3"_s << 1 << 0 << QChar(u'e') << p << false;
    QTest::newRow("backspace passes") << false << u"3"_s << 1 << 0 << QChar(u'\b') << p << true;
    // Backspace is passed on but Enter is refused, so control keys are not all treated alike.
    QTest::newRow("enter refused") << true << u"3"_s << 1 << 0 << QChar(u'\r') << p << false;
    // A decimal field takes one locale separator; a second is refused unless it replaces the
    // selected one, and the other locale's separator is refused.
    QTest::newRow("decimal separator") << true << u"12"_s << 2 << 0 << c << c << true;
    QTest::newRow("second separator") << true << u"1,2"_s << 3 << 0 << c << c << false;
    QTest::newRow("separator over selected one") << true << u"1,2"_s << 1 << 1 << c << c << true;
    QTest::newRow("period on comma locale") << true << u"12"_s << 2 << 0 << p << c << false;
    // In decimal fields E and a sign at any position are accepted, unlike in whole fields.
    QTest::newRow("decimal exponent") << true << u"12"_s << 2 << 0 << QChar(u'E') << p << true;
    QTest::newRow("decimal sign anywhere") << true << u"12"_s << 1 << 0 << QChar(u'+') << p << true;
    QTest::newRow("letter") << true << u"12"_s << 2 << 0 << QChar(u'x') << p << false;
    QTest::newRow("blank") << true << u"12"_s << 2 << 0 << QChar(u' ') << p << false;
    QTest::newRow("selection out of bounds") << true << u"12"_s << 9 << 9 << QChar(u'1') << p << true;
}

void TestNumericValue::keys() {
    QFETCH(bool, decimals);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QChar, key);
    QFETCH(QChar, decimal);
    QFETCH(bool, accepted);
    QCOMPARE(vq::acceptsKey(decimals, text, selStart, selLength, key, decimal), accepted);
}

// Rows for typedSpin on a bare reading: a number is recorded only when it rounds into 0 to 36.
void TestNumericValue::typedSpin_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("spin"); // -1: nothing recorded
    QTest::newRow("17") << u"17"_s << 17;
    QTest::newRow("0") << u"0"_s << 0;
    QTest::newRow("36") << u"36"_s << 36;
    QTest::newRow("40 out of range") << u"40"_s << -1;
    QTest::newRow("-3 out of range") << u"-3"_s << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("no digit") << u"(-)"_s << -1;
    // Fractions round as integerValue does: 36.5 to 36 and -0.5 to 0, while -0.7 goes past that
    // and records nothing.
    QTest::newRow("pasted fraction") << u"36.5"_s << 36;
    QTest::newRow("minus a half") << u"-0.5"_s << 0;
    QTest::newRow("just below -1") << u"-0.7"_s << -1;
}

void TestNumericValue::typedSpin() {
    QFETCH(QString, text);
    QFETCH(int, spin);
    const auto n = vq::typedSpin(vq::readNumeric(text, u'.'));
    QCOMPARE(n.value_or(-1), spin);
}

// "00" names the double zero only where the wheel has one; every other text
// records at either table what it records without one.
void TestNumericValue::typedSpinAtATable_data() {
    // The text goes in with the reading because 00, 0 and 000 all read as 0; only the text tells
    // them apart.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("single"); // -1: nothing recorded
    QTest::addColumn<int>("doubleZero");
    // With blanks trimmed, exactly 00 gives 37 at the double-zero wheel; 000, -00 and 00.0 give 0
    // at both wheels.
    QTest::newRow("00") << u"00"_s << 0 << 37;
    QTest::newRow("00 with blanks") << u" 00 "_s << 0 << 37;
    QTest::newRow("0") << u"0"_s << 0 << 0;
    QTest::newRow("000") << u"000"_s << 0 << 0;
    QTest::newRow("007") << u"007"_s << 7 << 7;
    QTest::newRow("-00") << u"-00"_s << 0 << 0;
    QTest::newRow("00.0") << u"00.0"_s << 0 << 0;
    // 37 is refused even at the double-zero wheel, so the double zero is reached only through 00.
    QTest::newRow("37 is no pocket typed") << u"37"_s << -1 << -1;
    QTest::newRow("36") << u"36"_s << 36 << 36;
    QTest::newRow("empty") << QString() << -1 << -1;
}

void TestNumericValue::typedSpinAtATable() {
    QFETCH(QString, text);
    QFETCH(int, single);
    QFETCH(int, doubleZero);
    const vq::NumericReading r = vq::readNumeric(text, u'.');
    QCOMPARE(vq::typedSpin(r, text, vq::Wheel()).value_or(-1), single);
    QCOMPARE(vq::typedSpin(r, text, vq::Wheel(vq::WheelKind::DoubleZero)).value_or(-1), doubleZero);
}

// QTEST_GUILESS_MAIN gives a QCoreApplication, enough for rules that use no widgets.
QTEST_GUILESS_MAIN(TestNumericValue)
#include "tst_numericvalue.moc"
